/*
 * Shows a list of differences in a dialog; setDifferences stores them, and both it and retranslate
 * rebuild every text and row through fill from the stored state. present then shows the window,
 * sets the focus and has the attached Notice say how many differences there are.
 */
#include "dialogs/comparewindow.h"

#include "help/controlhelp.h"
#include "i18n/captions.h"
#include "i18n/differencetexts.h"
#include "widgets/accessibility.h"
#include "wording/messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

CompareWindow::CompareWindow(const Desktop &desktop, QWidget *parent)
    : QDialog(parent)
    , m_list(new QTreeWidget)
    , m_same(new QLabel)
    , m_write(new QPushButton)
    , m_close(new QPushButton)
{
    setObjectName(QStringLiteral("Compare"));
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setColumnCount(3);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_same->setObjectName(QStringLiteral("Label1"));
    m_write->setObjectName(QStringLiteral("Command1"));
    m_close->setObjectName(QStringLiteral("Command2"));
    // Not auto-default: Enter pressed in the list does not press Write, which would start a write.
    m_write->setAutoDefault(false);
    connect(m_write, &QPushButton::clicked, this, &CompareWindow::writeRequested);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_write);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_same);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    // present() reaches this notice again through Notice::of.
    new Notice(this, desktop);
}

void CompareWindow::setDifferences(const QList<Differences::Difference> &differences, Other other,
                                   const QString &fileName, bool writeCutOff)
{
    m_differences = differences;
    m_other = other;
    m_fileName = fileName;
    m_writeCutOff = writeCutOff;
    fill();
}

void CompareWindow::present()
{
    show();
    raise();
    activateWindow();
    (m_differences.isEmpty() ? static_cast<QWidget *>(m_close) : m_list)->setFocus(Qt::ActiveWindowFocusReason);
    // The count, which the window shows only as the length of its list.
    const qsizetype count = m_differences.size();
    // For example, 0 says the same-line caption, 1 says OneDifference, and 5 says Differences with
    // 5 put in for %1.
    Notice::of(this).say(count == 0       ? captionText(u"Compare.same", m_language)
                             : count == 1 ? Messages::OneDifference.text(m_language)
                                          : Messages::Differences.text(m_language).arg(count));
}

// Only the language changes; fill writes the titles, headers and rows again from what
// setDifferences stored.
void CompareWindow::retranslate(LanguageMode mode)
{
    m_language = mode;
    fill();
}

void CompareWindow::setWriteEnabled(bool enabled)
{
    m_write->setEnabled(enabled);
}

void CompareWindow::fill()
{
    auto caption = [this](const char *key) { return captionText(QString::fromLatin1(key), m_language); };
    setWindowTitle(caption("Compare.title"));
    m_write->setText(caption("Compare.Command1"));
    m_close->setText(caption("Compare.Command2"));
    // The third header names the radio or the file; a file's name is added in brackets, for
    // example "header (name)".
    QString other = caption(m_other == Other::Radio ? "Compare.header[2]" : "Compare.header[3]");
    if (!m_fileName.isEmpty())
        other += QStringLiteral(" (%1)").arg(m_fileName);
    m_list->setHeaderLabels({caption("Compare.header[0]"), caption("Compare.header[1]"), other});

    // A position, not a difference, is kept: after the rebuild the row at the same index is made
    // current. No current row (-1) selects the first row, and an index past the end selects
    // nothing.
    const int current = m_list->indexOfTopLevelItem(m_list->currentItem());
    m_list->clear();
    if (m_writeCutOff) {
        auto *note = new QTreeWidgetItem(QStringList {Messages::CompareWriteCutOff.text(m_language)});
        note->setIcon(0, style()->standardIcon(QStyle::SP_MessageBoxWarning));
        m_list->addTopLevelItem(note);
        // Only after the item is in the tree: spanning an item that is not yet in one has no
        // effect.
        note->setFirstColumnSpanned(true);
    }
    const QString editorHeader = caption("Compare.header[1]");
    const QString otherHeader = caption(m_other == Other::Radio ? "Compare.header[2]" : "Compare.header[3]");
    const auto named = [this](const QString &header, const QString &value) {
        return Messages::NamedValue.text(m_language).arg(header, value);
    };
    for (const Differences::Difference &difference : std::as_const(m_differences)) {
        const DifferenceTexts texts = DifferenceTexts::of(difference, m_language);
        // The columns are the item, then the editor's value (b), then the other side's (a),
        // matching the headers.
        auto *row = new QTreeWidgetItem(QStringList {texts.item, texts.b, texts.a});
        // A screen reader reads a row's cells one after another: each value says whose it is.
        row->setData(1, Qt::AccessibleTextRole, named(editorHeader, texts.b));
        row->setData(2, Qt::AccessibleTextRole, named(otherHeader, texts.a));
        m_list->addTopLevelItem(row);
    }
    m_list->setCurrentItem(m_list->topLevelItem(std::max(current, 0)));
    m_same->setText(caption("Compare.same"));
    m_same->setVisible(m_differences.isEmpty());
    // With nothing differing but a cut-off write, the list is still shown so that its warning row
    // stays visible beside the same line.
    m_list->setVisible(!m_differences.isEmpty() || m_writeCutOff);
    Accessibility::nameControls(this, m_language);
    ControlHelp::explain(this, m_language);
}
