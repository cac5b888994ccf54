/*
 * Carries out one parsed CliCommand: run dispatches on the verb to one method per verb, and each
 * returns a process exit status. The radio verbs go through openPort, a CliSession and
 * noteSession, which fill m_outcome; reported then prints m_outcome as a JSON object when --json
 * is given, and m_textOut keeps the usual text back. Input paths pass readable and output paths
 * pass savable before any port is opened. Every message reaches err through report or fail with
 * its control characters escaped, and every byte for standard output goes through writeOut, which
 * reports a write that fails.
 */
#include "clirunner.h"

#include "cliimages.h"
#include "cliinput.h"
#include "clisession.h"
#include "exitstatus.h"
#include "filedump.h"
#include "imagecomparison.h"
#include "interruptwatcher.h"

#include "image/codec.h"
#include "image/differences.h"
#include "image/layout.h"
#include "image/textconversions.h"
#include "interchange/csvchanneltable.h"
#include "interchange/programmingjson.h"
#include "link/portslots.h"
#include "link/radiofinder.h"
#include "link/sessionmessage.h"
#include "rules/bands.h"
#include "storage/backups.h"
#include "storage/datafile.h"
#include "storage/inputfile.h"
#include "storage/wholefile.h"
#include "wording/csvwording.h"
#include "wording/differencewording.h"
#include "wording/filewording.h"
#include "wording/jsonwording.h"
#include "wording/portwording.h"
#include "wording/sessionwording.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

namespace {

QString bandText(int band)
{
    const QStringList names = Bands::items();
    // Out-of-range codes get their own wording here, unlike the fleet's "no band".
    if (band < 0 || band >= names.size())
        return QStringLiteral("a band code outside the band list");
    return QStringLiteral("band %1 (%2)").arg(band).arg(names.at(band));
}

QString sessionText(SessionMessage message)
{
    return SessionWording::of(message).inEnglish();
}

// Why a file cannot be saved at path, found before anything is read; empty when it can be. A
// character device or a FIFO is written into, as the shell's > does.
QString unsavableReason(const QString &path)
{
    // A FIFO or character device is accepted as it stands. Only a missing or regular path has its
    // folder checked, since only those get a file created or replaced.
    switch (InputFile::kindOf(path)) {
    case InputFile::Kind::Folder: return QStringLiteral("is a folder; name a file to save");
    case InputFile::Kind::Other:
        return QStringLiteral("is a socket or a block device; name a file, a FIFO or a character device");
    case InputFile::Kind::Pipe:
    case InputFile::Kind::Device: return {};
    case InputFile::Kind::Missing:
    case InputFile::Kind::Regular: break;
    }
    // A relative path is resolved against the current folder: "out/x.DAT" checks that "out" exists
    // and is writable.
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.isDir())
        return QStringLiteral("its folder %1 does not exist; create it first").arg(folder.filePath());
    if (!folder.isWritable())
        return QStringLiteral("its folder %1 is not writable; choose another place").arg(folder.filePath());
    return {};
}

// JSON as the tool prints it: Qt's writer escapes only the controls below U+0020 and leaves DEL
// and the C1 controls (U+0080 to U+009F) raw, which some terminals act on (U+009B starts a
// control sequence). Escaped, they mean the same to a JSON reader.
QString printableJson(const QJsonDocument &document)
{
    const QString raw = QString::fromUtf8(document.toJson());
    QString json;
    json.reserve(raw.size());
    for (const QChar c : raw) {
        if (c.unicode() >= 0x7F && c.unicode() <= 0x9F)
            json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            json += c;
    }
    return json;
}

// The session result an exit status stands for; none for a status outside the vocabulary.
std::optional<SessionOutcome::Result> resultOf(int status)
{
    using Result = SessionOutcome::Result;
    // Usage, FileFailed, RadioFailed, Interrupted and any other status give no result.
    switch (status) {
    case ExitStatus::Success: return Result::Ok;
    case ExitStatus::Refused: return Result::BandMismatch;
    case ExitStatus::Different: return Result::Differs;
    case ExitStatus::NotThere: return Result::NotThere;
    case ExitStatus::PortBusy: return Result::PortBusy;
    case ExitStatus::NoAnswer: return Result::NoAnswer;
    case ExitStatus::CutOff: return Result::CutOff;
    default: return std::nullopt;
    }
}

// The radio addresses of the two power tuning values, which read and verify report.
constexpr std::array PowerTuningAddresses {0x0183, 0x0188};

// What the system said of the last failed call.
QString systemError()
{
    // Reads errno as it stands, so it must be called right after the failing call, before anything
    // else can change it.
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

// The progress bar writes to err and is told whether err is a terminal.
CliRunner::CliRunner(std::FILE *out, std::FILE *err, SessionDriver::Ticks ticks, PortSlots::Machine machine)
    : m_out(out)
    , m_err(err)
    , m_ticks(ticks)
    , m_machine(std::move(machine))
    , m_progress(err, ProgressBar::isTerminal(err))
{}

QString CliRunner::portDevice(const QString &port, const PortSlots::Machine &machine)
{
#ifndef Q_OS_WIN
    // Elsewhere than on Windows "COMn" names the window's port slot n.
    static const QRegularExpression slotName(QStringLiteral("^COM([1-9][0-9]?)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The pattern takes COM1 to COM99 in any case; COM0 and COM100 are passed through as names. A
    // file of that name in the current folder wins over the slot.
    const QRegularExpressionMatch match = slotName.match(port);
    if (match.hasMatch() && !QFileInfo::exists(port)) {
        const int number = match.captured(1).toInt();
        const QList<PortSlots::Entry> table =
            PortSlots::bind(machine.devices(), PortSlots::extraDevices(), PortSlots::systemNaming());
        // The pattern rules out 0, so number - 1 is never negative. A slot beyond the bound table
        // gives an empty device, which callers report as NotThere.
        return number <= table.size() ? table.at(number - 1).device : QString();
    }
#else
    Q_UNUSED(machine);
#endif
    return port;
}

QStringList CliRunner::portPlaces(const QString &port)
{
#ifdef Q_OS_WIN
    Q_UNUSED(port);
    return {};
#else
    // An absolute path is tried only as itself, so there is nothing more to suggest.
    if (!QDir::isRelativePath(port))
        return {};
    // A file of the current folder goes first (PortSlots::canonicalDevice); the serial port opens
    // any other name under /dev, unless it starts with ./ or ../.
    QStringList places {QDir::cleanPath(QDir::current().absoluteFilePath(port))};
    if (!port.startsWith(u"./") && !port.startsWith(u"../"))
        places << QStringLiteral("/dev/") + port;
    return places;
#endif
}

int CliRunner::run(const CliCommand &command)
{
    // The clock gives the seconds in the JSON object; m_outcome is reset so that nothing of an
    // earlier run leaks into it.
    m_clock.start();
    m_outcome = {};
    // With --json a command that talks to the radio prints its object instead of its text.
    m_textOut = !command.json || command.verb == CliCommand::Verb::Diff || command.verb == CliCommand::Verb::Dump;
    switch (command.verb) {
    case CliCommand::Verb::Invalid:
        return fail(ExitStatus::Usage, command.error + QStringLiteral(" (see qv540-cli --help)"));
    case CliCommand::Verb::Help:
        // For help, file holds the verb asked about; an empty one gives the whole help.
        return printed(command.file.isEmpty() ? CliCommand::helpText() : CliCommand::helpText(command.file));
    case CliCommand::Verb::Version:
        return printed(QStringLiteral("qv540-cli %1\n").arg(QCoreApplication::applicationVersion()));
    case CliCommand::Verb::Read: return reported(command, read(command));
    case CliCommand::Verb::Write: return reported(command, write(command));
    case CliCommand::Verb::Verify: return reported(command, verify(command));
    case CliCommand::Verb::Diff: return diff(command);
    case CliCommand::Verb::Dump: return dump(command);
    case CliCommand::Verb::Export: return exportCsv(command);
    case CliCommand::Verb::Import: return importCsv(command);
    case CliCommand::Verb::Encode: return encode(command);
    // detect --all builds its own JSON and so skips reported.
    case CliCommand::Verb::Detect: return command.all ? detectAll(command) : reported(command, detect(command));
    case CliCommand::Verb::Ports: return ports();
    case CliCommand::Verb::Fleet: return fleet(command);
    }
    // Reached only for a verb value outside the enumeration.
    return ExitStatus::Usage;
}

int CliRunner::read(const CliCommand &command)
{
    // Both outputs are checked before the port is opened, so a bad path costs no radio session.
    for (const QString &path : {command.file, command.raw})
        if (!path.isEmpty() && !savable(path))
            return ExitStatus::FileFailed;
    CliSession session(m_ticks);
    if (const int opened = openPort(session, command.port); opened != ExitStatus::Success)
        return opened;
    m_progress.start(QStringLiteral("Reading"));
    RadioImage image;
    int radioBand = -1;
    const auto result = session.read(&image, &radioBand);
    // The image is noted only after a complete read, so the hash and power tuning never come from
    // part of an image.
    noteSession(session, result == CliSession::Result::Done ? &image : nullptr);
    if (result != CliSession::Result::Done)
        return sessionFailed(result);
    m_progress.complete(sessionText(SessionMessage::ReadSuccess));

    // Only a complete read gets here; both files are put in place whole or not at all.
    const RadioImage saved = CliImages::savedAfterRead(image, radioBand);
    const QString done = QStringLiteral("the radio was read whole, but its programming was not saved");
    // The data file is saved first. If the raw copy then fails, the data file stays saved, and no
    // backup is kept because the command returns first.
    if (!saveBytes(command.file, DataFile::contentsOf(saved), QStringLiteral("data file"), done))
        return ExitStatus::FileFailed;
    if (!command.raw.isEmpty() && !saveBytes(command.raw, image.bytes(), QStringLiteral("raw copy"), done))
        return ExitStatus::FileFailed;
    // The backup comes only after every requested save has succeeded.
    if (command.backup)
        keepBackup(saved);
    return ExitStatus::Success;
}

// A backup that cannot be written fails nothing: the read has been saved where asked.
void CliRunner::keepBackup(const RadioImage &saved)
{
    // A band code outside the known codes gives -1 to Backups::keep.
    const Backups::Result backup = Backups::keep(saved, Layout::bandOfCode(saved.byte(Layout::BandCode)).value_or(-1));
    if (backup.failure)
        report(QStringLiteral("warning: no backup of this read was kept (%1)")
                   .arg(FileWording::reasonText(*backup.failure, &Message::inEnglish)));
}

int CliRunner::write(const CliCommand &command)
{
    // The file is loaded and checked before the port is opened, so a bad file never touches the
    // radio.
    const std::optional<EditorState> state = loadDataFile(command.file);
    if (!state)
        return ExitStatus::FileFailed;
    CliSession session(m_ticks);
    if (const int opened = openPort(session, command.port); opened != ExitStatus::Success)
        return opened;
    m_progress.start(QStringLiteral("Writing"));
    const CliSession::Result result =
        session.write(CliImages::writtenOf(*state), state->currentBand, command.calibration, command.yes);
    noteSession(session);
    // The hash is of the bytes the session reports as written, and only for a complete write.
    if (result == CliSession::Result::Done)
        m_outcome.sha256 = QCryptographicHash::hash(session.bytesWritten(), QCryptographicHash::Sha256);
    // Any result other than Done or Refused goes to sessionFailed as a write, with whether blocks
    // were written, so that a possibly partial write is mentioned.
    if (result != CliSession::Result::Done && result != CliSession::Result::Refused)
        return sessionFailed(result, true, session.blocksWritten());
    if (result == CliSession::Result::Refused) {
        // The progress line is finished before the message so the two do not share a line.
        m_progress.finish();
        // A statement, not the window's question: the tool takes no answer but --yes.
        return fail(ExitStatus::Refused,
                    QStringLiteral("%1: the radio is on %2, %3 on %4; nothing was written. "
                                   "Give --yes to write it anyway.")
                        .arg(m_portName, bandText(session.radioBand()), CliInput::nameOf(command.file),
                             bandText(state->currentBand)));
    }
    m_progress.complete(sessionText(SessionMessage::WriteSuccess));
    return ExitStatus::Success;
}

int CliRunner::verify(const CliCommand &command)
{
    const std::optional<EditorState> state = loadDataFile(command.file);
    if (!state)
        return ExitStatus::FileFailed;
    int status = ExitStatus::Success;
    const std::optional<RadioImage> radio = readRadio(command.port, QStringLiteral("Verifying"), status);
    if (!radio)
        return status;

    using namespace ImageComparison;
    // The radio is compared with what a write of the file would send, with calibration taken into
    // account only when --calibration is given.
    const QList<AddressRange> ranges = differences(*radio, CliImages::writtenOf(*state), command.calibration);
    const QString done = QStringLiteral("the radio was read and compared, and nothing was written to it");
    // A match is Success. A difference is Different, or FileFailed when its listing cannot be
    // printed.
    if (ranges.isEmpty())
        return printed(
            QStringLiteral("The radio on %1 holds what %2 writes.\n").arg(m_portName, CliInput::nameOf(command.file)),
            done);
    QString listing = QStringLiteral("The radio on %1 differs from %2 at %3 bytes:\n")
                          .arg(m_portName, CliInput::nameOf(command.file))
                          .arg(byteCount(ranges));
    for (const AddressRange &range : ranges)
        listing += rangeText(range) + u'\n';
    return print(listing, done) ? ExitStatus::Different : ExitStatus::FileFailed;
}

int CliRunner::diff(const CliCommand &command)
{
    struct Side
    {
        EditorState state;
        RadioImage image;
    };
    auto sideOf = [](const RadioImage &image) { return Side {CliImages::stateOf(image), image}; };
    std::optional<Side> a;
    std::optional<Side> b;
    if (command.port.isEmpty()) {
        // Two files: every byte of their images.
        const std::optional<RadioImage> first = loadDataImage(command.file);
        // The second file is tried only when the first loaded, so a bad first file is reported
        // once and nothing more.
        const std::optional<RadioImage> second = first ? loadDataImage(command.other) : std::nullopt;
        if (!second)
            return ExitStatus::FileFailed;
        a = sideOf(*first);
        b = sideOf(*second);
    } else {
        // The radio against a file: what a write of the file would change.
        const std::optional<EditorState> state = loadDataFile(command.file);
        if (!state)
            return ExitStatus::FileFailed;
        int status = ExitStatus::Success;
        const std::optional<RadioImage> radio = readRadio(command.port, QStringLiteral("Reading"), status);
        if (!radio)
            return status;
        const RadioImage written = CliImages::writtenOf(*state);
        // The radio's side is limited to what a write of the file reaches, so bytes a write would
        // leave alone never show as differences.
        a = sideOf(Differences::asFarAsAWriteReaches(*radio, written, command.calibration));
        b = sideOf(written);
    }
    const QList<Differences::Difference> found = Differences::between(a->state, a->image, b->state, b->image);
    QString listing;
    if (command.json) {
        QJsonArray list;
        for (const Differences::Difference &d : found)
            list.append(DifferenceWording::json(d));
        listing = printableJson(QJsonDocument(list));
    } else {
        for (const Differences::Difference &d : found)
            listing += DifferenceWording::line(d) + u'\n';
    }
    // Only the radio form adds the note about the radio to a print failure.
    const QString done =
        command.port.isEmpty() ? QString() : QStringLiteral("the radio was read, and nothing was written to it");
    if (!print(listing, done))
        return ExitStatus::FileFailed;
    // The exit status says whether anything differed, whether the listing was text or JSON.
    return found.isEmpty() ? ExitStatus::Success : ExitStatus::Different;
}

// The radio's memory for a command that compares with it; nothing, with the exit status in
// status, when the port or the radio fails.
std::optional<RadioImage> CliRunner::readRadio(const QString &port, const QString &progressLabel, int &status)
{
    CliSession session(m_ticks);
    // openPort's status is stored in status in both cases, so on success the caller still sees
    // Success.
    if (status = openPort(session, port); status != ExitStatus::Success)
        return std::nullopt;
    m_progress.start(progressLabel);
    RadioImage radio;
    int radioBand = -1;
    const auto result = session.read(&radio, &radioBand);
    // As in read, the image is noted only when the read completed.
    noteSession(session, result == CliSession::Result::Done ? &radio : nullptr);
    if (result != CliSession::Result::Done) {
        status = sessionFailed(result);
        return std::nullopt;
    }
    m_progress.complete(sessionText(SessionMessage::ReadSuccess));
    return radio;
}

int CliRunner::dump(const CliCommand &command)
{
    const std::optional<EditorState> state = loadDataFile(command.file);
    if (!state)
        return ExitStatus::FileFailed;
    // JSON output goes through printableJson so that C1 controls in channel names cannot reach the
    // terminal raw.
    return printed(command.json ? printableJson(QJsonDocument(FileDump::json(*state))) : FileDump::text(*state));
}

int CliRunner::exportCsv(const CliCommand &command)
{
    const std::optional<EditorState> state = loadDataFile(command.file);
    if (!state)
        return ExitStatus::FileFailed;
    const CsvChannelTable::Export table = CsvChannelTable::exportTable(*state);
    // Channels left out are only reported; the export still saves the rest and succeeds.
    for (int channel : table.leftOut)
        report(QStringLiteral("%1: channel %2 left out: its frequency field holds digits that are no number")
                   .arg(CliInput::nameOf(command.file))
                   .arg(channel));
    const bool saved = saveBytes(command.output, table.text.toUtf8(), QStringLiteral("CSV file"));
    return saved ? ExitStatus::Success : ExitStatus::FileFailed;
}

int CliRunner::importCsv(const CliCommand &command)
{
    // Loaded before the CSV is read, so a bad base fails before the input is consumed, which
    // matters for a pipe.
    EditorState base; // without --base, the band and settings a freshly started window holds
    if (!command.base.isEmpty()) {
        const std::optional<EditorState> file = loadDataFile(command.base);
        if (!file)
            return ExitStatus::FileFailed;
        base = *file;
    }
    const std::optional<QByteArray> contents = readInput(command.file);
    if (!contents)
        return ExitStatus::FileFailed;

    const QString name = CliInput::nameOf(command.file);
    using CsvChannelTable::Import;
    const Import import = CsvChannelTable::importTable(*contents, base, command.renumber);
    // The first rows skipped are named; a file of thousands of bad rows is summed up.
    using CsvWording::NamedRows;
    // Skipped rows are reported even when a failure follows. Only the first NamedRows are named;
    // skippedCount counts them all.
    for (const CsvChannelTable::SkippedRow &row :
         import.skipped.first(std::min<qsizetype>(NamedRows, import.skipped.size())))
        report(QStringLiteral("%1: %2; row skipped").arg(name, CsvWording::skippedRowText(row, &Message::inEnglish)));
    // With skippedCount at NamedRows + 5, the last line reads "and 5 more rows skipped".
    if (import.skippedCount > NamedRows)
        report(QStringLiteral("%1: and %2 more rows skipped").arg(name).arg(import.skippedCount - NamedRows));
    switch (import.failure) {
    case Import::Failure::NoFrequencyColumn:
        return fail(ExitStatus::FileFailed,
                    QStringLiteral("%1: no Frequency column in its first line; name the columns there, as export "
                                   "writes them (Location,Name,Frequency,...); nothing was saved")
                        .arg(name));
    case Import::Failure::UnclosedQuote:
        return fail(
            ExitStatus::FileFailed,
            QStringLiteral("%1: line %2: a quoted cell never ends; close it with a second \" (nothing was saved)")
                .arg(name)
                .arg(import.failureLine));
    case Import::Failure::NoUsableRow:
        return fail(ExitStatus::FileFailed,
                    QStringLiteral("%1: no row could be imported; nothing was saved").arg(name));
    case Import::Failure::None: break;
    }
    // Reached only with no failure, when the import holds a state to save.
    return saveDataFile(command.output, *import.state) ? ExitStatus::Success : ExitStatus::FileFailed;
}

int CliRunner::encode(const CliCommand &command)
{
    const std::optional<QByteArray> contents = readInput(command.file);
    if (!contents)
        return ExitStatus::FileFailed;
    const ProgrammingJson::Reading reading = ProgrammingJson::fromJson(*contents);
    if (!reading.state) {
        const QString name = CliInput::nameOf(command.file);
        // A refusal tied to a field names it after the input, "NAME: FIELD"; otherwise the input
        // alone is named.
        const QString where = reading.field.isEmpty() ? name : name + QStringLiteral(": ") + reading.field;
        return fail(ExitStatus::FileFailed,
                    QStringLiteral("%1: %2; nothing was saved").arg(where, JsonWording::refusalText(reading.refusal)));
    }
    // Warnings are reported, but the file is still encoded and saved.
    for (const ProgrammingJson::Warning &warning : reading.warnings)
        report(QStringLiteral("%1: %2").arg(CliInput::nameOf(command.file), JsonWording::warningText(warning)));
    return saveDataFile(command.output, *reading.state) ? ExitStatus::Success : ExitStatus::FileFailed;
}

// The 20 port slots as the window's port dialog shows them, probed: a line each.
int CliRunner::ports()
{
    QString lines;
    for (const PortSlots::Entry &slot : PortSlots::list(m_machine)) {
        const QString state = slot.device.isEmpty() ? QStringLiteral("no serial port")
            : slot.usable
            ? QStringLiteral("can be opened")
            : QStringLiteral("cannot be opened: ") + PortWording::reasonText(slot.problem, &Message::inEnglish);
        const QString adapter = PortWording::adapterText(slot.adapter, &Message::inEnglish);
        // The columns are padded to 6 and 24 characters; a slot without a device shows "-", and
        // the adapter appears in parentheses only when it has wording.
        lines += QStringLiteral("COM%1").arg(slot.number).leftJustified(6)
            + (slot.device.isEmpty() ? QStringLiteral("-") : slot.device).leftJustified(24) + u' ' + state
            + (adapter.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(adapter)) + u'\n';
    }
    // The hint is appended after the table only when PortSlots judges that brltty may hold an
    // adapter on this machine.
    if (PortSlots::brlttyMayHoldAdapter(m_machine.devices(), m_machine.programs()))
        lines += u'\n' + Messages::BrlttyHint.inEnglish() + u'\n';
    return printed(lines);
}

// detect --all: every usable slot in turn, one at a time, with the handshake alone (wake-up,
// identity, end frame), each said on its own line as it is passed over, or with --json all in one
// object at the end. A port another program holds is skipped and named; a port that cannot be
// opened otherwise is skipped with its reason.
int CliRunner::detectAll(const CliCommand &command)
{
    auto where = [](const PortSlots::Entry &slot) {
        return QStringLiteral("COM%1 (%2)").arg(slot.number).arg(slot.device);
    };
    RadioFinder finder(m_ticks);
    // Once set, no more lines are printed and the status is returned after the search ends.
    std::optional<int> stopped; // the status of a search ended early: interrupted, or output lost
    QElapsedTimer slotClock;
    QJsonArray slotObjects;
    QObject::connect(&finder, &RadioFinder::trying, [&](const PortSlots::Entry &slot) {
        m_portName = where(slot);
        slotClock.start();
    });
    QObject::connect(
        &finder, &RadioFinder::passed,
        [&](const PortSlots::Entry &slot, RadioFinder::Outcome outcome, quint8 bandCode) {
            // A skipped slot was never timed, so it reports 0 seconds.
            const bool tried = outcome != RadioFinder::Outcome::Skipped;
            // Every slot's object is collected, with or without --json; it is printed only at the
            // end.
            slotObjects.append(slotOutcome(slot, outcome, bandCode, tried ? slotClock.elapsed() : 0).json());
            // Under --json, print writes nothing and returns true, so only a failed text line
            // stops the search.
            if (!stopped && !print(where(slot) + QStringLiteral(": ") + slotText(slot, outcome, bandCode) + u'\n')) {
                stopped = ExitStatus::FileFailed;
                finder.abort();
            }
        });
    QEventLoop loop;
    RadioFinder::Result result;
    QObject::connect(&finder, &RadioFinder::finished, [&](const RadioFinder::Result &ended) {
        result = ended;
        loop.quit();
    });
    // Stopped by the user: a radio in the handshake is told to leave programming mode.
    const InterruptWatcher interrupts;
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, [&] {
        stopped = ExitStatus::Interrupted;
        finder.abort();
    });
    finder.start(PortSlots::list(m_machine), RadioFinder::Extent::EverySlot);
    if (finder.isRunning())
        loop.exec();
    // An interrupt goes through sessionFailed, so it reads as an interrupted single session does.
    if (stopped == ExitStatus::Interrupted)
        return sessionFailed(CliSession::Result::Interrupted);
    if (stopped)
        return *stopped;
    // The JSON object is printed after the search and even when no radio answered; the NoAnswer
    // status follows it.
    if (command.json
        && !writeOut(printableJson(QJsonDocument(QJsonObject {{"slots", slotObjects}})).toUtf8(),
                     QStringLiteral("the JSON object")))
        return ExitStatus::FileFailed;
    if (!result.found)
        return fail(ExitStatus::NoAnswer, QStringLiteral("no QV-540 answered on any port slot"));
    return ExitStatus::Success;
}

// What detect --all says of a slot passed over.
QString CliRunner::slotText(const PortSlots::Entry &slot, RadioFinder::Outcome outcome, quint8 bandCode)
{
    switch (outcome) {
    case RadioFinder::Outcome::Skipped:
        return QStringLiteral("skipped: ") + PortWording::reasonText(slot.problem, &Message::inEnglish);
    case RadioFinder::Outcome::PortLost: return QStringLiteral("the port went away");
    case RadioFinder::Outcome::Silent: return QStringLiteral("no QV-540 answered");
    case RadioFinder::Outcome::Answered: break;
    }
    // A code the band list does not know gives -1 and the text "unknown".
    const int band = ProtocolEngine::bandOfIdentityCode(bandCode);
    return QStringLiteral("QV-540 (%1), band %2")
        .arg(QLatin1StringView(ProtocolEngine::ModelIdentifier),
             band >= 0 ? Bands::items().at(band) : QStringLiteral("unknown"));
}

SessionOutcome CliRunner::slotOutcome(const PortSlots::Entry &slot, RadioFinder::Outcome outcome, quint8 bandCode,
                                      qint64 milliseconds)
{
    using Result = SessionOutcome::Result;
    SessionOutcome said;
    said.port = QStringLiteral("COM%1").arg(slot.number);
    said.device = slot.device;
    said.adapter = slot.adapter;
    // 2500 ms gives 2.5 seconds.
    said.seconds = milliseconds / 1000.0;
    switch (outcome) {
    case RadioFinder::Outcome::Skipped:
        // A port in use gives PortBusy and a slot without a device gives NotThere; any other skip
        // reason leaves the result empty.
        said.result = slot.problem.kind == PortSlots::Problem::Kind::InUse ? std::optional(Result::PortBusy)
            : slot.problem.kind == PortSlots::Problem::Kind::NoDevice      ? std::optional(Result::NotThere)
                                                                           : std::nullopt;
        break;
    case RadioFinder::Outcome::PortLost: said.result = Result::CutOff; break;
    case RadioFinder::Outcome::Silent: said.result = Result::NoAnswer; break;
    case RadioFinder::Outcome::Answered:
        said.result = Result::Ok;
        said.model = QLatin1StringView(ProtocolEngine::ModelIdentifier);
        said.band = ProtocolEngine::bandOfIdentityCode(bandCode);
        break;
    }
    return said;
}

int CliRunner::detect(const CliCommand &command)
{
    CliSession session(m_ticks);
    if (const int opened = openPort(session, command.port); opened != ExitStatus::Success)
        return opened;
    quint8 bandCode = 0;
    const auto result = session.detect(&bandCode);
    noteSession(session);
    if (result != CliSession::Result::Done)
        return sessionFailed(result);
    const int band = ProtocolEngine::bandOfIdentityCode(bandCode);
    // The code as two uppercase hex digits: 0x0a gives "0A".
    const QString code = QStringLiteral("%1").arg(bandCode, 2, 16, QLatin1Char('0')).toUpper();
    const QString bandName = band >= 0 ? Bands::items().at(band) : QStringLiteral("unknown band code 0x") + code;
    return printed(QStringLiteral("Model: QV-540 (%1)\nBand: %2\n")
                       .arg(QLatin1StringView(ProtocolEngine::ModelIdentifier), bandName),
                   QStringLiteral("the radio on %1 answered").arg(m_portName));
}

std::optional<EditorState> CliRunner::loadDataFile(const QString &path)
{
    const std::optional<RadioImage> image = loadDataImage(path);
    // Converts only an image that loaded; every failure was reported by loadDataImage.
    return image ? std::optional(CliImages::stateOf(*image)) : std::nullopt;
}

std::optional<RadioImage> CliRunner::loadDataImage(const QString &path)
{
    if (!readable(path))
        return std::nullopt;
    QFile input;
    // When the open fails, a CannotOpen result is built from the QFile's own error text, so both
    // ways of failing are reported alike.
    const DataFile::ReadResult file = CliInput::open(path, input, m_err)
        ? DataFile::read(input)
        : DataFile::ReadResult {DataFile::ReadStatus::CannotOpen, {}, input.errorString()};
    const QString name = CliInput::nameOf(path);
    switch (file.status) {
    case DataFile::ReadStatus::Ok: return file.image;
    case DataFile::ReadStatus::CannotOpen:
        fail(ExitStatus::FileFailed, QStringLiteral("%1: cannot read the file (%2)").arg(name, file.error));
        return std::nullopt;
    case DataFile::ReadStatus::NotDataFile:
        fail(ExitStatus::FileFailed,
             QStringLiteral("%1: not a data file (it must start with \"%2\" and hold a whole image); "
                            "name a .DAT file saved by qv540 or qv540-cli")
                 .arg(name, QLatin1StringView(DataFile::Signature)));
        return std::nullopt;
    case DataFile::ReadStatus::TooShort:
        fail(ExitStatus::FileFailed,
             QStringLiteral("%1: too short for a data file (%2 bytes; a data file holds %3); "
                            "it may have been cut off")
                 .arg(name)
                 .arg(file.size)
                 .arg(DataFile::FileSize));
        return std::nullopt;
    }
    // Reached only for a status not listed above.
    return std::nullopt;
}

int CliRunner::openPort(CliSession &session, const QString &port)
{
    const QString device = portDevice(port, m_machine);
    // A resolved slot reads "COM2 (/dev/ttyUSB1)", while a device name or an unbound slot reads as
    // given.
    m_portName = device.isEmpty() || device == port ? port : QStringLiteral("%1 (%2)").arg(port, device);
    // Set before the open, so even a port that fails has its names in the JSON object that
    // reported prints for RadioFailed.
    m_outcome.port = port;
    m_outcome.device = device;
    m_outcome.adapter = adapterOf(device);
    if (device.isEmpty()) {
        return fail(ExitStatus::NotThere,
                    QStringLiteral("%1: no serial port is bound to this slot; name the device itself, "
                                   "such as /dev/ttyUSB0")
                        .arg(port));
    }
    QString error;
    if (session.open(device, &error)) {
        // The progress handler is installed only once the port is open.
        session.setProgressHandler([this](int value, int maximum) { m_progress.show(value, maximum); });
        return ExitStatus::Success;
    }
    // A name that is no slot's and found nowhere: where it was looked for.
    if (const QStringList places = device == port ? portPlaces(port) : QStringList(); !places.isEmpty()
        && std::none_of(places.begin(), places.end(), [](const QString &place) { return QFileInfo::exists(place); })) {
        const QString missing = places.size() == 1
            ? QStringLiteral("%1 does not exist").arg(places.first())
            : QStringLiteral("neither %1 nor %2 exists").arg(places.at(0), places.at(1));
        return fail(ExitStatus::NotThere,
                    QStringLiteral("%1: no such port: it is no port slot (COM1 to COM%2), and %3; name the device, "
                                   "such as /dev/ttyUSB0, or a slot that qv540-cli ports lists")
                        .arg(port)
                        .arg(PortSlots::Count)
                        .arg(missing));
    }
    // Why, as the port dialog says it: another program holding the port is told apart from an
    // account that may not use it; anything else may be a wrong name or a cable not plugged in.
    using Kind = PortSlots::Problem::Kind;
    // The port is probed again after the failure to tell why it failed.
    const PortSlots::Problem problem = PortSlots::probeDevice(device);
    // A probe that finds nothing wrong leaves the session's own error text as the reason.
    const QString why = problem.isNone() ? error : PortWording::reasonText(problem, &Message::inEnglish);
    // Busy and no-permission already say what is wrong, so only the other cases get the cable
    // hint.
    const bool known = problem.kind == Kind::InUse || problem.kind == Kind::NoPermission;
    // A device that is not there (a cable not plugged in) is told apart from one that fails.
    const int status = problem.kind == Kind::InUse ? ExitStatus::PortBusy
        : problem.kind == Kind::NoPermission       ? ExitStatus::RadioFailed
        : QFileInfo::exists(device)                ? ExitStatus::RadioFailed
                                                   : ExitStatus::NotThere;
    return fail(
        status,
        QStringLiteral("%1: cannot open the port: %2%3")
            .arg(m_portName, why,
                 known ? QString() : QStringLiteral(" (check the device name and that the cable is plugged in)")));
}

std::optional<PortSlots::Adapter> CliRunner::adapterOf(const QString &device) const
{
    if (device.isEmpty())
        return std::nullopt;
    // Both sides are put in canonical form, so another name for the same device still finds its
    // adapter.
    const QString canonical = PortSlots::canonicalDevice(device);
    for (const PortSlots::Device &known : m_machine.devices())
        if (PortSlots::canonicalDevice(known.path) == canonical)
            return known.adapter;
    return std::nullopt;
}

void CliRunner::noteSession(CliSession &session, const RadioImage *read)
{
    // Model and band are recorded only once the radio has identified itself.
    if (session.identified()) {
        m_outcome.model = QLatin1StringView(ProtocolEngine::ModelIdentifier);
        m_outcome.band = session.radioBand();
    }
    m_outcome.blocksDone = session.blocksDone();
    m_outcome.blocksTotal = session.blocksTotal();
    if (read) {
        m_outcome.sha256 = QCryptographicHash::hash(read->bytes(), QCryptographicHash::Sha256);
        // The radio addresses are turned into offsets in the image by subtracting its first
        // address.
        m_outcome.powerTuning = std::array {read->byte(PowerTuningAddresses[0] - RadioImage::FirstAddress),
                                            read->byte(PowerTuningAddresses[1] - RadioImage::FirstAddress)};
    }
}

int CliRunner::sessionFailed(CliSession::Result result, bool write, bool blocksWritten)
{
    m_progress.finish();
    // A write cut off after a block leaves the radio with some blocks new and the rest old.
    const QString partial = blocksWritten ? u' ' + Messages::WriteMayBePartial.inEnglish() : QString();
    // An interrupted write ends with a full stop and any partial warning; an interrupted read says
    // that nothing was saved.
    if (result == CliSession::Result::Interrupted)
        return fail(ExitStatus::Interrupted,
                    QStringLiteral("%1: interrupted; the radio was told to leave programming mode%2")
                        .arg(m_portName, write ? u'.' + partial : QStringLiteral(" and nothing was saved")));
    if (result == CliSession::Result::PortLost)
        return fail(ExitStatus::CutOff,
                    QStringLiteral("%1: the port went away during the session: the cable was pulled out, or its "
                                   "adapter stopped working; plug the cable in and try again.%2")
                        .arg(m_portName, partial));
    // CutOff gives CutOff, and every other result reaching here gives NoAnswer; all share the
    // wording about a radio that did not answer.
    return fail(result == CliSession::Result::CutOff ? ExitStatus::CutOff : ExitStatus::NoAnswer,
                QStringLiteral("%1: the radio did not answer, or answered wrongly; check that it is "
                               "switched on, that the cable sits firmly in it and in %1, and try again.%2")
                    .arg(m_portName, partial));
}

// A folder or a socket is no input; a pipe, a FIFO, a device or standard input is read as a file
// is (so that `encode <(jq ...)` works), never beyond the bound of inputs.
bool CliRunner::readable(const QString &path)
{
    // "-" is refused only when the program started with standard input closed. report is used
    // because callers return FileFailed themselves.
    if (path == u"-") {
        if (CliInput::standardInputClosed())
            report(QStringLiteral("standard input: it is closed; name the file, or give it with < FILE or a pipe"));
        return !CliInput::standardInputClosed();
    }
    const InputFile::Kind kind = InputFile::kindOf(path);
    // A missing path passes here; opening it later reports why it cannot be read.
    if (kind != InputFile::Kind::Folder && kind != InputFile::Kind::Other)
        return true;
    fail(ExitStatus::FileFailed,
         QStringLiteral("%1: not a file but %2; name a file, a pipe or a device")
             .arg(CliInput::nameOf(path), kind == InputFile::Kind::Folder ? "a folder" : "a socket or block device"));
    return false;
}

std::optional<QByteArray> CliRunner::readInput(const QString &path)
{
    if (!readable(path))
        return std::nullopt;
    QFile input;
    const InputFile::Contents contents = CliInput::open(path, input, m_err)
        ? InputFile::read(input)
        : InputFile::Contents {InputFile::Contents::Status::CannotRead, {}, input.errorString()};
    const QString name = CliInput::nameOf(path);
    switch (contents.status) {
    case InputFile::Contents::Status::Ok: return contents.bytes;
    case InputFile::Contents::Status::TooLarge:
        // The message is a template that takes the input's name.
        fail(ExitStatus::FileFailed, Messages::InputTooLarge.inEnglish().arg(name));
        break;
    case InputFile::Contents::Status::CannotRead:
        fail(ExitStatus::FileFailed, QStringLiteral("%1: cannot read the file (%2)").arg(name, contents.error));
        break;
    }
    return std::nullopt;
}

bool CliRunner::savable(const QString &path)
{
    // Standard output needs no check here; writeOut reports its failures.
    if (path == u"-")
        return true;
    const QString reason = unsavableReason(path);
    if (!reason.isEmpty())
        report(QStringLiteral("%1: %2").arg(CliInput::nameOf(path), reason));
    return reason.isEmpty();
}

bool CliRunner::saveBytes(const QString &path, const QByteArray &bytes, const QString &what, const QString &done)
{
    if (path == u"-") // standard output
        return writeOut(bytes, QStringLiteral("the ") + what, done);
    // Checked again here because the callers of saveBytes do not all call savable first.
    if (!savable(path))
        return false;
    // A device or a FIFO is written into: replaced, it would be a regular file in its place.
    const InputFile::Kind kind = InputFile::kindOf(path);
    // A FIFO or device has its bytes written into it; any other path is written as a whole file by
    // WholeFile::write.
    const Written written = kind == InputFile::Kind::Pipe || kind == InputFile::Kind::Device
        ? WholeFile::writeInto(path, bytes)
        : WholeFile::write(path, bytes);
    if (!written)
        fail(ExitStatus::FileFailed,
             QStringLiteral("%1: cannot save the %2 (%3)")
                 .arg(CliInput::nameOf(path), what, FileWording::reasonText(*written.failure, &Message::inEnglish)));
    return bool(written);
}

bool CliRunner::saveDataFile(const QString &path, const EditorState &state)
{
    return saveBytes(path, DataFile::contentsOf(CliImages::writtenOf(state)), QStringLiteral("data file"));
}

bool CliRunner::writeOut(const QByteArray &bytes, const QString &what, const QString &done)
{
    // Every byte: a NUL in the text must not end what is printed.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out) == size_t(bytes.size())
        && std::fflush(m_out) == 0)
        return true;
    const QString reason = systemError();
    // The error flag is cleared after errno has been read, so a later write is tried afresh.
    std::clearerr(m_out);
    report(QStringLiteral("standard output: cannot write %1 (%2)%3")
               .arg(what, reason, done.isEmpty() ? QString() : QStringLiteral("; ") + done));
    return false;
}

int CliRunner::reported(const CliCommand &command, int status)
{
    // A port that failed for a reason outside the vocabulary still gets its object, without a result.
    const std::optional<SessionOutcome::Result> result = resultOf(status);
    // Without --json the status passes through unchanged. With it, no object is printed for a
    // status outside the vocabulary, except RadioFailed once a port has been recorded.
    if (!command.json || (!result && (status != ExitStatus::RadioFailed || m_outcome.port.isEmpty())))
        return status;
    m_outcome.result = result;
    m_outcome.seconds = m_clock.elapsed() / 1000.0;
    const bool printed =
        writeOut(printableJson(QJsonDocument(m_outcome.json())).toUtf8(), QStringLiteral("the JSON object"));
    // A JSON object that cannot be printed turns Success into FileFailed; a status that already
    // failed is kept.
    return printed || status != ExitStatus::Success ? status : ExitStatus::FileFailed;
}

bool CliRunner::print(const QString &text, const QString &done)
{
    if (!m_textOut) // --json: the object takes the place of the text
        return true;
    return writeOut(text.toUtf8(), QStringLiteral("what the command prints"), done);
}

int CliRunner::printed(const QString &text, const QString &done)
{
    return print(text, done) ? ExitStatus::Success : ExitStatus::FileFailed;
}

void CliRunner::report(const QString &message)
{
    // A file or port name may hold any character but NUL and /: its controls are written as
    // diff writes those of texts, so that no error line acts on the terminal.
    const QByteArray line = "qv540-cli: " + escapedText(message, Escapes::Controls).toUtf8() + '\n';
    // Each line is flushed at once so that it shows up in order with the progress bar on err.
    std::fwrite(line.constData(), 1, size_t(line.size()), m_err);
    std::fflush(m_err);
}

int CliRunner::fail(int status, const QString &message)
{
    // Reports the message and hands back the status, so callers can return fail(...) in one step.
    report(message);
    return status;
}
