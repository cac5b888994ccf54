/*
 * Sets up a job that programs several radios and, on Start, starts it for the caller to take. The
 * constructor lists one check box per port slot that has a device. It wires the edits so that the
 * log and folder fields follow the chosen programming until the user types in them. accept gathers
 * the programming, the checked cables, the log and the folder into a FleetPlan. It refuses at the
 * first problem with a message and moves the focus to the field at fault. A started FleetJob stays
 * in m_job until takeJob moves it out, and m_fileProgramming caches the loaded data file so Start
 * writes what was loaded.
 */
#include "dialogs/fleetdialog.h"

#include "dialogs/datafiledialog.h"
#include "document/programmingdocument.h"
#include "fleet/fleetjob.h"
#include "help/controlhelp.h"
#include "i18n/captions.h"
#include "rules/bands.h"
#include "storage/datafile.h"
#include "storage/inputfile.h"
#include "widgets/accessibility.h"
#include "widgets/desktop.h"
#include "wording/filewording.h"
#include "wording/fleetwording.h"
#include "wording/portwording.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

QString bandText(int band)
{
    return Bands::items().value(band);
}

// A text shown on a button as it stands: an ampersand is no mnemonic.
QString literal(QString text)
{
    // Doubling each ampersand shows it literally: "R&D" becomes "R&&D", which the button displays
    // as R&D with no underlined letter.
    return text.replace(u'&', QStringLiteral("&&"));
}

} // namespace

FleetDialog::FleetDialog(const ProgrammingDocument &document, const Desktop &desktop, LanguageMode mode,
                         QWidget *parent)
    : QDialog(parent)
    , m_document(document)
    , m_desktop(desktop)
    , m_language(mode)
    , m_opened(QDateTime::currentDateTime())
{
    setObjectName(QStringLiteral("Fleet"));
    if (parent)
        setWindowIcon(parent->windowIcon());

    m_programmingBox = new QGroupBox;
    m_programmingBox->setObjectName(QStringLiteral("Frame1"));
    m_shownButton = new QRadioButton;
    m_shownButton->setObjectName(QStringLiteral("Option1"));
    // The window's own programming is the default choice.
    m_shownButton->setChecked(true);
    m_fileButton = new QRadioButton;
    m_fileButton->setObjectName(QStringLiteral("Option2"));
    // The group makes the two radio buttons exclusive. Only m_shownButton's toggled is connected,
    // and it fires on both switches, whichever way.
    auto *choice = new QButtonGroup(this);
    choice->addButton(m_shownButton);
    choice->addButton(m_fileButton);
    m_fileEdit = new QLineEdit;
    m_fileEdit->setObjectName(QStringLiteral("Text1"));
    m_fileEdit->setMinimumWidth(320);
    m_fileBrowse = new QPushButton;
    m_fileBrowse->setObjectName(QStringLiteral("Command3"));
    m_summary = new QLabel;
    m_summary->setObjectName(QStringLiteral("Label3"));
    // Lets the summary be selected and copied.
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *programming = new QGridLayout(m_programmingBox);
    programming->addWidget(m_shownButton, 0, 0, 1, 3);
    programming->addWidget(m_fileButton, 1, 0);
    programming->addWidget(m_fileEdit, 1, 1);
    programming->addWidget(m_fileBrowse, 1, 2);
    programming->addWidget(m_summary, 2, 0, 1, 3);
    programming->setColumnStretch(1, 1);

    m_cableBox = new QGroupBox;
    m_cableBox->setObjectName(QStringLiteral("Frame2"));
    auto *cables = new QVBoxLayout(m_cableBox);
    m_noCable = new QLabel;
    m_noCable->setObjectName(QStringLiteral("Label4"));
    cables->addWidget(m_noCable);
    // The slots bound to a device, probed as the port dialog probes them: the window holds no port
    // while it is idle, so every cable free of other programs opens.
    for (const PortSlots::Entry &slot : PortSlots::list(desktop.machine)) {
        if (slot.device.isEmpty())
            continue;
        auto *box = new QCheckBox;
        box->setObjectName(QStringLiteral("Check%1").arg(slot.number));
        // A slot that cannot be opened still gets a box, greyed; showCables puts the reason on it.
        box->setEnabled(slot.usable);
        cables->addWidget(box, 0, Qt::AlignLeft); // as wide as what it says, where a click checks it
        // The slot is kept with its box so that accept and cableBox find the device from the box.
        m_cables.append({slot, box});
    }
    m_noCable->setVisible(m_cables.isEmpty());

    m_logLabel = new QLabel;
    m_logLabel->setObjectName(QStringLiteral("Label1"));
    m_logEdit = new QLineEdit;
    m_logEdit->setObjectName(QStringLiteral("Text2"));
    m_logEdit->setMinimumWidth(440);
    m_logLabel->setBuddy(m_logEdit);
    m_logBrowse = new QPushButton;
    m_logBrowse->setObjectName(QStringLiteral("Command4"));
    m_folderLabel = new QLabel;
    m_folderLabel->setObjectName(QStringLiteral("Label2"));
    m_folderEdit = new QLineEdit;
    m_folderEdit->setObjectName(QStringLiteral("Text3"));
    m_folderLabel->setBuddy(m_folderEdit);
    auto *files = new QGridLayout;
    files->addWidget(m_logLabel, 0, 0);
    files->addWidget(m_logEdit, 0, 1);
    files->addWidget(m_logBrowse, 0, 2);
    files->addWidget(m_folderLabel, 1, 0);
    files->addWidget(m_folderEdit, 1, 1, 1, 2);
    files->setColumnStretch(1, 1);

    m_start = new QPushButton;
    m_start->setObjectName(QStringLiteral("Command1"));
    m_start->setDefault(true);
    m_cancel = new QPushButton;
    m_cancel->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_start);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_programmingBox);
    layout->addWidget(m_cableBox);
    layout->addLayout(files);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The Tab chain in the order the dialog reads.
    QList<QWidget *> chain {m_shownButton, m_fileButton, m_fileEdit, m_fileBrowse};
    for (const Cable &cable : std::as_const(m_cables))
        chain << cable.box;
    chain << m_logEdit << m_logBrowse << m_folderEdit << m_start << m_cancel;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
    // Only Start is the default button. Turning autoDefault off on the others keeps them from
    // taking over Return when they have the focus.
    for (QPushButton *button : {m_fileBrowse, m_logBrowse, m_cancel})
        button->setAutoDefault(false);

    connect(m_shownButton, &QRadioButton::toggled, this, &FleetDialog::followProgramming);
    connect(m_fileBrowse, &QPushButton::clicked, this, &FleetDialog::chooseDataFile);
    connect(m_fileEdit, &QLineEdit::textEdited, this, [this] {
        // Typing a path drops the loaded file; chosenProgramming loads the typed one at Start.
        m_fileProgramming.reset(); // loaded when the job starts
        followProgramming();
    });
    connect(m_logBrowse, &QPushButton::clicked, this, &FleetDialog::chooseLog);
    connect(m_logEdit, &QLineEdit::textEdited, this, [this] {
        // From now on followProgramming leaves the log alone; the folder still follows the log
        // until it is typed into too.
        m_logTyped = true;
        // An empty or blank log gives an empty folder rather than a folder named after nothing.
        if (!m_folderTyped)
            m_folderEdit->setText(m_logEdit->text().trimmed().isEmpty() ? QString()
                                                                        : folderBeside(m_logEdit->text().trimmed()));
    });
    connect(m_folderEdit, &QLineEdit::textEdited, this, [this] { m_folderTyped = true; });
    connect(m_start, &QPushButton::clicked, this, &FleetDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // retranslate sets every text, including the cables' wording; followProgramming then fills the
    // default log, the folder and the summary.
    retranslate(mode);
    followProgramming();
    m_shownButton->setFocus(Qt::OtherFocusReason);
}

FleetDialog::~FleetDialog() = default;

QString FleetDialog::defaultLog(const QString &folder, const QDateTime &time)
{
    return QDir(folder).filePath(QStringLiteral("fleet-%1.csv").arg(time.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
}

QString FleetDialog::folderBeside(const QString &log)
{
    const QFileInfo file(log);
    // completeBaseName drops only the last extension, so "jobs.v2.csv" gives the folder "jobs.v2".
    // A log with no extension has a base equal to its own name, so "-radios" is added to keep the
    // folder from taking the log's path: "fleet" gives "fleet-radios".
    const QString base = file.completeBaseName();
    return QDir::cleanPath(file.dir().filePath(base == file.fileName() ? base + QStringLiteral("-radios") : base));
}

QCheckBox *FleetDialog::cableBox(int slot) const
{
    // Slots without a device were never added, so they give null.
    for (const Cable &cable : m_cables)
        if (cable.slot.number == slot)
            return cable.box;
    return nullptr;
}

std::unique_ptr<FleetJob> FleetDialog::takeJob()
{
    // Moving out leaves m_job null, so a second call returns null.
    return std::move(m_job);
}

QString FleetDialog::text(const char *key) const
{
    return captionText(QString::fromLatin1(key), m_language);
}

void FleetDialog::retranslate(LanguageMode mode)
{
    m_language = mode;
    // As in applyCaptions, the title uses unconvertedLanguage(mode).
    setWindowTitle(captionText(u"Fleet.title", unconvertedLanguage(mode)));
    m_programmingBox->setTitle(text("Fleet.Frame1"));
    m_shownButton->setText(text("Fleet.Option1"));
    m_fileButton->setText(text("Fleet.Option2"));
    m_fileBrowse->setText(text("Fleet.Command3"));
    m_cableBox->setTitle(text("Fleet.Frame2"));
    m_noCable->setText(Messages::PortNoDevice.text(mode));
    m_logLabel->setText(text("Fleet.Label1"));
    m_logBrowse->setText(text("Fleet.Command4"));
    m_folderLabel->setText(text("Fleet.Label2"));
    m_start->setText(text("Fleet.Command1"));
    m_cancel->setText(text("Fleet.Command2"));
    // explain runs before showCables, so the descriptions showCables gives the cable boxes are set
    // after it.
    ControlHelp::explain(this, mode); // the cables then say what they are (showCables)
    showCables();
    showSummary();
    Accessibility::nameControls(this, mode);
}

// Each cable by its slot and device, then what its adapter is; one that cannot be opened says why
// instead. The whole of it is the tooltip, status tip and description too.
void FleetDialog::showCables()
{
    const MessageWording wording = [mode = m_language](const Message &message) { return message.text(mode); };
    for (const Cable &cable : std::as_const(m_cables)) {
        const PortSlots::Entry &slot = cable.slot;
        // A usable slot shows its slot text; an unusable one wraps the slot text and the reason in
        // CableUnusable.
        QString shown = slot.usable
            ? PortWording::slotText(slot)
            : wording(FleetWording::CableUnusable)
                  .arg(PortWording::slotText(slot), PortWording::reasonText(slot.problem, wording));
        // The adapter is added after the list separator only when there is something to say about
        // it.
        if (const QString adapter = PortWording::adapterText(slot.adapter, wording); !adapter.isEmpty())
            shown += wording(Messages::ListSeparator) + adapter;
        cable.box->setText(literal(shown));
        // The description puts the device path on its own line above the shown text.
        ControlHelp::describe(cable.box, slot.device + u'\n' + shown);
    }
}

// The defaults follow the programming: the log in its data file's folder, unless the user named
// one.
void FleetDialog::followProgramming()
{
    const bool file = m_fileButton->isChecked();
    // The path edit and its Browse button are live only while a data file is chosen.
    m_fileEdit->setEnabled(file);
    m_fileBrowse->setEnabled(file);
    // homeFolder depends on the choice. Switching to a data file in another folder therefore moves
    // an untyped default log there, keeping its time-stamped name.
    if (!m_logTyped) {
        m_logEdit->setText(defaultLog(homeFolder(), m_opened));
        if (!m_folderTyped)
            m_folderEdit->setText(folderBeside(m_logEdit->text()));
    }
    showSummary();
}

void FleetDialog::showSummary()
{
    std::optional<FleetProgramming> programming;
    // A typed data file that has not been loaded yet has no programming, so the summary is
    // cleared.
    if (m_shownButton->isChecked())
        programming = shownProgramming();
    else
        programming = m_fileProgramming;
    if (!programming) {
        m_summary->clear();
        return;
    }
    // A programming with no file is shown as not saved, not by an empty name.
    const QString name = programming->file.isEmpty() ? FleetWording::NotSavedToFile.text(m_language)
                                                     : QFileInfo(programming->file).fileName();
    m_summary->setText(FleetWording::ProgrammingSummary.text(m_language).arg(name, bandText(programming->band)));
}

QString FleetDialog::homeFolder() const
{
    // Uses the document's file or the typed data file, whichever is chosen, if its folder exists.
    // Otherwise it falls back to documents, then to home when the platform reports no documents
    // location.
    const QString file = m_shownButton->isChecked() ? m_document.filePath() : m_fileEdit->text().trimmed();
    if (!file.isEmpty() && QFileInfo(file).absoluteDir().exists())
        return QFileInfo(file).absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

// What the window's Write would send; the file it came from is named only while it holds exactly
// that, so that the log never names a file for a programming changed since.
FleetProgramming FleetDialog::shownProgramming() const
{
    // Only the image and the band are filled; the file stays empty, so by default the programming
    // is unnamed.
    const FleetProgramming shown {{}, m_document.image(), m_document.state().currentBand, {}};
    const QString path = m_document.filePath();
    // Only a regular file is read here, so a pipe or device path cannot block. Any read failure
    // also just leaves the programming unnamed.
    if (path.isEmpty() || InputFile::kindOf(path) != InputFile::Kind::Regular)
        return shown;
    const DataFile::ReadResult file = DataFile::read(path);
    if (file.status != DataFile::ReadStatus::Ok)
        return shown;
    const FleetProgramming fromFile = FleetProgramming::ofDataFile(path, file.image);
    // Named by the file only when both image and band match, so unsaved edits in the window give
    // the unnamed programming.
    return fromFile.image == shown.image && fromFile.band == shown.band ? fromFile : shown;
}

std::optional<FleetProgramming> FleetDialog::loadDataFile(const QString &path)
{
    // A pipe or a device would keep the window waiting for ever: only files are opened.
    if (const auto kind = InputFile::kindOf(path);
        kind != InputFile::Kind::Regular && kind != InputFile::Kind::Missing) {
        tell(Messages::NotRegularFile.text(m_language) + path, m_fileEdit);
        return std::nullopt;
    }
    // A missing file is let through to read, whose status and error then say why.
    const DataFile::ReadResult file = DataFile::read(path);
    switch (file.status) {
    // The absolute path is stored, so the summary and chosenProgramming's comparison do not depend
    // on the working folder.
    case DataFile::ReadStatus::Ok: return FleetProgramming::ofDataFile(QFileInfo(path).absoluteFilePath(), file.image);
    case DataFile::ReadStatus::CannotOpen:
        tell(Messages::CannotOpen.text(m_language) + path + u'\n' + file.error, m_fileEdit);
        break;
    case DataFile::ReadStatus::TooShort: tell(Messages::FileTooShort.text(m_language) + path, m_fileEdit); break;
    case DataFile::ReadStatus::NotDataFile: tell(Messages::WrongFileType.text(m_language), m_fileEdit); break;
    }
    return std::nullopt;
}

void FleetDialog::chooseDataFile()
{
    const QString path = m_desktop.chooseFile(this, DataFileDialog::Kind::Open);
    if (path.isEmpty())
        return;
    // The edit shows native separators, while the path as chosen is what gets loaded.
    m_fileEdit->setText(QDir::toNativeSeparators(path));
    // Loaded at once so the summary can show it; on failure the message has been given and nothing
    // is cached.
    m_fileProgramming = loadDataFile(path);
    followProgramming();
}

void FleetDialog::chooseLog()
{
    const QString path = m_desktop.chooseFile(this, DataFileDialog::Kind::ExportCsv);
    if (path.isEmpty())
        return;
    m_logTyped = true;
    // A chosen name with no extension gets .csv.
    m_logEdit->setText(QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".csv") : path);
    // As with a typed log, the folder follows unless the user named one.
    if (!m_folderTyped)
        m_folderEdit->setText(folderBeside(m_logEdit->text()));
}

std::optional<FleetProgramming> FleetDialog::chosenProgramming()
{
    if (m_shownButton->isChecked())
        return shownProgramming();
    const QString path = m_fileEdit->text().trimmed();
    if (path.isEmpty()) {
        tell(FleetWording::NoDataFile.text(m_language), m_fileEdit);
        return std::nullopt;
    }
    // Loads again only when nothing is loaded or the typed path names another file; the paths are
    // compared as files through QFileInfo, not as strings.
    if (!m_fileProgramming || QFileInfo(m_fileProgramming->file) != QFileInfo(path))
        m_fileProgramming = loadDataFile(path);
    // What was loaded is what is written, even if the file changes before Start.
    showSummary();
    return m_fileProgramming;
}

void FleetDialog::tell(const QString &text, QWidget *focus)
{
    m_desktop.showMessageBox(this, m_language, text, {MessageButtons::Ok, MessageIcon::Exclamation});
    focus->setFocus(Qt::OtherFocusReason);
    // Selecting the edit's text lets the user retype it at once.
    if (auto *edit = qobject_cast<QLineEdit *>(focus))
        edit->selectAll();
}

void FleetDialog::accept()
{
    // Once a job has started, Start does nothing more.
    if (m_job)
        return;
    const std::optional<FleetProgramming> programming = chosenProgramming();
    if (!programming)
        return;
    FleetPlan plan;
    plan.programming = *programming;
    QStringList names;
    for (const Cable &cable : std::as_const(m_cables)) {
        // A box that is checked but greyed counts as unchecked.
        if (!cable.box->isChecked() || !cable.box->isEnabled())
            continue;
        const PortSlots::Adapter &adapter = cable.slot.adapter;
        // The adapter goes into the plan only when it is known.
        plan.cables.append(
            {cable.slot.device, cable.slot.device, adapter.isKnown() ? std::optional(adapter) : std::nullopt});
        names << PortWording::slotText(cable.slot);
    }
    if (plan.cables.isEmpty()) {
        // The focus goes to the first cable that can be checked, or to Cancel when none can.
        const auto usable =
            std::find_if(m_cables.cbegin(), m_cables.cend(), [](const Cable &cable) { return cable.box->isEnabled(); });
        tell(FleetWording::NoCable.text(m_language),
             usable != m_cables.cend() ? static_cast<QWidget *>(usable->box) : m_cancel);
        return;
    }
    // A name without a folder goes where the default log would.
    const QDir home(homeFolder());
    const QString log = m_logEdit->text().trimmed();
    if (log.isEmpty()) {
        tell(FleetWording::NoLog.text(m_language), m_logEdit);
        return;
    }
    // For example, "run.csv" typed while the document is /data/x.dat has the home folder /data, so
    // it becomes /data/run.csv.
    plan.log = QDir::cleanPath(home.absoluteFilePath(QDir::fromNativeSeparators(log)));
    if (FleetJob::holdsSomething(plan.log)) {
        tell(FleetWording::LogNotNew.text(m_language).arg(plan.log), m_logEdit);
        return;
    }
    const QString folder = m_folderEdit->text().trimmed();
    // A relative folder is taken beside the log, not in the home folder: "radios" with the log
    // /data/run.csv gives /data/radios, and an empty field gives /data/run.
    plan.folder = folder.isEmpty()
        ? folderBeside(plan.log)
        : QDir::cleanPath(QFileInfo(plan.log).dir().absoluteFilePath(QDir::fromNativeSeparators(folder)));
    auto job =
        std::make_unique<FleetJob>(plan, FleetTiming::onTicks(m_desktop.sessionTicks), &FleetWording::logMessage);
    // start reports the file it failed on; the focus goes to the folder edit when that was the
    // folder, otherwise to the log.
    if (const std::optional<FileFailure> failure = job->start()) {
        const MessageWording wording = [mode = m_language](const Message &message) { return message.text(mode); };
        tell(FleetWording::CannotStart.text(m_language).arg(failure->path, FileWording::reasonText(*failure, wording)),
             failure->path == plan.folder ? m_folderEdit : m_logEdit);
        return;
    }
    // The job and the cable names are kept only after a successful start, so takeJob returns null
    // after any refusal.
    m_job = std::move(job);
    m_cableNames = names;
    QDialog::accept();
}
