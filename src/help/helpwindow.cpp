#include "help/helpwindow.h"

#include "dialogs/featuredialog.h"
#include "help/manualpage.h"
#include "widgets/accessibility.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget *owner) : QDialog(owner), m_text(new QTextBrowser), m_closeButton(new QPushButton)
{
    setObjectName(QStringLiteral("frmHelp"));
    m_text->setObjectName(QStringLiteral("helpText"));
    m_text->setOpenLinks(true); // the contents list's links lead to the sections
    m_closeButton->setObjectName(QStringLiteral("cmdClose"));
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(m_closeButton, 0, Qt::AlignRight);
    resize(680, 560);
}

void HelpWindow::retranslate(LanguageMode mode)
{
    applyCaptions(this, mode);
    Accessibility::nameControls(this, mode);
    m_text->setHtml(ManualPage::htmlOf(QStringLiteral("qv540.1"), mode));
}
