// qv540-radio-sim: a QV-540 radio on a pseudo-terminal, for trying and testing the programming
// tool without a radio. Prints the terminal's device path on the first line of its output.

#include "interruptwatcher.h"
#include "radiosimulator.h"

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
#include <optional>
#include <utility>

namespace {

bool isDataFile(const QString &path)
{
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
    return file.read(RadioSimulator::MemorySize);
}

bool saveMemory(const QString &path, const QByteArray &memory, QString *error)
{
    if (isDataFile(path)) {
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
    return encodeImage(EditorState()).bytes();
}

int intOption(const QCommandLineParser &parser, const QString &name, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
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
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(announcement.text()) < 0 || !out.commit()) {
        *error = out.errorString();
        return false;
    }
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
        "A QV-540 radio on a pseudo-terminal. Prints the terminal's path on the first line.");
    parser.addHelpOption();
    // --version alone, as the other programs take it: -v is no option here either.
    parser.addOptions({
        {"version", "Show the version."},
        {"memory", "Memory from FILE: a data file (.DAT) or 1024 raw bytes.", "FILE"},
        {"save", "Save the memory to FILE (.DAT or raw) after each write and on exit.", "FILE"},
        {"band", "Report band N (0 to 6) whatever the memory holds.", "N"},
        {"band-code", "Report the band code BYTE (such as 0x99).", "BYTE"},
        {"link", "Also make PATH a symbolic link to the terminal.", "PATH"},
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
         "a CH340, when --usb-serial or --usb-path is given).",
         "VID:PID"},
        {"usb-serial", "With --device-list: the adapter's serial number.", "SERIAL"},
        {"usb-path", "With --device-list: the USB port the adapter is plugged into, such as 1-1.2.", "PATH"},
    });
    // A usage error is one line and exit status 2, as with qv540 and qv540-cli.
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "qv540-radio-sim: %s (see qv540-radio-sim --help)\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet("help-all"))
        parser.process(QCoreApplication::arguments()); // the help with the toolkit's options, and exit
    if (parser.isSet("help"))
        parser.showHelp(0);
    if (parser.isSet("version")) {
        std::printf("qv540-radio-sim %s\n", QV540_VERSION);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "qv540-radio-sim: takes no argument %s (see qv540-radio-sim --help)\n",
                     qPrintable(parser.positionalArguments().constFirst()));
        return 2;
    }

    const QString deviceList = parser.value("device-list");
    Announcement announcement;
    if (parser.isSet("device-list")) {
        announcement.serial = parser.value("usb-serial");
        announcement.usbPath = parser.value("usb-path");
        if (parser.isSet("usb-ids")) {
            announcement.usbIds = usbIdsFromText(parser.value("usb-ids"));
            if (!announcement.usbIds) {
                std::fprintf(stderr, "qv540-radio-sim: --usb-ids takes VID:PID in hexadecimal, such as 1a86:7523\n");
                return 2;
            }
        } else if (!announcement.serial.isEmpty() || !announcement.usbPath.isEmpty()) {
            announcement.usbIds = UsbIds(0x1a86, 0x7523);
        }
        for (const char *option : {"device-list", "usb-serial", "usb-path", "link"}) {
            if (!isOneLine(parser.value(option))) {
                std::fprintf(stderr, "qv540-radio-sim: --%s takes no control characters\n", option);
                return 2;
            }
        }
        if (deviceList.isEmpty()) {
            std::fprintf(stderr, "qv540-radio-sim: --device-list needs a folder\n");
            return 2;
        }
    } else {
        for (const char *option : {"usb-ids", "usb-serial", "usb-path"}) {
            if (parser.isSet(option)) {
                std::fprintf(stderr, "qv540-radio-sim: --%s needs --device-list\n", option);
                return 2;
            }
        }
    }

    QByteArray memory = defaultMemory();
    if (parser.isSet("memory")) {
        QString error;
        const auto loaded = loadMemory(parser.value("memory"), &error);
        if (!loaded) {
            std::fprintf(stderr, "qv540-radio-sim: %s: %s\n", qPrintable(parser.value("memory")), qPrintable(error));
            return 1;
        }
        memory = *loaded;
    }

    RadioSimulator radio(memory);
    radio.setPaced(!parser.isSet("unpaced"));
    if (parser.isSet("baud")) {
        const int baud = intOption(parser, "baud", RadioSimulator::DefaultBaud);
        if (baud < 50 || baud > 1'000'000) {
            std::fprintf(stderr, "qv540-radio-sim: --baud takes 50 to 1000000\n");
            return 2;
        }
        radio.setBaud(baud);
    }
    if (parser.isSet("band")) {
        const int band = intOption(parser, "band", 0);
        if (band >= BandCount) {
            std::fprintf(stderr, "qv540-radio-sim: --band takes 0 to %d\n", BandCount - 1);
            return 2;
        }
        radio.setBandCode(Layout::BandCodes[band]);
    }
    if (parser.isSet("band-code"))
        radio.setBandCode(quint8(intOption(parser, "band-code", 0)));
    RadioSimulator::Faults faults;
    faults.silentAfter = intOption(parser, "silent-after", -1);
    faults.strayByte = parser.isSet("stray-byte");
    faults.split = intOption(parser, "split", 0);
    faults.ackForDataAt = parser.isSet("ack-for-data") ? 1 : intOption(parser, "ack-for-data-at", 0);
    faults.wrongAddressAt = parser.isSet("wrong-address") ? 1 : intOption(parser, "wrong-address-at", 0);
    faults.missingByteAt = intOption(parser, "missing-byte", 0);
    faults.extraByteAt = intOption(parser, "extra-byte", 0);
    radio.setFaults(faults);

    QFile log(parser.value("log"));
    if (parser.isSet("log")) {
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
            std::fprintf(stderr, "qv540-radio-sim: cannot write the log %s: %s\n", qPrintable(log.fileName()),
                         qPrintable(log.errorString()));
            return 1;
        }
        radio.setLog(&log);
    }

    QString error;
    if (!radio.open(&error)) {
        std::fprintf(stderr, "qv540-radio-sim: cannot create a pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    const QString link = parser.value("link");
    if (!link.isEmpty()) {
        QFile::remove(link);
        if (!QFile::link(radio.devicePath(), link)) {
            std::fprintf(stderr, "qv540-radio-sim: cannot link %s\n", qPrintable(link));
            return 1;
        }
    }
    // Announced before the path is printed: whoever waits for the path finds the description.
    QString announced;
    if (!deviceList.isEmpty()) {
        // A link named relatively is announced by its full path: the programs run elsewhere.
        announcement.path = link.isEmpty() ? radio.devicePath() : QFileInfo(link).absoluteFilePath();
        announced = QDir(deviceList).filePath(QFileInfo(announcement.path).fileName() + QStringLiteral(".device"));
        QString announceError;
        if (!writeAnnouncement(announced, announcement, &announceError)) {
            std::fprintf(stderr, "qv540-radio-sim: cannot write %s: %s\n", qPrintable(announced),
                         qPrintable(announceError));
            if (!link.isEmpty())
                QFile::remove(link);
            return 1;
        }
    }
    std::printf("%s\n", qPrintable(radio.devicePath()));
    std::fflush(stdout);

    const QString savePath = parser.value("save");
    auto save = [&] {
        QString saveError;
        if (!savePath.isEmpty() && !saveMemory(savePath, radio.memory(), &saveError))
            std::fprintf(stderr, "qv540-radio-sim: cannot save %s: %s\n", qPrintable(savePath), qPrintable(saveError));
    };
    QObject::connect(&radio, &RadioSimulator::sessionEnded, &app, [&save](const RadioSimulator::Session &session) {
        if (session.blocksWritten > 0)
            save();
    });

    // SIGINT and SIGTERM end the event loop, so that the memory is saved on the way out.
    const InterruptWatcher interrupts;
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, &app, &QCoreApplication::quit);
    const int status = app.exec();
    save();
    if (!link.isEmpty())
        QFile::remove(link);
    if (!announced.isEmpty())
        QFile::remove(announced);
    return status;
}
