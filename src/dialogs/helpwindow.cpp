/*
 * Shows the manual in a text browser with a Close button. retranslate picks English or Chinese
 * texts, converts the screen-reader name and the button to Traditional in Traditional mode, and
 * reloads the manual's HTML for the mode.
 */
#include "dialogs/helpwindow.h"

#include "i18n/manualpage.h"
#include "i18n/totraditional.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *owner) : QDialog(owner), m_text(new QTextBrowser), m_closeButton(new QPushButton)
{
    setObjectName(QStringLiteral("frmHelp"));
    m_text->setObjectName(QStringLiteral("helpText"));
    m_text->setOpenLinks(true); // the contents list's links lead to the sections
    m_closeButton->setObjectName(QStringLiteral("cmdClose"));
    // Return in the browser does not press Close.
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);
    resize(680, 560);
}

// Window titles stay Simplified in Traditional Chinese; what a screen reader says is converted.
void HelpWindow::retranslate(LanguageMode mode)
{
    // Any mode other than the two Chinese ones gets English.
    const bool english = mode != Language::Simplified && mode != Language::Traditional;
    const QString title = english ? QStringLiteral("Help Topics") : QStringLiteral("帮助主题");
    setWindowTitle(title);
    m_text->setAccessibleName(mode == Language::Traditional ? toTraditional(title) : title);
    const QString close = english ? QStringLiteral("Close") : QStringLiteral("关闭");
    m_closeButton->setText(mode == Language::Traditional ? toTraditional(close) : close);
    // The whole manual is reloaded on each language change.
    m_text->setHtml(ManualPage::htmlOf(mode));
}
