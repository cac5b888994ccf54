// qv540-cli's outputs and inputs that are no regular files: devices and FIFOs named by -o, a
// standard output that fails, standard input from a terminal or closed, and what reaches a
// terminal of names and texts holding control characters. QV540_CLI is the tool's path; the
// commands that need a radio run against the emulator.

#include "common/files.h"
#include "common/radioemulator.h"
#include "image/codec.h"
#include "link/sessiondriver.h"
#include "storage/datafile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct CliRun
{
    int status = -1; // -1: crashed or did not end
    QByteArray out;
    QByteArray err;
};

// Runs the tool. stdoutFile, unless empty, is what its standard output is; childSetup runs in
// the child before the tool starts.
CliRun runCli(const QStringList &arguments, const QString &stdoutFile = {}, std::function<void()> childSetup = {})
{
    QProcess process;
    if (!stdoutFile.isEmpty())
        process.setStandardOutputFile(stdoutFile);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(QV540_CLI), arguments);
    process.closeWriteChannel();
    CliRun run;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// A programming whose first embedded text holds controls a terminal may act on: ESC, DEL and
// U+009B, the one-character control sequence introducer of C1.
EditorState stateWithControls()
{
    EditorState state;
    state.embeddedTexts[0] = QStringLiteral("A\x1B[2J\x7F") + QChar(0x9B) + QStringLiteral("31mB");
    return state;
}

mode_t modeOf(const QString &path)
{
    struct stat status
    {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

} // namespace

class TestCliStreams : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString &name) const { return m_dir->filePath(name); }

    // The files the commands read: a.DAT, b.DAT (which differs), list.csv and a.json.
    void writeInputs()
    {
        EditorState b;
        b.squelch = 7;
        QVERIFY(DataFile::write(path("a.DAT"), encodeImage(EditorState())));
        QVERIFY(DataFile::write(path("b.DAT"), encodeImage(b)));
        QVERIFY(writeFileBytes(path("list.csv"), "Location,Frequency\n1,436.125\n"));
        QVERIFY(writeFileBytes(path("a.json"), R"({"channels": [{"channel": 1, "rx": "436.125"}]})"));
    }

    // The arguments with "@NAME" as the file NAME of the test's folder and "@port" as the device.
    QStringList arguments(const QStringList &pattern, const QString &device = {}) const
    {
        QStringList result;
        for (const QString &argument : pattern)
            result << (argument == "@port" ? device : argument.startsWith('@') ? path(argument.mid(1)) : argument);
        return result;
    }

private slots:
    void initTestCase() { qputenv(SessionDriver::TestTickVariable, "50"); }
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("XDG_DATA_HOME", QFile::encodeName(path("data"))); // where read keeps its backups
    }

    void devicesAndFifosAreWrittenInto_data();
    void devicesAndFifosAreWrittenInto();
    void outputsThatAreNoFileAreRefused_data();
    void outputsThatAreNoFileAreRefused();
    void failedStandardOutput_data();
    void failedStandardOutput();
    void oneEndOfFileEndsTerminalInput_data();
    void oneEndOfFileEndsTerminalInput();
    void closedStandardInput_data();
    void closedStandardInput();
    void jsonEscapesTerminalControls();
    void errorLinesEscapeFileNames_data();
    void errorLinesEscapeFileNames();
};

// A character device or a FIFO named as an output is written into, as the shell's > does, and
// stays what it is: never a regular file put in its place.
void TestCliStreams::devicesAndFifosAreWrittenInto_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments"); // "@out" is the device or FIFO
    QTest::addColumn<int>("size");              // the bytes written into it
    QTest::addColumn<bool>("fifo");             // else a private /dev/null
    for (const bool fifo : {false, true}) {
        const char *kind = fifo ? "FIFO" : "device";
        QTest::addRow("import -o %s", kind) << QStringList {"import", "@list.csv", "-o", "@out"} << 853 << fifo;
        QTest::addRow("export -o %s", kind) << QStringList {"export", "@a.DAT", "-o", "@out"} << -1 << fifo;
        QTest::addRow("encode -o %s", kind) << QStringList {"encode", "@a.json", "-o", "@out"} << 853 << fifo;
        QTest::addRow("read -o %s", kind) << QStringList {"read", "--port", "@port", "-o", "@out"} << 853 << fifo;
        QTest::addRow("read --raw %s", kind) << QStringList {"read", "--port", "@port", "-o", "@r.DAT", "--raw", "@out"}
                                             << 1024 << fifo;
    }
    // clang-format on
}

void TestCliStreams::devicesAndFifosAreWrittenInto()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, size);
    QFETCH(bool, fifo);
    writeInputs();
    const QByteArray out = QFile::encodeName(path("out"));
    if (fifo) {
        QVERIFY(::mkfifo(out.constData(), 0600) == 0);
    } else if (::mknod(out.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        QSKIP("mknod is not permitted here (the test needs root)");
    }
    // What reads the FIFO, as a pipeline's next program would.
    QProcess reader;
    if (fifo) {
        // Opened by the shell: QProcess would open an input file itself, waiting for a writer.
        reader.start("sh", {"-c", "exec cat < \"$0\"", path("out")});
        QVERIFY(reader.waitForStarted());
    }
    Radio radio;
    if (arguments.contains("@port"))
        QVERIFY(radio.start({"--unpaced"}));

    const CliRun run = runCli(this->arguments(arguments, radio.device()));
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), run.err.constData());
    QVERIFY(fifo ? S_ISFIFO(modeOf(path("out"))) : S_ISCHR(modeOf(path("out"))));
    if (fifo) {
        QVERIFY(reader.waitForFinished(5000));
        const QByteArray received = reader.readAllStandardOutput();
        QCOMPARE(received.size(), size < 0 ? runCli({"export", path("a.DAT"), "-o", "-"}).out.size() : size);
    }
}

// A folder, a socket or a block device is no place for an output: refused with status 3 and one
// line naming it, for read before the port is opened (the port here exists nowhere).
void TestCliStreams::outputsThatAreNoFileAreRefused_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("says");
    const QStringList kinds {"folder", "socket", "block"};
    for (const QString &kind : kinds) {
        const QString says = kind == "folder" ? "is a folder" : "is a socket or a block device";
        QTest::addRow("export to a %s", qPrintable(kind)) << QStringList {"export", "@a.DAT", "-o", "@" + kind} << kind << says;
        QTest::addRow("import to a %s", qPrintable(kind)) << QStringList {"import", "@list.csv", "-o", "@" + kind} << kind << says;
        QTest::addRow("read to a %s", qPrintable(kind)) << QStringList {"read", "--port", "/dev/qv540-missing", "-o", "@" + kind} << kind << says;
        QTest::addRow("read --raw to a %s", qPrintable(kind))
            << QStringList {"read", "--port", "/dev/qv540-missing", "-o", "@r.DAT", "--raw", "@" + kind} << kind << says;
    }
    // clang-format on
}

void TestCliStreams::outputsThatAreNoFileAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, target);
    QFETCH(QString, says);
    writeInputs();
    const QByteArray name = QFile::encodeName(path(target));
    int socket = -1;
    if (target == "folder") {
        QVERIFY(QDir(m_dir->path()).mkdir(target));
    } else if (target == "socket") {
        socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.constData(), sizeof(address.sun_path) - 1);
        QVERIFY(socket >= 0 && ::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0);
    } else if (::mknod(name.constData(), S_IFBLK | 0600, makedev(7, 200)) != 0) {
        QSKIP("mknod is not permitted here (the test needs root)");
    }
    const mode_t before = modeOf(path(target));

    const CliRun run = runCli(this->arguments(arguments));
    QCOMPARE(run.status, 3);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.count('\n') == 1 && err.startsWith("qv540-cli: " + path(target) + ": " + says), run.err.constData());
    QCOMPARE(modeOf(path(target)), before);
    QVERIFY(!QFileInfo::exists(path("r.DAT")));
    if (socket >= 0)
        ::close(socket);
}

// A standard output that cannot be written (a full disk, here /dev/full) is status 3 and a line
// saying so, for every command that prints; where the radio had been read, the line says that
// too.
void TestCliStreams::failedStandardOutput_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    const QString cannot = "qv540-cli: standard output: cannot write";
    QTest::newRow("--help") << QStringList {"--help"} << cannot;
    QTest::newRow("--version") << QStringList {"--version"} << cannot;
    QTest::newRow("help dump") << QStringList {"help", "dump"} << cannot;
    QTest::newRow("dump") << QStringList {"dump", "@a.DAT"} << cannot;
    QTest::newRow("dump --json") << QStringList {"dump", "--json", "@a.DAT"} << cannot;
    QTest::newRow("diff") << QStringList {"diff", "@a.DAT", "@b.DAT"} << cannot;
    QTest::newRow("diff --json") << QStringList {"diff", "@a.DAT", "@b.DAT", "--json"} << cannot;
    QTest::newRow("ports") << QStringList {"ports"} << cannot;
    QTest::newRow("export -o -") << QStringList {"export", "@a.DAT", "-o", "-"} << cannot + " the CSV file";
    QTest::newRow("import -o -") << QStringList {"import", "@list.csv", "-o", "-"} << cannot + " the data file";
    QTest::newRow("encode -o -") << QStringList {"encode", "@a.json", "-o", "-"} << cannot + " the data file";
    QTest::newRow("verify") << QStringList {"verify", "--port", "@port", "@a.DAT"} << "the radio was read and compared, and nothing was written to it";
    QTest::newRow("diff --port") << QStringList {"diff", "--port", "@port", "@b.DAT"} << "the radio was read, and nothing was written to it";
    QTest::newRow("detect") << QStringList {"detect", "--port", "@port"} << "answered";
    QTest::newRow("read -o -") << QStringList {"read", "--port", "@port", "-o", "-"} << "the radio was read whole, but its programming was not saved";
    // clang-format on
}

void TestCliStreams::failedStandardOutput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    writeInputs();
    Radio radio;
    if (arguments.contains("@port"))
        QVERIFY(radio.start({"--unpaced"}));
    const CliRun run = runCli(this->arguments(arguments, radio.device()), "/dev/full");
    QCOMPARE(run.status, 3);
    QVERIFY2(run.err.startsWith("qv540-cli: standard output: cannot write") && run.err.contains(says.toUtf8()),
             run.err.constData());
}

// From a terminal, the first end of file (Ctrl+D at a line's start) ends what is read.
void TestCliStreams::oneEndOfFileEndsTerminalInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("typed");
    QTest::newRow("import -") << QStringList {"import", "-", "-o", "@out.DAT"}
                              << QByteArray("Location,Frequency\n1,436.125\n");
    QTest::newRow("encode -") << QStringList {"encode", "-", "-o", "@out.DAT"}
                              << QByteArray(R"({"channels": [{"channel": 1, "rx": "436.125"}]})"
                                            "\n");
}

void TestCliStreams::oneEndOfFileEndsTerminalInput()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, typed);
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    QVERIFY(terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0);
    const int side = ::open(::ptsname(terminal), O_RDWR | O_NOCTTY);
    QVERIFY(side >= 0);
    QProcess process;
    process.setChildProcessModifier([side] { ::dup2(side, STDIN_FILENO); });
    process.start(QStringLiteral(QV540_CLI), this->arguments(arguments));
    QVERIFY(process.waitForStarted());
    ::close(side);

    const QByteArray endOfFile(1, '\x04');
    QCOMPARE(::write(terminal, typed.constData(), size_t(typed.size())), ssize_t(typed.size()));
    QCOMPARE(::write(terminal, endOfFile.constData(), 1), ssize_t(1));
    const bool ended = process.waitForFinished(5000);
    if (!ended) { // a second Ctrl+D lets it end
        QCOMPARE(::write(terminal, endOfFile.constData(), 1), ssize_t(1));
        process.waitForFinished(5000);
    }
    ::close(terminal);
    QVERIFY2(ended, "one Ctrl+D did not end the input");
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(DataFile::read(path("out.DAT")).status, DataFile::ReadStatus::Ok);
}

// A standard input the tool was started without (the shell's <&-) is named as such, not by the
// error of whatever took its number.
void TestCliStreams::closedStandardInput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("import -") << QStringList {"import", "-", "-o", "@out.DAT"};
    QTest::newRow("encode -") << QStringList {"encode", "-", "-o", "@out.DAT"};
    QTest::newRow("dump -") << QStringList {"dump", "-"};
    QTest::newRow("diff a -") << QStringList {"diff", "@a.DAT", "-"};
}

void TestCliStreams::closedStandardInput()
{
    QFETCH(QStringList, arguments);
    writeInputs();
    const CliRun run = runCli(this->arguments(arguments), {}, [] { ::close(STDIN_FILENO); });
    QCOMPARE(run.status, 3);
    QCOMPARE(run.err, "qv540-cli: standard input: it is closed; name the file, or give it with < FILE or a pipe\n");
    QVERIFY(!QFileInfo::exists(path("out.DAT")));
}

// JSON escapes DEL and the C1 controls too (Qt's writer only those below U+0020), and still
// means the same texts.
void TestCliStreams::jsonEscapesTerminalControls()
{
    const EditorState state = stateWithControls();
    QVERIFY(DataFile::write(path("controls.DAT"), encodeImage(state)));
    QVERIFY(DataFile::write(path("plain.DAT"), encodeImage(EditorState())));
    const CliRun dump = runCli({"dump", "--json", path("controls.DAT")});
    const CliRun diff = runCli({"diff", path("plain.DAT"), path("controls.DAT"), "--json"});
    QCOMPARE(dump.status, 0);
    QCOMPARE(diff.status, 5);
    for (const CliRun &run : {dump, diff}) {
        for (const char control : {'\x1B', '\x7F'})
            QVERIFY2(!run.out.contains(control), run.out.constData());
        QVERIFY2(!run.out.contains("\xC2\x9B"), run.out.constData()); // U+009B in UTF-8
        QVERIFY2(run.out.contains(R"(A\u001b[2J\u007f\u009b31mB)"), run.out.constData());
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(dump.out, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(document["embeddedTexts"][0].toString(), state.embeddedTexts[0]);
    QVERIFY(QJsonDocument::fromJson(diff.out, &error).isArray());
}

// A control character in a file name reaches no terminal: error lines write it as "\x1B".
void TestCliStreams::errorLinesEscapeFileNames_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("says");
    const QString name = QStringLiteral("a\x1B[31mb");
    QTest::newRow("a file that is not there") << QStringList {"dump", "@" + name} << "a\\x1B[31mb: cannot read";
    QTest::newRow("a folder as input") << QStringList {"dump", "@folder\x1B[2J"} << "folder\\x1B[2J: not a file";
    QTest::newRow("a folder as output") << QStringList {"export", "@a.DAT", "-o", "@folder\x1B[2J"}
                                        << "folder\\x1B[2J: is a folder";
    QTest::newRow("a folder that is not there")
        << QStringList {"import", "@list.csv", "-o", "@" + name + "/x.DAT"} << "a\\x1B[31mb does not exist";
}

void TestCliStreams::errorLinesEscapeFileNames()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, says);
    writeInputs();
    QVERIFY(QDir(m_dir->path()).mkdir("folder\x1B[2J"));
    const CliRun run = runCli(this->arguments(arguments));
    QCOMPARE(run.status, 3);
    QVERIFY2(!run.err.contains('\x1B') && run.err.contains(says.toUtf8()), run.err.constData());
}

QTEST_GUILESS_MAIN(TestCliStreams)
#include "tst_clistreams.moc"
