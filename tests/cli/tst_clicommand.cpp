// The arguments of qv540-cli: what each verb takes, and what is refused as a usage error.

#include "clicommand.h"
#include "clirunner.h"
#include "link/portslots.h"

#include <QtTest>

using Verb = CliCommand::Verb;

// Runs qv540-cli argument lists through CliCommand::parse and checks the parsed fields or the
// refusal message. It also checks the help texts, and how CliRunner turns a --port name into a
// device and into the places it looks for one.
class TestCliCommand : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot fills a table, and the slot of the same name without _data runs once for
    // each of its rows.
    void accepted_data();
    void accepted();
    void refused_data();
    void refused();
    void fleetTakesEveryCableAndItsOptions();
    void interchangeVerbs_data();
    void interchangeVerbs();
    void verbHelp();
    void helpNamesEveryVerbAndOption();
    void comSlotNamesTheWindowsPortSlot();
    void placesAPortNameIsLookedFor_data();
    void placesAPortNameIsLookedFor();
};

void TestCliCommand::accepted_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments");
    // The expected verb as an int, compared against int(command.verb) in accepted.
    QTest::addColumn<int>("verb");
    // Empty where the row gives no --port, for a verb that talks to no radio or for detect --all.
    QTest::addColumn<QString>("port");
    // The positional file, or for read the value of -o; "-" stays "-" for a standard stream; for
    // help rows it is the verb whose help was asked, or empty for the whole help.
    QTest::addColumn<QString>("file");
    // The path after --raw, empty when none was given.
    QTest::addColumn<QString>("raw");
    // Each letter present makes the matching bool expected true, and each letter absent makes it
    // expected false.
    QTest::addColumn<QString>("flags"); // y yes, c calibration, j json

    // For read the value of -o is kept in command.file, so the file column holds "a.DAT".
    QTest::newRow("read") << QStringList {"read", "--port", "/dev/ttyUSB0", "-o", "a.DAT"} << int(Verb::Read)
                          << "/dev/ttyUSB0" << "a.DAT" << "" << "";
    // Options may come before the verb, and the --name=value form gives the same result as a
    // separate value.
    QTest::newRow("read, raw, options first")
        << QStringList {"--raw", "a.bin", "--output=a.DAT", "--port=/dev/pts/3", "read"} << int(Verb::Read)
        << "/dev/pts/3" << "a.DAT" << "a.bin" << "";
    QTest::newRow("write") << QStringList {"write", "--port", "COM3", "b.DAT"} << int(Verb::Write) << "COM3"
                           << "b.DAT" << "" << "";
    // Flags and --port may follow the file in any order; "yc" expects yes and calibration set and
    // json clear.
    QTest::newRow("write, yes, calibration")
        << QStringList {"write", "b.DAT", "--yes", "--calibration", "--port", "COM3"} << int(Verb::Write)
        << "COM3" << "b.DAT" << "" << "yc";
    QTest::newRow("verify, calibration")
        << QStringList {"verify", "--port", "/dev/ttyS0", "c.DAT", "--calibration"} << int(Verb::Verify)
        << "/dev/ttyS0" << "c.DAT" << "" << "c";
    // Without --port, diff keeps its first file in file and its second in other, as the check on
    // other in accepted expects.
    QTest::newRow("diff of two files") << QStringList {"diff", "a.DAT", "b.DAT"} << int(Verb::Diff) << "" << "a.DAT"
                                       << "" << "";
    // With --port the radio is one side of the diff, so the single file goes to file and other
    // stays empty.
    QTest::newRow("diff of the radio, json, calibration")
        << QStringList {"diff", "--json", "--port", "/dev/pts/2", "f.DAT", "--calibration"} << int(Verb::Diff)
        << "/dev/pts/2" << "f.DAT" << "" << "cj";
    QTest::newRow("dump") << QStringList {"dump", "d.DAT"} << int(Verb::Dump) << "" << "d.DAT" << "" << "";
    QTest::newRow("dump json") << QStringList {"dump", "--json", "d.DAT"} << int(Verb::Dump) << "" << "d.DAT"
                               << "" << "j";
    // Only the first positional word picks the verb, so a later "read" is a file name.
    QTest::newRow("file named like a verb") << QStringList {"dump", "read"} << int(Verb::Dump) << "" << "read"
                                            << "" << "";
    QTest::newRow("help") << QStringList {"--help"} << int(Verb::Help) << "" << "" << "" << "";
    QTest::newRow("help as a command") << QStringList {"help"} << int(Verb::Help) << "" << "" << "" << "";
    // -h beside a verb makes the verb Help and keeps the verb's name in file, so that verb's help
    // is shown.
    QTest::newRow("help beside a verb: the verb's") << QStringList {"write", "-h"} << int(Verb::Help) << "" << "write"
                                                    << "" << "";
    QTest::newRow("help of a verb") << QStringList {"help", "import"} << int(Verb::Help) << "" << "import" << "" << "";
    // Asking for the help of help gives the whole help, with file left empty.
    QTest::newRow("help of help: the whole help") << QStringList {"help", "help"} << int(Verb::Help) << "" << "" << "" << "";
    QTest::newRow("ports") << QStringList {"ports"} << int(Verb::Ports) << "" << "" << "" << "";
    // --all stands in for --port, so port stays empty.
    QTest::newRow("detect on every port") << QStringList {"detect", "--all"} << int(Verb::Detect) << "" << "" << "" << "";
    QTest::newRow("read to standard output") << QStringList {"read", "--port", "x", "-o", "-"} << int(Verb::Read)
                                             << "x" << "-" << "" << "";
    QTest::newRow("version") << QStringList {"--version"} << int(Verb::Version) << "" << "" << "" << "";
    // "-" reads standard input, also after "--".
    QTest::newRow("dump standard input") << QStringList {"dump", "-"} << int(Verb::Dump) << "" << "-" << "" << "";
    // "--" ends the options, yet "-" after it is still standard input, and --json before it still
    // counts.
    QTest::newRow("standard input after --") << QStringList {"dump", "--json", "--", "-"} << int(Verb::Dump) << ""
                                              << "-" << "" << "j";
    QTest::newRow("write standard input") << QStringList {"write", "--port", "x", "-"} << int(Verb::Write) << "x"
                                          << "-" << "" << "";
    QTest::newRow("diff of standard input and a file") << QStringList {"diff", "-", "b.DAT"} << int(Verb::Diff)
                                                        << "" << "-" << "" << "";
    // clang-format on
}

// Prepends a program name because parse takes the whole argument list, whose first entry it treats
// as the program; the rows leave that entry out.
void TestCliCommand::accepted()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, verb);
    QFETCH(QString, port);
    QFETCH(QString, file);
    QFETCH(QString, raw);
    QFETCH(QString, flags);
    const CliCommand command = CliCommand::parse(QStringList {"qv540-cli"} + arguments);
    // An empty error means the line was accepted; if it is not empty, the message is shown with
    // the failure.
    QVERIFY2(command.error.isEmpty(), qPrintable(command.error));
    QCOMPARE(int(command.verb), verb);
    QCOMPARE(command.port, port);
    QCOMPARE(command.file, file);
    QCOMPARE(command.raw, raw);
    QCOMPARE(command.yes, flags.contains('y'));
    QCOMPARE(command.calibration, flags.contains('c'));
    QCOMPARE(command.json, flags.contains('j'));
    // Every diff row without a port names b.DAT as its second file, so other is expected to be
    // "b.DAT" there and empty in every other row.
    QCOMPARE(command.other, verb == int(Verb::Diff) && port.isEmpty() ? QString("b.DAT") : QString());
}

void TestCliCommand::refused_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments");
    // Checked with contains, so an option name or a few words of the message are enough.
    QTest::addColumn<QString>("error"); // a part of the message

    // Only the program name reaches parse.
    QTest::newRow("nothing") << QStringList {} << "no command";
    QTest::newRow("unknown verb") << QStringList {"erase", "--port", "x"} << "erase";
    QTest::newRow("unknown option") << QStringList {"dump", "--force", "a.DAT"} << "force";
    QTest::newRow("read without port") << QStringList {"read", "-o", "a.DAT"} << "--port";
    // --port as the last argument has no value to take.
    QTest::newRow("port without value") << QStringList {"read", "-o", "a.DAT", "--port"} << "port";
    QTest::newRow("read without output") << QStringList {"read", "--port", "x"} << "-o";
    // read takes its output only from -o, so a positional file is refused.
    QTest::newRow("read with a file") << QStringList {"read", "--port", "x", "a.DAT"} << "-o";
    // "./a.DAT" and "a.DAT" are spelled differently but name one file, and the line is still
    // refused.
    QTest::newRow("raw onto the data file") << QStringList {"read", "--port", "x", "-o", "a.DAT", "--raw", "./a.DAT"}
                                            << "same file";
    QTest::newRow("write without file") << QStringList {"write", "--port", "x"} << "data file";
    QTest::newRow("write with two files") << QStringList {"write", "--port", "x", "a.DAT", "b.DAT"} << "one";
    QTest::newRow("yes for read") << QStringList {"read", "--port", "x", "-o", "a.DAT", "--yes"} << "--yes";
    QTest::newRow("yes for verify") << QStringList {"verify", "--port", "x", "a.DAT", "--yes"} << "--yes";
    QTest::newRow("json for export") << QStringList {"export", "a.DAT", "-o", "a.csv", "--json"} << "--json";
    // --json and "-o -" would both write to standard output.
    QTest::newRow("json with a read to standard output") << QStringList {"read", "--port", "x", "-o", "-", "--json"}
                                                         << "-o - cannot share it";
    QTest::newRow("raw for write") << QStringList {"write", "--port", "x", "a.DAT", "--raw", "r"} << "--raw";
    QTest::newRow("port for dump") << QStringList {"dump", "--port", "x", "a.DAT"} << "--port";
    QTest::newRow("calibration for dump") << QStringList {"dump", "--calibration", "a.DAT"} << "--calibration";
    QTest::newRow("export without output") << QStringList {"export", "a.DAT"} << "-o";
    // "./a.csv" names the input file itself, so import would overwrite its own CSV.
    QTest::newRow("import onto the CSV file") << QStringList {"import", "a.csv", "-o", "./a.csv"} << "-o names the file";
    QTest::newRow("encode without file") << QStringList {"encode", "-o", "a.DAT"} << "JSON file";
    QTest::newRow("base for export") << QStringList {"export", "a.DAT", "-o", "a.csv", "--base", "b.DAT"} << "--base";
    QTest::newRow("renumber for encode") << QStringList {"encode", "a.json", "-o", "a.DAT", "--renumber"} << "--renumber";
    QTest::newRow("port for import") << QStringList {"import", "a.csv", "-o", "a.DAT", "--port", "x"} << "--port";
    QTest::newRow("detect without port") << QStringList {"detect"} << "--port";
    QTest::newRow("detect with a file") << QStringList {"detect", "--port", "x", "a.DAT"} << "takes no file";
    QTest::newRow("diff of one file") << QStringList {"diff", "a.DAT"} << "two data files";
    QTest::newRow("diff of three files") << QStringList {"diff", "a.DAT", "b.DAT", "c.DAT"} << "two data files";
    // --calibration on diff needs the radio as one side.
    QTest::newRow("diff of two files, calibration") << QStringList {"diff", "a.DAT", "b.DAT", "--calibration"}
                                                    << "only with --port";
    QTest::newRow("diff of the radio and two files") << QStringList {"diff", "--port", "x", "a.DAT", "b.DAT"}
                                                     << "one data file";
    QTest::newRow("yes for diff") << QStringList {"diff", "a.DAT", "b.DAT", "--yes"} << "--yes";
    QTest::newRow("help of two verbs") << QStringList {"help", "read", "write"} << "one command";
    QTest::newRow("help of an unknown verb") << QStringList {"help", "erase"} << "erase";
    // --raw may not be standard output; only -o may.
    QTest::newRow("raw to standard output") << QStringList {"read", "--port", "x", "-o", "a.DAT", "--raw", "-"}
                                            << "only -o";
    QTest::newRow("ports with a file") << QStringList {"ports", "a.DAT"} << "takes no file";
    QTest::newRow("output for detect") << QStringList {"detect", "--port", "x", "-o", "a.DAT"} << "--output";
    QTest::newRow("detect on a port and all") << QStringList {"detect", "--all", "--port", "x"} << "not both";
    QTest::newRow("all for read") << QStringList {"read", "--all", "-o", "a.DAT"} << "--all";
    // Standard input can feed only one of the files, whether as two positionals or as the input
    // and --base.
    QTest::newRow("diff of standard input twice") << QStringList {"diff", "-", "-"}
                                                  << "standard input (-) can be read for one file only";
    QTest::newRow("import onto a base from standard input too")
        << QStringList {"import", "-", "--base", "-", "-o", "a.DAT"} << "standard input (-) can be read for one file only";
    QTest::newRow("fleet without port") << QStringList {"fleet", "a.DAT"} << "--port";
    QTest::newRow("fleet without file") << QStringList {"fleet", "--port", "x"} << "data file to write";
    // fleet takes one positional file; any other file has to come with --band-file.
    QTest::newRow("fleet of two files") << QStringList {"fleet", "--port", "x", "a.DAT", "b.DAT"} << "--band-file";
    QTest::newRow("fleet on one port twice") << QStringList {"fleet", "--port", "x", "--port", "x", "a.DAT"} << "once";
    // --count must be a number above zero; both 0 and a word are refused.
    QTest::newRow("fleet count of none") << QStringList {"fleet", "--port", "x", "--count", "0", "a.DAT"} << "--count";
    QTest::newRow("fleet count of words") << QStringList {"fleet", "--port", "x", "--count", "all", "a.DAT"} << "--count";
    // A --band-file value without the BAND= part is refused.
    QTest::newRow("fleet band file without band") << QStringList {"fleet", "--port", "x", "--band-file", "b.DAT", "a.DAT"}
                                                  << "BAND=FILE.DAT";
    QTest::newRow("fleet from standard input") << QStringList {"fleet", "--port", "x", "-"} << "standard input";
    QTest::newRow("fleet band file from standard input")
        << QStringList {"fleet", "--port", "x", "--band-file", "3=-", "a.DAT"} << "standard input";
    QTest::newRow("log for write") << QStringList {"write", "--port", "x", "a.DAT", "--log", "l.csv"} << "--log";
    QTest::newRow("again for read") << QStringList {"read", "--port", "x", "-o", "a.DAT", "--again"} << "--again";
    // clang-format on
}

// Repeated --port values go into ports in the order given, not into port. Each --band-file is kept
// as its whole text, both "3=uhf.DAT" and "136-174MHz=vhf.DAT". --count is parsed to an int, and
// --no-verify leaves verify false.
void TestCliCommand::fleetTakesEveryCableAndItsOptions()
{
    const CliCommand command = CliCommand::parse(
        {"qv540-cli", "fleet",       "plan.DAT",           "--port",  "/dev/ttyUSB0", "--port", "COM4",
         "--log",     "day.csv",     "--folder",           "kept",    "--count",      "30",     "--band-file",
         "3=uhf.DAT", "--band-file", "136-174MHz=vhf.DAT", "--again", "--no-verify",  "--json"});
    QVERIFY2(command.error.isEmpty(), qPrintable(command.error));
    QCOMPARE(command.verb, Verb::Fleet);
    QCOMPARE(command.file, "plan.DAT");
    QCOMPARE(command.ports, QStringList({"/dev/ttyUSB0", "COM4"}));
    QCOMPARE(command.log, "day.csv");
    QCOMPARE(command.folder, "kept");
    QCOMPARE(command.count, 30);
    QCOMPARE(command.bandFiles, QStringList({"3=uhf.DAT", "136-174MHz=vhf.DAT"}));
    QVERIFY(command.again && !command.verify && command.json);
}

void TestCliCommand::interchangeVerbs_data()
{
    // clang-format off
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("verb");
    // The five values are compared as one list, with renumber given as "y" or "".
    QTest::addColumn<QStringList>("fields"); // port, file, output, base, renumber ("y" or "")

    QTest::newRow("export") << QStringList {"export", "a.DAT", "-o", "a.csv"} << int(Verb::Export)
                            << QStringList {"", "a.DAT", "a.csv", "", ""};
    // --base may name the same file as -o, unlike -o naming the CSV input.
    QTest::newRow("import onto its base, renumbered")
        << QStringList {"import", "--renumber", "l.csv", "--base", "b.DAT", "-o", "b.DAT"} << int(Verb::Import)
        << QStringList {"", "l.csv", "b.DAT", "b.DAT", "y"};
    QTest::newRow("encode") << QStringList {"encode", "p.json", "--output=p.DAT"} << int(Verb::Encode)
                            << QStringList {"", "p.json", "p.DAT", "", ""};
    QTest::newRow("export to standard output") << QStringList {"export", "a.DAT", "-o", "-"} << int(Verb::Export)
                                               << QStringList {"", "a.DAT", "-", "", ""};
    // Both standard streams can be used in one import: the CSV comes from standard input and the
    // data file goes to standard output.
    QTest::newRow("import standard input onto a base") << QStringList {"import", "-", "--base", "b.DAT", "-o", "-"}
                                                       << int(Verb::Import) << QStringList {"", "-", "-", "b.DAT", ""};
    // "./-" names a file called "-" rather than standard output, and it is kept as written.
    QTest::newRow("encode standard input to a file named -") << QStringList {"encode", "-", "-o", "./-"}
                                                             << int(Verb::Encode) << QStringList {"", "-", "./-", "", ""};
    QTest::newRow("detect") << QStringList {"detect", "--port", "/dev/ttyUSB0"} << int(Verb::Detect)
                            << QStringList {"/dev/ttyUSB0", "", "", "", ""};
    // clang-format on
}

// Besides the parsed fields, each row also checks that the general help lists the usage lines of
// these verbs.
void TestCliCommand::interchangeVerbs()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, verb);
    QFETCH(QStringList, fields);
    const CliCommand command = CliCommand::parse(QStringList {"qv540-cli"} + arguments);
    QVERIFY2(command.error.isEmpty(), qPrintable(command.error));
    QCOMPARE(int(command.verb), verb);
    // renumber is turned into "y" or "" so that the whole row compares as one QStringList.
    QCOMPARE((QStringList {command.port, command.file, command.output, command.base, command.renumber ? "y" : ""}),
             fields);
    const QString help = CliCommand::helpText();
    for (const char *word :
         {"export FILE.DAT -o FILE.csv", "import FILE.csv -o FILE.DAT [--base FILE.DAT] [--renumber]",
          "encode FILE.json -o FILE.DAT", "detect --port DEVICE"})
        QVERIFY2(help.contains(QLatin1StringView(word)), word);
}

// A refused line always leaves the verb Invalid and puts the reason in error.
void TestCliCommand::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const CliCommand command = CliCommand::parse(QStringList {"qv540-cli"} + arguments);
    QCOMPARE(command.verb, Verb::Invalid);
    QVERIFY2(command.error.contains(error), qPrintable(command.error));
}

// A verb's own help: its usage, its options and no other verb's.
void TestCliCommand::verbHelp()
{
    // helpText with a verb name gives only that verb's help.
    const QString help = CliCommand::helpText("import");
    // The text must begin with that exact usage line.
    QVERIFY(help.startsWith("Usage:\n  qv540-cli import FILE.csv -o FILE.DAT [--base FILE.DAT] [--renumber]\n"));
    for (const char *option : {"-o FILE", "--base FILE.DAT", "--renumber", "--help"})
        QVERIFY2(help.contains(QLatin1StringView(option)), option);
    // Options and usage lines of other verbs must not appear.
    for (const char *other : {"--port", "--json", "qv540-cli read"})
        QVERIFY2(!help.contains(QLatin1StringView(other)), other);
}

void TestCliCommand::helpNamesEveryVerbAndOption()
{
    const QString help = CliCommand::helpText();
    for (const char *word :
         {"read ", "write ", "verify ", "diff ", "dump ", "ports", "help [COMMAND]", "--port DEVICE", "-o FILE.DAT",
          "--raw FILE.bin", "--yes", "--calibration", "--json", "--version", "Exit status"})
        QVERIFY2(help.contains(QLatin1StringView(word)), word);
    // One sentence of the general help is checked word for word.
    QVERIFY(help.contains("write, verify, diff: include the power-tuning block"));
}

// CliRunner::portDevice resolves COMn names against a fixed device list and an environment
// variable. COM1 gives /dev/ttyUSB0, COM2 gives /dev/ttyS0, COM3 gives the variable's path and
// COM4 gives an empty string. Names that are not COMn come back unchanged.
void TestCliCommand::comSlotNamesTheWindowsPortSlot()
{
    // Skipped where the system already names its ports COMn.
    if (PortSlots::systemNaming() == PortSlots::Naming::Numbered)
        QSKIP("COMn is the port itself here");
    PortSlots::Machine machine = PortSlots::Machine::real();
    // A fixed device list makes the result independent of the serial devices on the machine
    // running the test.
    machine.devices = [] {
        return QList<PortSlots::Device> {{"ttyS0", "/dev/ttyS0", false, {}}, {"ttyUSB0", "/dev/ttyUSB0", true, {}}};
    };
    qputenv(PortSlots::EnvironmentVariable, "/tmp/qv540-radio");
    QCOMPARE(CliRunner::portDevice("COM1", machine), QString("/dev/ttyUSB0"));
    // The COM prefix is matched in lower case too.
    QCOMPARE(CliRunner::portDevice("com2", machine), QString("/dev/ttyS0"));
    QCOMPARE(CliRunner::portDevice("COM3", machine), QString("/tmp/qv540-radio"));
    QCOMPARE(CliRunner::portDevice("COM4", machine), QString());
    // A path or a device name that is not COMn comes back as given, even when no such device
    // exists.
    QCOMPARE(CliRunner::portDevice("/dev/pts/7", machine), QString("/dev/pts/7"));
    QCOMPARE(CliRunner::portDevice("ttyUSB1", machine), QString("ttyUSB1"));
    // Cleared so the tests that follow do not see the variable.
    qunsetenv(PortSlots::EnvironmentVariable);
}

// Where a --port name that is no slot is looked for, as the serial port opens it: a relative name
// in the current folder, then under /dev unless it starts with ./ or ../.
void TestCliCommand::placesAPortNameIsLookedFor_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QStringList>("places"); // "." stands for the current folder
    QTest::newRow("a device name") << "ttyUSB9" << QStringList {"./ttyUSB9", "/dev/ttyUSB9"};
    QTest::newRow("a path below the folder")
        << "serial/by-id/x" << QStringList {"./serial/by-id/x", "/dev/serial/by-id/x"};
    QTest::newRow("in the current folder") << "./radio" << QStringList {"./radio"};
    QTest::newRow("in the folder above") << "../radio" << QStringList {"../radio"};
    // An absolute path is opened as it is, so there are no other places to look.
    QTest::newRow("an absolute path") << "/dev/ttyUSB9" << QStringList {};
}

void TestCliCommand::placesAPortNameIsLookedFor()
{
    QFETCH(QString, port);
    QFETCH(QStringList, places);
    // Skipped where the serial port names the ports itself.
    if (PortSlots::systemNaming() == PortSlots::Naming::Numbered)
        QSKIP("the serial port names the ports itself here");
    // Expected entries that start with "." become absolute, cleaned paths under the current
    // folder, the form portPlaces returns. For example, with /work as the current folder,
    // "./ttyUSB9" becomes /work/ttyUSB9 and "../radio" becomes /radio.
    for (QString &place : places)
        if (place.startsWith(u'.'))
            place = QDir::cleanPath(QDir::current().absoluteFilePath(place));
    QCOMPARE(CliRunner::portPlaces(port), places);
}

QTEST_GUILESS_MAIN(TestCliCommand)
#include "tst_clicommand.moc"
