/*
 * Shows a running FleetJob while radios are swapped: a summary of the job, a line per cable, the
 * log's rows, counts by result, the rows needing attention, a state line and three buttons. The
 * job's cableChanged, rowLogged and finished signals drive the private slots, which redraw from
 * the job's plan, ledger and cableStatus rather than from the signal arguments. m_said keeps each
 * cable's last announced step, so Notice speaks only when a step really changes. retranslate must
 * run before the cable list is measured and before jobFinished. reject keeps the window open while
 * the job runs.
 */
#include "dialogs/fleetjobwindow.h"

#include "fleet/fleetjob.h"
#include "help/controlhelp.h"
#include "i18n/captions.h"
#include "rules/bands.h"
#include "widgets/accessibility.h"
#include "widgets/desktop.h"
#include "wording/filewording.h"
#include "wording/fleetwording.h"
#include "wording/portwording.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// showRows builds exactly this many cells and retranslate this many headers, FleetJob.header[0] to
// [6], so all three must agree.
constexpr int RowColumns = 7;

// A list as tall as its rows, so that every cable's line shows without scrolling.
void fitToRows(QTreeWidget *list)
{
    // With no cables the list still keeps one row's height rather than collapsing to its header.
    const int rows = std::max(1, list->topLevelItemCount());
    // Row height is the larger of the first row's hint and the font height plus 4; e.g. 3 cables,
    // a 24-pixel header, 20-pixel rows and a 1-pixel frame give 24 + 60 + 2 + 2 = 88 pixels.
    const int row = std::max(list->sizeHintForRow(0), list->fontMetrics().height() + 4);
    list->setFixedHeight(list->header()->sizeHint().height() + rows * row + 2 * list->frameWidth() + 2);
}

} // namespace

FleetJobWindow::FleetJobWindow(FleetJob &job, const QStringList &cableNames, const Desktop &desktop, LanguageMode mode,
                               QWidget *parent)
    : QDialog(parent)
    , m_job(job)
    , m_desktop(desktop)
    , m_cableNames(cableNames)
    , m_language(mode)
{
    setObjectName(QStringLiteral("FleetJob"));
    // Made before anything is announced; every later announcement reaches it through
    // Notice::of(this).
    new Notice(this, desktop);
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("Label5"));
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cableLabel = new QLabel;
    m_cableLabel->setObjectName(QStringLiteral("Label1"));
    m_cableList = new QTreeWidget;
    m_cableList->setObjectName(QStringLiteral("List1"));
    m_cableList->setColumnCount(2);
    m_cableList->setRootIsDecorated(false);
    m_cableList->setUniformRowHeights(true);
    m_cableList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_cableLabel->setBuddy(m_cableList);
    // One item per plan cable. m_said starts at each cable's current status, so cableChanged
    // compares against it and present announces it.
    for (int cable = 0; cable < m_job.plan().cables.size(); ++cable) {
        m_cableList->addTopLevelItem(new QTreeWidgetItem);
        m_said << m_job.cableStatus(cable);
    }
    m_cableList->setCurrentItem(m_cableList->topLevelItem(0));

    m_rowLabel = new QLabel;
    m_rowLabel->setObjectName(QStringLiteral("Label2"));
    m_rowList = new QTreeWidget;
    m_rowList->setObjectName(QStringLiteral("List2"));
    m_rowList->setColumnCount(RowColumns);
    m_rowList->setRootIsDecorated(false);
    m_rowList->setUniformRowHeights(true);
    m_rowList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_rowList->header()->setStretchLastSection(true);
    m_rowLabel->setBuddy(m_rowList);
    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("Label6"));
    m_attentionLabel = new QLabel;
    m_attentionLabel->setObjectName(QStringLiteral("Label3"));
    m_attentionList = new QListWidget;
    m_attentionList->setObjectName(QStringLiteral("List3"));
    // About six text lines tall at most; the list scrolls beyond that.
    m_attentionList->setMaximumHeight(6 * fontMetrics().height());
    m_attentionLabel->setBuddy(m_attentionList);
    m_state = new QLabel;
    m_state->setObjectName(QStringLiteral("Label7"));
    m_state->setWordWrap(true);

    m_openLog = new QPushButton;
    m_openLog->setObjectName(QStringLiteral("Command2"));
    m_stop = new QPushButton;
    m_stop->setObjectName(QStringLiteral("Command1"));
    m_close = new QPushButton;
    m_close->setObjectName(QStringLiteral("Command3"));
    // A stray Return must not end the job: no button is the default while it runs.
    for (QPushButton *button : {m_openLog, m_stop, m_close})
        button->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_openLog);
    buttons->addStretch(1);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_cableLabel);
    layout->addWidget(m_cableList);
    layout->addWidget(m_rowLabel);
    layout->addWidget(m_rowList, 1);
    layout->addWidget(m_counts);
    layout->addWidget(m_attentionLabel);
    layout->addWidget(m_attentionList);
    layout->addWidget(m_state);
    layout->addLayout(buttons);

    // The slots reread the job, so a missed signal is made good by the next one.
    connect(&m_job, &FleetJob::cableChanged, this, &FleetJobWindow::cableChanged);
    connect(&m_job, &FleetJob::rowLogged, this, &FleetJobWindow::rowLogged);
    connect(&m_job, &FleetJob::finished, this, &FleetJobWindow::jobFinished);
    // Heard across the room: a radio may be taken off.
    connect(&m_job, &FleetJob::radioSignalled, this, [] { QApplication::beep(); });
    // Stop goes straight to the job; the window changes its buttons only when finished arrives.
    connect(m_stop, &QPushButton::clicked, &m_job, &FleetJob::stop);
    connect(m_openLog, &QPushButton::clicked, this, [this] { m_desktop.openFile(m_job.plan().log); });
    // Through the reject override, so Close does nothing while the job runs.
    connect(m_close, &QPushButton::clicked, this, &FleetJobWindow::reject);

    // retranslate fills every text first, so fitToRows measures rows that have text; Close stays
    // disabled until jobFinished enables it.
    retranslate(mode);
    m_close->setEnabled(false);
    fitToRows(m_cableList);
    resize(std::max(sizeHint().width(), 760), std::max(sizeHint().height(), 480));
    // A job that ended before the window was made sends no finished signal, so the end is shown
    // here.
    if (!m_job.isRunning())
        jobFinished();
}

QString FleetJobWindow::text(const Message &message) const
{
    return message.text(m_language);
}

void FleetJobWindow::present()
{
    show();
    raise();
    activateWindow();
    // The focus goes to the cable list, not to a button.
    m_cableList->setFocus(Qt::ActiveWindowFocusReason);
    // What the job does, and where each cable stands as it starts: said once, as one notice.
    QStringList said {m_state->text()};
    // The first notice opens with the state line, then one CableSays line per named cable with its
    // last-said status, all joined by newlines into a single announcement.
    for (int cable = 0; cable < m_cableNames.size(); ++cable)
        said << text(FleetWording::CableSays)
                    .arg(m_cableNames.at(cable),
                         FleetWording::statusText(m_said.at(cable), [this](const Message &m) { return text(m); }));
    Notice::of(this).say(said.join(u'\n'));
}

void FleetJobWindow::retranslate(LanguageMode mode)
{
    m_language = mode;
    auto caption = [mode](const QString &key) { return captionText(key, mode); };
    // The title alone is looked up with unconvertedLanguage(mode); the other captions use mode as
    // given.
    setWindowTitle(captionText(u"FleetJob.title", unconvertedLanguage(mode)));
    const FleetPlan &plan = m_job.plan();
    // Without a programming file the summary names NotSavedToFile instead. Paths are shown with
    // the platform's separators.
    const QString file = plan.programming.file.isEmpty() ? text(FleetWording::NotSavedToFile)
                                                         : QDir::toNativeSeparators(plan.programming.file);
    m_summary->setText(text(FleetWording::JobSummary)
                           .arg(file, Bands::items().value(plan.programming.band), QDir::toNativeSeparators(plan.log),
                                QDir::toNativeSeparators(plan.folder)));
    m_cableLabel->setText(caption(QStringLiteral("FleetJob.Label1")));
    m_cableList->setHeaderLabels(
        {caption(QStringLiteral("FleetJob.cables[0]")), caption(QStringLiteral("FleetJob.cables[1]"))});
    m_rowLabel->setText(caption(QStringLiteral("FleetJob.Label2")));
    QStringList headers;
    for (int column = 0; column < RowColumns; ++column)
        headers << caption(QStringLiteral("FleetJob.header[%1]").arg(column));
    m_rowList->setHeaderLabels(headers);
    m_attentionLabel->setText(caption(QStringLiteral("FleetJob.Label3")));
    m_stop->setText(caption(QStringLiteral("FleetJob.Command1")));
    m_openLog->setText(caption(QStringLiteral("FleetJob.Command2")));
    m_close->setText(caption(QStringLiteral("FleetJob.Command3")));
    // Everything built from Message texts is redrawn, so a language change reaches cables, rows,
    // counts and state.
    for (int cable = 0; cable < m_cableNames.size(); ++cable)
        showCable(cable);
    showRows();
    showState();
    // Runs after every text is set, so controls are named and explained from their new captions.
    Accessibility::nameControls(this, mode);
    ControlHelp::explain(this, mode);
}

void FleetJobWindow::showCable(int cable)
{
    QTreeWidgetItem *item = m_cableList->topLevelItem(cable);
    if (!item)
        return;
    item->setText(0, m_cableNames.value(cable));
    // Uses the job's current status, not m_said, so the line also shows a write's percentage.
    item->setText(1, FleetWording::statusText(m_job.cableStatus(cable), [this](const Message &m) { return text(m); }));
}

// The line follows every change; a screen reader hears each step once, without its percentages.
void FleetJobWindow::cableChanged(int cable, const CableStatus &status)
{
    // Redrawn before the checks, so an unknown index or a change in percentage alone still updates
    // the line.
    showCable(cable);
    if (cable < 0 || cable >= m_said.size())
        return;
    const CableStatus &said = m_said.at(cable);
    // Only state, row and problem kind count as a new step; e.g. a write going from 10% to 40% on
    // the same row stays silent.
    if (status.state == said.state && status.row == said.row && status.problem.kind == said.problem.kind)
        return;
    CableStatus step = status;
    // The remembered and announced step carries no percentage.
    step.percent = 0;
    m_said[cable] = step;
    Notice::of(this).say(text(FleetWording::CableSays)
                             .arg(m_cableNames.value(cable),
                                  FleetWording::statusText(step, [this](const Message &m) { return text(m); })));
}

QString FleetJobWindow::cableNameOf(const FleetRow &row) const
{
    // The first plan cable with the row's device names the row if a name exists at that index;
    // otherwise the row's port is worded.
    const QList<FleetCable> &cables = m_job.plan().cables;
    for (int cable = 0; cable < cables.size(); ++cable)
        if (cables.at(cable).device == row.device && cable < m_cableNames.size())
            return m_cableNames.at(cable);
    return PortWording::deviceText(row.port);
}

void FleetJobWindow::rowLogged(const FleetRow &)
{
    // The logged row itself is not used: all rows are redrawn from the ledger, then the newest is
    // scrolled into view.
    showRows();
    m_rowList->scrollToItem(m_rowList->topLevelItem(m_rowList->topLevelItemCount() - 1));
}

// The rows of the log, the counts and the rows that need attention, in the language in force.
void FleetJobWindow::showRows()
{
    const QList<FleetRow> &rows = m_job.ledger().rows();
    // Items are added until there is one per ledger row; every row's text is then rewritten, which
    // also serves retranslate.
    while (m_rowList->topLevelItemCount() < rows.size())
        m_rowList->addTopLevelItem(new QTreeWidgetItem);
    for (int i = 0; i < rows.size(); ++i) {
        const FleetRow &row = rows.at(i);
        // In header order: row number, local start time, cable, fingerprint, band, result with its
        // message, and note.
        const QStringList cells {
            QString::number(row.row),
            row.started.toLocalTime().toString(QStringLiteral("HH:mm:ss")),
            cableNameOf(row),
            row.fingerprint.text(),
            Bands::items().value(row.fingerprint.band),
            text(FleetWording::ResultCell)
                .arg(fleetResultName(row.result), text(FleetWording::resultMessage(row.result))),
            FleetWording::noteText(row.note, [this](const Message &m) { return text(m); }),
        };
        QTreeWidgetItem *item = m_rowList->topLevelItem(i);
        for (int column = 0; column < RowColumns; ++column)
            item->setText(column, cells.at(column));
    }
    // The first row is selected only when nothing is, so the user's selection survives new rows.
    if (!m_rowList->currentItem() && m_rowList->topLevelItemCount())
        m_rowList->setCurrentItem(m_rowList->topLevelItem(0));
    // Rebuilt from scratch each time; the selection goes back to the first entry.
    m_attentionList->clear();
    for (const FleetRow &row : m_job.ledger().needsAttention())
        m_attentionList->addItem(text(FleetWording::AttentionItem)
                                     .arg(row.row)
                                     .arg(cableNameOf(row), text(FleetWording::resultMessage(row.result))));
    if (m_attentionList->count())
        m_attentionList->setCurrentRow(0);
    showCounts();
}

void FleetJobWindow::showCounts()
{
    const FleetLedger &ledger = m_job.ledger();
    // An empty ledger shows NoRows instead of zero counts.
    if (ledger.rows().isEmpty()) {
        m_counts->setText(text(FleetWording::NoRows));
        return;
    }
    QStringList counts;
    const QMap<FleetResult, int> byResult = ledger.counts();
    // One "name count" per result, in the map's key order; e.g. results counted 3 and 1 give two
    // parts joined by ListSeparator after the total of 4.
    for (auto count = byResult.cbegin(); count != byResult.cend(); ++count)
        counts << QStringLiteral("%1 %2").arg(fleetResultName(count.key())).arg(count.value());
    m_counts->setText(
        text(FleetWording::Counts).arg(ledger.rows().size()).arg(counts.join(text(Messages::ListSeparator))));
}

void FleetJobWindow::showState()
{
    if (m_job.isRunning()) {
        m_state->setText(text(FleetWording::JobRunning));
        return;
    }
    const std::optional<FileFailure> &failure = m_job.failure();
    // The ending names the file and its reason when the job has a failure, and otherwise says only
    // that it ended.
    m_state->setText(failure ? text(FleetWording::JobEndedBecause)
                                   .arg(failure->path,
                                        FileWording::reasonText(*failure, [this](const Message &m) { return text(m); }))
                             : text(FleetWording::JobEnded));
}

// The window stays with what it shows, says that the job ended, and may be closed.
void FleetJobWindow::jobFinished()
{
    for (int cable = 0; cable < m_cableNames.size(); ++cable)
        showCable(cable);
    showState();
    // Read before Stop is disabled, since disabling the focused button moves the focus; if Stop
    // had it, Close takes it.
    const bool hadFocus = m_stop->hasFocus();
    m_stop->setEnabled(false);
    m_close->setEnabled(true);
    // Once the job has ended, Return closes the window.
    m_close->setDefault(true);
    if (hadFocus)
        m_close->setFocus(Qt::OtherFocusReason);
    Notice::of(this).say(m_state->text());
}

void FleetJobWindow::reject()
{
    // Escape and the close box are ignored while the job runs.
    if (m_job.isRunning())
        return;
    QDialog::reject();
}
