// qv540-radio-sim: a QV-540 radio on a pseudo-terminal, for trying and testing the programming
// tool without a radio; or several such links, each with a radio or a stream of radios swapped
// on it. Prints each terminal's device path on a line of its own, the first link's first.

#include "interruptwatcher.h"
#include "radiosimulator.h"
#include "radiostream.h"
#include "streamrecord.h"

#include "image/codec.h"
#include "image/layout.h"
#include "storage/datafile.h"
#include "storage/usbids.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

bool isDataFile(const QString &path)
{
    // Any name ending in ".dat", in any case, is read as a data file; every other file as raw
    // bytes.
    return path.endsWith(QLatin1StringView(".dat"), Qt::CaseInsensitive);
}

std::optional<QByteArray> loadMemory(const QString &path, QString *error)
{
    if (isDataFile(path)) {
        const DataFile::ReadResult result = DataFile::read(path);
        if (result.status != DataFile::ReadStatus::Ok) {
            *error = result.error.isEmpty() ? QStringLiteral("not a data file") : result.error;
            return std::nullopt;
        }
        return result.image.bytes();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return std::nullopt;
    }
    // At most MemorySize bytes are read; a shorter file gives fewer bytes, which are returned as
    // they are.
    return file.read(RadioSimulator::MemorySize);
}

bool saveMemory(const QString &path, const QByteArray &memory, QString *error)
{
    if (isDataFile(path)) {
        // Only the first EncodedSize bytes of the memory go into the data file.
        const Written written = DataFile::write(path, RadioImage(memory.left(RadioImage::EncodedSize)));
        if (!written)
            *error = written.failure->kind == FileFailure::Kind::Incomplete ? QStringLiteral("the disk may be full")
                                                                            : written.failure->systemError;
        return bool(written);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(memory) != memory.size()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

QByteArray defaultMemory()
{
    // The memory a radio holds when --memory is not given: a default editor state, encoded.
    return encodeImage(EditorState()).bytes();
}

[[noreturn]] void refuse(const QString &message)
{
    std::fprintf(stderr, "qv540-radio-sim: %s\n", qPrintable(message));
    // Status 2, as for every other usage error.
    std::exit(2);
}

int intOption(const QCommandLineParser &parser, const QString &name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    // Base 0 takes "0x99" as hexadecimal and a leading 0 as octal; a negative number is refused
    // like text.
    const int value = parser.value(name).toInt(&ok, 0);
    if (!ok || value < 0) {
        std::fprintf(stderr, "qv540-radio-sim: --%s needs a number\n", qPrintable(name));
        std::exit(2);
    }
    return value;
}

// A value that fits on one line of a device description.
bool isOneLine(const QString &value)
{
    // A line break is a control character too, so a value holding one is refused before it can add
    // a line to the description.
    return std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// What the emulator says of itself in a device list: the terminal as the programs open it,
// with the adapter it stands for.
struct Announcement
{
    QString path;
    std::optional<UsbIds> usbIds;
    QString serial;
    QString usbPath;

    QByteArray text() const
    {
        // name is the last part of path, such as "ttyS9" for "/tmp/ttyS9".
        QString lines = QStringLiteral("path=%1\nname=%2\n").arg(path, QFileInfo(path).fileName());
        if (usbIds)
            lines += QStringLiteral("usb-ids=%1\n").arg(usbIdsText(*usbIds));
        if (!serial.isEmpty())
            lines += QStringLiteral("serial=%1\n").arg(serial);
        if (!usbPath.isEmpty())
            lines += QStringLiteral("usb-path=%1\n").arg(usbPath);
        return lines.toUtf8();
    }
};

// Writes the description whole, so that a program listing the folder never reads half of it.
bool writeAnnouncement(const QString &file, const Announcement &announcement, QString *error)
{
    // QSaveFile writes a temporary file and puts it in place only on commit.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(announcement.text()) < 0 || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// What the help says beyond the options.
const char StreamHelp[] = R"(
A stream FILE lists the radios put on the cable in turn, a line each: RADIO [OPTION ...], RADIO
a number from 1 to 4095 (a number again is the same radio again, with the memory it had when
taken off). Blank lines are skipped; # starts a comment. Options of a line:
  band=N              report band N (0 to 6) from this appearance on
  silent              answer the first session, then nothing
  cut-off=B           acknowledge B blocks of the first write, then answer nothing
  swap-before-verify  taken off when the first write ends, the next put on at once
A silent or cut-off radio is taken off --fault-time ms after its last reply. Any other is taken
off when, after a whole read, the program polls with a handshake only: the radio answers it and
goes at its end frame. The next radio goes on --swap-time ms later; after the last the line stays
silent. Radio K of link L holds the memory with its power tuning bytes (offsets 371 and 376) set
to K mod 256 and 16 * L + K / 256.

With --save-dir DIR, for link L: DIR/link-L-appearance-A.bin holds the memory as appearance A
puts it on the cable; DIR/link-L-radio-K.bin radio K's after each session that wrote to it, when
it is taken off and on exit; DIR/link-L-events.log a line each event, written at once:
  appearance A radio K presented
  appearance A radio K write started
  appearance A radio K write ended N blocks
  appearance A radio K fell silent
  appearance A radio K taken off

With --links N, --log and --save name link 1's files; link L's have -L before the suffix
(radio.DAT: radio-2.DAT).
)";

// The file of link (from 1) for the file path names: path itself for the first link, with -L
// before the suffix for link L, so that the suffix still says its format.
QString perLink(const QString &path, int link)
{
    // An empty path stays empty, meaning no file, and link 1 keeps the path as given.
    if (path.isEmpty() || link == 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // The suffix is what follows the last dot: "logs/radio.DAT" for link 2 gives
    // "logs/radio-2.DAT", and "radio" with no suffix gives "radio-2".
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    const QString name = base + QStringLiteral("-%1").arg(link) + (suffix.isEmpty() ? QString() : u'.' + suffix);
    return info.dir().filePath(name);
}

// An option given once per link, or not at all; with onceForAll, also once for every link.
QStringList perLinkValues(const QCommandLineParser &parser, const QString &name, int links, bool onceForAll = false)
{
    QStringList values = parser.values(name);
    // One value is repeated for every link when there is one link or onceForAll is set: --usb-ids
    // once with --links 3 gives three copies, while --link once with --links 3 is refused.
    if (values.size() == 1 && (links == 1 || onceForAll))
        return QStringList(links, values.first());
    if (!values.isEmpty() && values.size() != links)
        refuse(QStringLiteral("--%1 is given once for each of the %2 links, or not at all").arg(name).arg(links));
    // An option not given gives an empty list; callers then take an empty value for each link.
    return values;
}

// The faults a single radio plays over the whole run; a stream's radios have theirs in its file.
const char *const WholeRunFaults[] = {"silent-after",     "stray-byte",    "split",
                                      "ack-for-data",     "wrong-address", "ack-for-data-at",
                                      "wrong-address-at", "missing-byte",  "extra-byte"};

// The stream each link plays: none without --stream or --radios.
std::optional<QList<RadioStream::Appearance>> streamOf(const QCommandLineParser &parser)
{
    const bool fromFile = parser.isSet("stream");
    if (!fromFile && !parser.isSet("radios")) {
        // Options that shape a stream are refused when there is none.
        for (const char *option : {"swap-time", "fault-time", "save-dir"})
            if (parser.isSet(option))
                refuse(QStringLiteral("--%1 needs --stream or --radios").arg(QLatin1StringView(option)));
        return std::nullopt;
    }
    if (fromFile && parser.isSet("radios"))
        refuse(QStringLiteral("--stream and --radios exclude each other"));
    // Whole-run faults apply to a single radio, so with a stream they are refused rather than
    // ignored.
    for (const char *option : WholeRunFaults)
        if (parser.isSet(option))
            refuse(QStringLiteral("--%1 is for a single radio; give a stream's radios their faults in its file")
                       .arg(QLatin1StringView(option)));
    if (parser.isSet("save"))
        refuse(QStringLiteral("--save is for a single radio; --save-dir keeps a stream's radios"));
    if (!fromFile) {
        // 0 radios is accepted; the upper bound is RadioStream::MaxRadio.
        const int count = intOption(parser, "radios", 0);
        if (count > RadioStream::MaxRadio)
            refuse(QStringLiteral("--radios takes 0 to %1").arg(RadioStream::MaxRadio));
        return RadioStream::radios(count);
    }
    const QString path = parser.value("stream");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "qv540-radio-sim: %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        // A stream file that cannot be opened ends with status 1, as a file error, not 2.
        std::exit(1);
    }
    QString error;
    // The file is read as UTF-8; a parse failure is a usage error naming the file.
    const auto appearances = RadioStream::parse(QString::fromUtf8(file.readAll()), &error);
    if (!appearances)
        refuse(QStringLiteral("%1: %2").arg(path, error));
    return appearances;
}

// One pseudo-terminal with its radio, and the files made for it, removed when it goes.
struct Link
{
    // Members are destroyed in reverse order, so the record goes before the stream and the stream
    // before the radio, which addStream hands them by reference.
    std::unique_ptr<RadioSimulator> radio;
    std::unique_ptr<QFile> log;
    std::unique_ptr<RadioStream> stream;
    std::unique_ptr<StreamRecord> record;
    QString symlink;
    QString announced;
    QString savePath;

    Link() = default;
    // Copies are forbidden because the destructor removes the link's files, which a copy would
    // remove a second time.
    Link(const Link &) = delete;
    Link &operator=(const Link &) = delete;
    ~Link()
    {
        // Each path is set only once its file was made, so only files this link made are removed.
        if (!symlink.isEmpty())
            QFile::remove(symlink);
        if (!announced.isEmpty())
            QFile::remove(announced);
    }

    void save() const
    {
        QString error;
        // Nothing is saved without --save; a failed save is reported and the run goes on.
        if (!savePath.isEmpty() && !saveMemory(savePath, radio->memory(), &error))
            std::fprintf(stderr, "qv540-radio-sim: cannot save %s: %s\n", qPrintable(savePath), qPrintable(error));
    }
};

// How every link is set up, as the command line says.
struct Setup
{
    int links = 1;
    QByteArray memory;
    bool paced = true;
    int baud = RadioSimulator::DefaultBaud;
    std::optional<quint8> bandCode;
    RadioSimulator::Faults faults;
    QString log;
    QString save;
    QStringList symlinks; // one for each link, or none
    QString deviceList;
    std::vector<Announcement> announcements; // one for each link
    std::optional<QList<RadioStream::Appearance>> stream;
    int swapTime = RadioStream::DefaultSwapTime;
    int faultTime = RadioStream::DefaultFaultTime;
    QString saveDir;
};

RadioSimulator::Faults faultsOf(const QCommandLineParser &parser)
{
    RadioSimulator::Faults faults;
    // -1 when --silent-after is not given; the other counts take 0 then.
    faults.silentAfter = intOption(parser, "silent-after", -1);
    faults.strayByte = parser.isSet("stray-byte");
    faults.split = intOption(parser, "split", 0);
    // --ack-for-data stands for the first request, position 1; without it the -at option gives the
    // position, and 0 when neither is set.
    faults.ackForDataAt = parser.isSet("ack-for-data") ? 1 : intOption(parser, "ack-for-data-at", 0);
    faults.wrongAddressAt = parser.isSet("wrong-address") ? 1 : intOption(parser, "wrong-address-at", 0);
    faults.missingByteAt = intOption(parser, "missing-byte", 0);
    faults.extraByteAt = intOption(parser, "extra-byte", 0);
    return faults;
}

std::optional<quint8> bandCodeOf(const QCommandLineParser &parser)
{
    std::optional<quint8> code;
    if (parser.isSet("band")) {
        // --band goes through the layout's table of band codes; intOption has already refused
        // negative numbers.
        const int band = intOption(parser, "band", 0);
        if (band >= BandCount)
            refuse(QStringLiteral("--band takes 0 to %1").arg(BandCount - 1));
        code = Layout::BandCodes[band];
    }
    // Checked after --band, so when both are given --band-code wins.
    if (parser.isSet("band-code"))
        code = quint8(intOption(parser, "band-code", 0));
    return code;
}

// The adapter each link stands for in the device list.
std::vector<Announcement> announcementsOf(const QCommandLineParser &parser, int links, const QStringList &symlinks)
{
    // A serial and a USB path are given once per link; the USB ids may be given once for all.
    const QStringList serials = perLinkValues(parser, "usb-serial", links);
    const QStringList usbPaths = perLinkValues(parser, "usb-path", links);
    const QStringList usbIds = perLinkValues(parser, "usb-ids", links, true);
    std::vector<Announcement> announcements(links);
    for (int at = 0; at < links; ++at) {
        Announcement &announcement = announcements[at];
        announcement.serial = serials.value(at);
        announcement.usbPath = usbPaths.value(at);
        if (!usbIds.isEmpty()) {
            announcement.usbIds = usbIdsFromText(usbIds.at(at));
            if (!announcement.usbIds)
                refuse(QStringLiteral("--usb-ids takes VID:PID in hexadecimal, such as 1a86:7523"));
        } else if (!announcement.serial.isEmpty() || !announcement.usbPath.isEmpty()) {
            // A serial or USB path without --usb-ids describes a CH340 adapter by its default ids.
            announcement.usbIds = UsbIds(0x1a86, 0x7523);
        }
    }
    // Each value of these options ends up in a one-line field of a description, so control
    // characters are refused in all of them.
    for (const char *option : {"device-list", "usb-serial", "usb-path", "link"}) {
        const QStringList values = parser.values(option);
        if (!std::all_of(values.cbegin(), values.cend(), isOneLine))
            refuse(QStringLiteral("--%1 takes no control characters").arg(QLatin1StringView(option)));
    }
    // The last --device-list value is taken, and an empty one is refused.
    if (parser.value("device-list").isEmpty())
        refuse(QStringLiteral("--device-list needs a folder"));
    // Two links of one name would describe themselves in one file.
    for (const QString &path : symlinks)
        for (const QString &other : symlinks)
            if (&path != &other && QFileInfo(path).fileName() == QFileInfo(other).fileName())
                refuse(QStringLiteral("--device-list needs links of different names"));
    return announcements;
}

QByteArray memoryOf(const QCommandLineParser &parser)
{
    // Without --memory the radio starts from the default memory.
    if (!parser.isSet("memory"))
        return defaultMemory();
    QString error;
    const auto loaded = loadMemory(parser.value("memory"), &error);
    if (!loaded) {
        std::fprintf(stderr, "qv540-radio-sim: %s: %s\n", qPrintable(parser.value("memory")), qPrintable(error));
        std::exit(1);
    }
    return *loaded;
}

// Ends the program on a usage error (status 2) or a file it cannot read (1).
Setup setupOf(const QCommandLineParser &parser)
{
    Setup setup;
    setup.links = intOption(parser, "links", 1);
    // 1 to RadioStream::MaxLinks links; 0 or a negative count is refused.
    if (setup.links < 1 || setup.links > RadioStream::MaxLinks)
        refuse(QStringLiteral("--links takes 1 to %1").arg(RadioStream::MaxLinks));
    setup.stream = streamOf(parser);
    setup.symlinks = perLinkValues(parser, "link", setup.links);
    for (const QString &path : std::as_const(setup.symlinks))
        if (setup.symlinks.count(path) > 1)
            refuse(QStringLiteral("--link %1 is given for two links").arg(path));
    if (parser.isSet("device-list")) {
        setup.deviceList = parser.value("device-list");
        setup.announcements = announcementsOf(parser, setup.links, setup.symlinks);
    } else {
        // USB details describe a device in the list, so without --device-list they are refused.
        for (const char *option : {"usb-ids", "usb-serial", "usb-path"})
            if (parser.isSet(option))
                refuse(QStringLiteral("--%1 needs --device-list").arg(QLatin1StringView(option)));
    }
    setup.paced = !parser.isSet("unpaced");
    setup.baud = intOption(parser, "baud", RadioSimulator::DefaultBaud);
    // The accepted baud rates are 50 to 1,000,000.
    if (setup.baud < 50 || setup.baud > 1'000'000)
        refuse(QStringLiteral("--baud takes 50 to 1000000"));
    setup.bandCode = bandCodeOf(parser);
    setup.faults = faultsOf(parser);
    setup.log = parser.value("log");
    setup.save = parser.value("save");
    setup.swapTime = intOption(parser, "swap-time", RadioStream::DefaultSwapTime);
    setup.faultTime = intOption(parser, "fault-time", RadioStream::DefaultFaultTime);
    setup.saveDir = parser.value("save-dir");
    // Loaded after every other option has been checked; a file that cannot be read ends with
    // status 1.
    setup.memory = memoryOf(parser);
    return setup;
}

// The stream of link `number`, with its record when asked for; false, said on standard error,
// when the record cannot be made.
bool addStream(Link &link, const Setup &setup, int number)
{
    // Every link gets its own stream, with its number, over the same appearances and starting
    // memory.
    link.stream = std::make_unique<RadioStream>(*link.radio, number, *setup.stream, setup.memory);
    link.stream->setSwapTime(setup.swapTime);
    link.stream->setFaultTime(setup.faultTime);
    link.stream->setBandCode(setup.bandCode);
    if (setup.saveDir.isEmpty())
        return true;
    // A record is made only with --save-dir, and it must open before the link is used.
    link.record = std::make_unique<StreamRecord>(*link.stream, setup.saveDir);
    QString error;
    if (!link.record->open(&error)) {
        std::fprintf(stderr, "qv540-radio-sim: %s\n", qPrintable(error));
        return false;
    }
    // Failures after the record opened are only reported; the stream goes on.
    QObject::connect(link.record.get(), &StreamRecord::failed, link.record.get(), [](const QString &message) {
        std::fprintf(stderr, "qv540-radio-sim: %s\n", qPrintable(message));
    });
    return true;
}

// Link `number` (from 1) on a terminal of its own; null, said on standard error, when it cannot be made.
std::unique_ptr<Link> openLink(const Setup &setup, int number)
{
    auto link = std::make_unique<Link>();
    // Each link's radio starts from its own copy of the setup's memory.
    link->radio = std::make_unique<RadioSimulator>(setup.memory);
    RadioSimulator &radio = *link->radio;
    radio.setPaced(setup.paced);
    radio.setBaud(setup.baud);
    radio.setBandCode(setup.bandCode);
    radio.setFaults(setup.faults);
    if (!setup.log.isEmpty()) {
        // Each link logs to its own file, as perLink names it, emptied on open.
        link->log = std::make_unique<QFile>(perLink(setup.log, number));
        if (!link->log->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "qv540-radio-sim: cannot write the log %s: %s\n", qPrintable(link->log->fileName()),
                         qPrintable(link->log->errorString()));
            return nullptr;
        }
        radio.setLog(link->log.get());
    }
    QString error;
    if (!radio.open(&error)) {
        std::fprintf(stderr, "qv540-radio-sim: cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return nullptr;
    }
    if (!setup.symlinks.isEmpty()) {
        const QString &path = setup.symlinks.at(number - 1);
        // Whatever is at the path is removed first, because QFile::link does not replace an
        // existing file.
        QFile::remove(path);
        if (!QFile::link(radio.devicePath(), path)) {
            std::fprintf(stderr, "qv540-radio-sim: cannot link %s\n", qPrintable(path));
            return nullptr;
        }
        // Recorded only once the link exists, so the destructor removes nothing it did not make.
        link->symlink = path;
    }
    // Empty when --save was not given, which makes save do nothing.
    link->savePath = perLink(setup.save, number);
    if (!link->savePath.isEmpty()) {
        QObject::connect(&radio, &RadioSimulator::sessionEnded, &radio,
                         [link = link.get()](const RadioSimulator::Session &session) {
                             // Only a session that wrote at least one block saves; a read leaves
                             // the file as it was.
                             if (session.blocksWritten > 0)
                                 link->save();
                         });
    }
    // A failed stream returns null; the link is then destroyed, removing the symbolic link made
    // above.
    if (setup.stream && !addStream(*link, setup, number))
        return nullptr;
    return link;
}

// Describes the link's terminal in the device list; false, said on standard error, when it cannot.
bool announce(Link &link, Announcement announcement, const QString &folder)
{
    // A link named relatively is announced by its full path: the programs run elsewhere.
    announcement.path = link.symlink.isEmpty() ? link.radio->devicePath() : QFileInfo(link.symlink).absoluteFilePath();
    // The description is named after the announced path's file name with ".device" added, such as
    // "ttyUSB9.device" in the folder.
    const QString file = QDir(folder).filePath(QFileInfo(announcement.path).fileName() + QStringLiteral(".device"));
    QString error;
    if (!writeAnnouncement(file, announcement, &error)) {
        std::fprintf(stderr, "qv540-radio-sim: cannot write %s: %s\n", qPrintable(file), qPrintable(error));
        return false;
    }
    // Kept so that the destructor removes the description when the link goes.
    link.announced = file;
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("qv540-radio-sim");
    QCoreApplication::setApplicationVersion(QStringLiteral(QV540_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "A QV-540 radio on a pseudo-terminal, or a stream of radios swapped on it, on "
        "one or more links. Prints each terminal's path on a line, the first link's first.");
    parser.addHelpOption();
    // --version alone, as the other programs take it: -v is no option here either.
    parser.addOptions({
        {"version", "Show the version."},
        {"memory", "Memory from FILE: a data file (.DAT) or 1024 raw bytes.", "FILE"},
        {"save", "Save the memory to FILE (.DAT or raw) after each write and on exit.", "FILE"},
        {"band", "Report band N (0 to 6) whatever the memory holds.", "N"},
        {"band-code", "Report the band code BYTE (such as 0x99).", "BYTE"},
        {"link", "Also make PATH a symbolic link to the terminal; given once for each link.", "PATH"},
        {"links", "Run N links (1 to 15), each a terminal with its own radio or stream.", "N"},
        {"stream", "Put the radios FILE lists on the line one after another (see below).", "FILE"},
        {"radios", "Put radios 1 to N on the line one after another, once each.", "N"},
        {"swap-time",
         "With a stream: put the next radio on MS ms after one is taken off (default 3000, as a person takes a few "
         "seconds).",
         "MS"},
        {"fault-time", "With a stream: take a silent or cut-off radio off MS ms after its last reply (default 5000).",
         "MS"},
        {"save-dir", "With a stream: keep every radio's memory and the stream's events in DIR (see below).", "DIR"},
        {"unpaced", "Answer at once instead of at the pace of a 9600 baud line."},
        {"baud", "Pace the line at N baud instead of 9600 (1200 makes a read take about 10 s).", "N"},
        {"silent-after", "Answer N frames, then nothing.", "N"},
        {"stray-byte", "Send a stray byte before the identity."},
        {"split", "Send replies in pieces of N bytes.", "N"},
        {"ack-for-data", "Answer the first read request with an acknowledge."},
        {"wrong-address", "Answer the first read request with the next block."},
        {"ack-for-data-at", "Answer the K-th read request with an acknowledge.", "K"},
        {"wrong-address-at", "Answer the K-th read request with the next block.", "K"},
        {"missing-byte", "Send the K-th reply without its last byte.", "K"},
        {"extra-byte", "Send the K-th reply with one byte more.", "K"},
        {"log", "Log each frame in either direction to FILE, one line each.", "FILE"},
        {"device-list",
         "Describe the terminal (by its --link path if given) in DIR/NAME.device while running, "
         "which qv540 and qv540-cli list as a serial device when QV540_TEST_DEVICES names DIR (for tests).",
         "DIR"},
        {"usb-ids",
         "With --device-list: describe a USB adapter with these vendor and product ids (default 1a86:7523, "
         "a CH340, when --usb-serial or --usb-path is given); once, or once for each link.",
         "VID:PID"},
        {"usb-serial", "With --device-list: the adapter's serial number; given once for each link.", "SERIAL"},
        {"usb-path",
         "With --device-list: the USB port the adapter is plugged into, such as 1-1.2; given once for each link.",
         "PATH"},
    });
    // A usage error is one line and exit status 2, as with qv540 and qv540-cli.
    if (!parser.parse(QCoreApplication::arguments())) {
        // parse rather than process, so that a usage error is one line in this program's own
        // format.
        std::fprintf(stderr, "qv540-radio-sim: %s (see qv540-radio-sim --help)\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet("help-all"))
        parser.process(QCoreApplication::arguments()); // the help with the toolkit's options, and exit
    if (parser.isSet("help")) {
        // The stream help is added after the options' help.
        std::printf("%s%s", qPrintable(parser.helpText()), StreamHelp);
        return 0;
    }
    if (parser.isSet("version")) {
        std::printf("qv540-radio-sim %s\n", QV540_VERSION);
        return 0;
    }
    // Any positional argument is a usage error, naming the first one.
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "qv540-radio-sim: takes no argument %s (see qv540-radio-sim --help)\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }

    // setupOf exits on its own for a usage or file error.
    const Setup setup = setupOf(parser);
    std::vector<std::unique_ptr<Link>> links;
    for (int number = 1; number <= setup.links; ++number) {
        // When a link cannot be made the program ends with status 1, and the links already made
        // are destroyed, removing their files.
        links.push_back(openLink(setup, number));
        if (!links.back())
            return 1;
    }
    // Announced before the paths are printed: whoever waits for them finds the descriptions.
    if (!setup.deviceList.isEmpty()) {
        // Descriptions are written in link order; the first failure ends the program with status
        // 1.
        for (int at = 0; at < setup.links; ++at)
            if (!announce(*links[at], setup.announcements[at], setup.deviceList))
                return 1;
    }
    // The first radios are on the cables before anyone can open them.
    for (const auto &link : links)
        if (link->stream)
            link->stream->start();
    // One path per line in link order, so the first line is the first link's terminal.
    for (const auto &link : links)
        std::printf("%s\n", qPrintable(link->radio->devicePath()));
    // Flushed at once, since standard output may be a pipe that a waiting program reads.
    std::fflush(stdout);

    // SIGINT and SIGTERM end the event loop, so that the memory is saved on the way out.
    const InterruptWatcher interrupts;
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, &app, &QCoreApplication::quit);
    // Runs until an interrupt quits the loop.
    const int status = app.exec();
    for (const auto &link : links) {
        // Every link saves its memory on exit, and a stream's record saves its radios.
        link->save();
        if (link->record)
            link->record->saveRadios();
    }
    return status;
}
