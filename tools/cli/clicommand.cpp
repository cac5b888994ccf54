/*
 * Turns the tool's argument list into a CliCommand and writes the tool's help text. parse() first
 * handles help and --version, then looks the verb up in a rules table that says whether the verb
 * needs --port, which options it accepts and what file it reads. commandOf() refuses any option
 * the verb does not take before filling the command, and hands diff and fleet to builders of their
 * own. Every refusal is a CliCommand built by refused() that carries only its message. The help
 * text is put together from a second table of usage and description lines plus a map of option
 * lines printed in a fixed order.
 */
#include "clicommand.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace {

using Verb = CliCommand::Verb;

// What each verb takes: whether it talks to the radio, the options it accepts beside --port,
// and the file it reads, if any, with whether -o names the file it saves.
struct VerbRule
{
    Verb verb;
    // If true, commandOf refuses the verb when --port is empty, except for detect --all. It also
    // lets --port pass misplacedOption without being listed in options.
    bool needsPort;
    // misplacedOption checks every option given against this list, so an option missing from it is
    // refused for this verb even though the parser accepts it.
    QStringList options;
    QString input = {}; // "data file", "CSV file", ...; empty: no file
    // This is set only for export, import and encode. They must be given -o, and only for them are
    // output, base and renumber copied into the command.
    bool needsOutput = false;
};

const std::map<QString, VerbRule> &verbRules()
{
    // Keyed by the verb as typed. parse() and isVerb() both look verbs up here, so a name missing
    // from this map is an unknown command. diff lists port among its options because it may run
    // with or without one.
    static const std::map<QString, VerbRule> rules {
        {"read", {Verb::Read, true, {"output", "raw", "no-backup", "json"}}},
        {"write", {Verb::Write, true, {"yes", "calibration", "json"}, "data file"}},
        {"verify", {Verb::Verify, true, {"calibration", "json"}, "data file"}},
        {"diff", {Verb::Diff, false, {"port", "calibration", "json"}, "data file"}},
        {"dump", {Verb::Dump, false, {"json"}, "data file"}},
        {"export", {Verb::Export, false, {"output"}, "data file", true}},
        {"import", {Verb::Import, false, {"output", "base", "renumber"}, "CSV file", true}},
        {"encode", {Verb::Encode, false, {"output"}, "JSON file", true}},
        {"detect", {Verb::Detect, true, {"all", "json"}}},
        {"ports", {Verb::Ports, false, {}}},
        {"fleet",
         {Verb::Fleet, true, {"log", "folder", "count", "band-file", "again", "no-verify", "json"}, "data file"}},
    };
    return rules;
}

// The returned command keeps its default verb and fields, and only error is set.
CliCommand refused(const QString &error)
{
    CliCommand command;
    command.error = error;
    return command;
}

void addOptions(QCommandLineParser &parser)
{
    // Without this mode, a single-dash word such as -port would be split into one-letter options.
    // With it, -port is read as --port.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Every option of every verb is declared once here, so parsing alone accepts, for example,
    // --renumber with read. Which verb may use which option is checked afterwards by
    // misplacedOption.
    parser.addOptions({
        {"port", {}, "DEVICE"},
        {{"o", "output"}, {}, "FILE"},
        {"raw", {}, "FILE"},
        {"no-backup", {}},
        {"yes", {}},
        {"calibration", {}},
        {"json", {}},
        {"base", {}, "FILE"},
        {"renumber", {}},
        {"all", {}},
        {"log", {}, "FILE"},
        {"folder", {}, "DIR"},
        {"count", {}, "N"},
        {"band-file", {}, "BAND=FILE"},
        {"again", {}},
        {"no-verify", {}},
        {{"h", "help"}, {}},
        {"version", {}},
    });
}

// The option names given that the verb does not take; --port counts only for the radio verbs.
QString misplacedOption(const QCommandLineParser &parser, const VerbRule &rule)
{
    // help and version are left out because parse() handles them before a verb is looked at. The
    // first misplaced name in this order is the one returned, and an empty string means none.
    for (const QString &name :
         QStringList {"port", "output", "raw", "no-backup", "yes", "calibration", "json", "base", "renumber", "all",
                      "log", "folder", "count", "band-file", "again", "no-verify"}) {
        // Example: ports has no options and needsPort false, so "ports --port COM1" returns
        // "port". detect does not list port, but its needsPort lets --port pass.
        const bool allowed = rule.options.contains(name) || (name == u"port" && rule.needsPort);
        if (!allowed && parser.isSet(name))
            return name;
    }
    return {};
}

QString absolute(const QString &path)
{
    // Two paths are compared after this step. A relative path is resolved against the current
    // folder and its "." and ".." parts are removed, but symbolic links are not followed.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// "-" reads standard input, which gives its bytes once: it may stand for one file of a command.
const QString StandardInput = QStringLiteral("-");

bool readsStandardInputTwice(const QStringList &inputs)
{
    // Only exact "-" entries are counted, so an unset --base, which is an empty string, never adds
    // to the count.
    return inputs.count(StandardInput) > 1;
}

const QString StandardInputTwice = QStringLiteral("standard input (-) can be read for one file only; name the other");

// diff compares two data files, or with --port the radio and one data file.
CliCommand diffOf(const QCommandLineParser &parser, const QStringList &files)
{
    CliCommand command;
    command.verb = Verb::Diff;
    command.port = parser.value("port");
    command.calibration = parser.isSet("calibration");
    command.json = parser.isSet("json");
    // Without --port, two files are compared: the first goes to file and the second to other. With
    // --port, the radio is the first side and the one file given goes to file.
    if (command.port.isEmpty()) {
        if (command.calibration)
            return refused(QStringLiteral("diff takes --calibration only with --port"));
        if (files.size() != 2)
            return refused(QStringLiteral("diff needs two data files, or --port DEVICE and one data file"));
        if (readsStandardInputTwice(files))
            return refused(StandardInputTwice);
        command.other = files.at(1);
    } else if (files.size() != 1) {
        return refused(QStringLiteral("diff --port takes one data file"));
    }
    // value(0) is safe here because every branch that reaches this line has checked the file
    // count.
    command.file = files.value(0);
    return command;
}

// fleet writes one data file to every radio met on its cables.
CliCommand fleetOf(const QCommandLineParser &parser, const QStringList &files)
{
    CliCommand command;
    command.verb = Verb::Fleet;
    // values() keeps every --port given, one cable each, whereas the other verbs take value() and
    // so keep a single port.
    command.ports = parser.values("port");
    command.log = parser.value("log");
    command.folder = parser.value("folder");
    command.bandFiles = parser.values("band-file");
    command.again = parser.isSet("again");
    // Verifying is on by default and is turned off only by --no-verify.
    command.verify = !parser.isSet("no-verify");
    command.json = parser.isSet("json");
    if (files.size() != 1)
        return refused(files.isEmpty() ? QStringLiteral("fleet needs the data file to write")
                                       : QStringLiteral("fleet takes one data file; name the others with --band-file"));
    command.file = files.first();
    // Without --count, count keeps its default. With it, "--count 0" fails the < 1 test and
    // "--count abc" leaves ok false, and both are refused.
    if (parser.isSet("count")) {
        bool ok = false;
        command.count = parser.value("count").toInt(&ok);
        if (!ok || command.count < 1)
            return refused(QStringLiteral("--count takes a number of radios, 1 or more"));
    }
    // removeDuplicates returns how many entries it dropped, so "--port A --port A" drops 1 and is
    // refused.
    if (command.ports.removeDuplicates() > 0)
        return refused(QStringLiteral("fleet takes each --port once"));
    const QStringList inputs = QStringList {command.file} + command.bandFiles;
    // A band file of "3=-" ends in "=-", so it is refused just as a plain "-" is.
    if (std::any_of(inputs.cbegin(), inputs.cend(),
                    [](const QString &input) { return input == StandardInput || input.endsWith(u"=-"); }))
        return refused(QStringLiteral("fleet reads its data files by name, for the log; standard input cannot be one"));
    // Only the BAND=FILE shape is checked here: there must be an '=' that is neither first nor
    // last. "=x.DAT" and "3=" are refused, and the band itself is not checked.
    for (const QString &bandFile : command.bandFiles)
        if (!bandFile.contains(u'=') || bandFile.startsWith(u'=') || bandFile.endsWith(u'='))
            return refused(
                QStringLiteral("--band-file takes BAND=FILE.DAT, such as 3=uhf-450.DAT, not %1").arg(bandFile));
    return command;
}

CliCommand commandOf(const QCommandLineParser &parser, const QString &verbName, const VerbRule &rule)
{
    // The first positional argument is the verb itself, and the rest are its files.
    const QStringList files = parser.positionalArguments().mid(1);
    // This runs before every other rule, so a misplaced option is the error reported even when
    // files or --port are missing as well.
    if (const QString name = misplacedOption(parser, rule); !name.isEmpty())
        return refused(QStringLiteral("%1 does not take --%2").arg(verbName, name));
    // For detect, --all replaces --port, so giving both is refused. The next test exempts detect
    // --all from needing a port.
    if (rule.verb == Verb::Detect && parser.isSet("all") && !parser.value("port").isEmpty())
        return refused(QStringLiteral("detect takes --port DEVICE or --all, not both"));
    if (rule.needsPort && parser.value("port").isEmpty() && !(rule.verb == Verb::Detect && parser.isSet("all")))
        return refused(QStringLiteral("%1 needs --port DEVICE").arg(verbName));

    // Shared fields are filled for every verb. diffOf and fleetOf build fresh commands from the
    // parser, so none of these values reach them.
    CliCommand command;
    command.verb = rule.verb;
    command.port = parser.value("port");
    command.yes = parser.isSet("yes");
    command.calibration = parser.isSet("calibration");
    command.json = parser.isSet("json");
    command.all = parser.isSet("all");
    if (rule.verb == Verb::Diff)
        return diffOf(parser, files);
    if (rule.verb == Verb::Fleet)
        return fleetOf(parser, files);
    // read is the one radio verb whose file is an output: it takes no positional file and saves to
    // -o.
    if (rule.verb == Verb::Read) {
        if (!files.isEmpty())
            return refused(QStringLiteral("read saves to the file named by -o, not to %1").arg(files.first()));
        command.file = parser.value("output");
        command.raw = parser.value("raw");
        command.backup = !parser.isSet("no-backup");
        if (command.file.isEmpty())
            return refused(QStringLiteral("read needs -o FILE.DAT"));
        // With --json, standard output carries the JSON, so -o - is refused here, and --raw may
        // never be - at all.
        if (command.json && command.file == u"-")
            return refused(QStringLiteral("--json prints on standard output; -o - cannot share it"));
        if (command.raw == u"-")
            return refused(QStringLiteral("--raw takes a file; only -o may be - (standard output)"));
        if (!command.raw.isEmpty() && absolute(command.raw) == absolute(command.file))
            return refused(QStringLiteral("--raw and -o name the same file"));
        return command;
    }
    // The verbs left here with no input file are detect and ports.
    if (rule.input.isEmpty()) {
        if (!files.isEmpty())
            return refused(QStringLiteral("%1 takes no file, not %2").arg(verbName, files.first()));
        return command;
    }
    // Example: "dump" with no file gives "dump needs a data file", and with two files gives "dump
    // takes one data file".
    if (files.size() != 1)
        return refused(files.isEmpty() ? QStringLiteral("%1 needs a %2").arg(verbName, rule.input)
                                       : QStringLiteral("%1 takes one %2").arg(verbName, rule.input));
    command.file = files.first();
    // write, verify and dump end here with their single file.
    if (!rule.needsOutput)
        return command;
    command.output = parser.value("output");
    command.base = parser.value("base");
    command.renumber = parser.isSet("renumber");
    if (command.output.isEmpty())
        return refused(QStringLiteral("%1 needs -o and the file to save").arg(verbName));
    // Only import may set --base, since misplacedOption refuses it elsewhere. For export and
    // encode, base is empty and this test cannot refuse.
    if (readsStandardInputTwice({command.file, command.base}))
        return refused(StandardInputTwice);
    // Example: "import a.csv -o ./a.csv" is refused because both resolve to the same absolute
    // path. "-" on either side names a stream, so it is left out of the comparison.
    if (command.output != u"-" && command.file != StandardInput && absolute(command.output) == absolute(command.file))
        return refused(QStringLiteral("-o names the file %1 reads; name another file to save").arg(verbName));
    return command;
}

} // namespace

// Parsing errors, such as an undeclared option or a missing value, come back as the refusal text
// from errorText().
CliCommand CliCommand::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments))
        return refused(parser.errorText());

    CliCommand command;
    const QStringList positional = parser.positionalArguments();
    // "help", "help VERB" and "VERB --help": the whole help, or the verb's own.
    const bool helpVerb = !positional.isEmpty() && positional.first() == u"help";
    if (parser.isSet("help") || helpVerb) {
        QString verb = helpVerb ? positional.value(1) : positional.value(0);
        if (verb == u"help")
            verb.clear(); // help's own help is the whole help
        // "help a b" is refused, while "help" and "help VERB" are accepted.
        if (helpVerb && positional.size() > 2)
            return refused(QStringLiteral("help takes one command"));
        // An empty verb means the whole help, and any other verb must be a key of verbRules.
        if (!verb.isEmpty() && !isVerb(verb))
            return refused(QStringLiteral("unknown command \"%1\"").arg(verb));
        command.verb = Verb::Help;
        // The verb whose help is wanted travels in file, which is empty for the whole help.
        command.file = verb;
        return command;
    }
    // This is checked after help, so "--help --version" shows the help.
    if (parser.isSet("version")) {
        command.verb = Verb::Version;
        return command;
    }
    if (positional.isEmpty())
        return refused(QStringLiteral("no command given"));
    // rule->first, the name as typed, is passed on so messages quote the verb.
    const auto rule = verbRules().find(positional.first());
    if (rule == verbRules().end())
        return refused(QStringLiteral("unknown command \"%1\"").arg(positional.first()));
    return commandOf(parser, rule->first, rule->second);
}

namespace {

// What --help says of each command: its usage lines, what it does (a line each as shown) and
// the options it takes.
struct VerbHelp
{
    const char *verb;
    QStringList usage;
    // The lines are printed as they stand, already broken to fit the help's width.
    QStringList description;
    // Each name is looked up with optionHelp().at(), which throws std::out_of_range for a name
    // that is not a key.
    QStringList options;
};

const QList<VerbHelp> &verbHelp()
{
    // The order of this list is the order of the usage and command lists in the whole help.
    static const QList<VerbHelp> verbs {
        {"read",
         {"read   --port DEVICE -o FILE.DAT [--raw FILE.bin] [--no-backup] [--json]"},
         {"Read the radio and save its programming as a data file, as the window",
          "saves it after a read. The file is replaced only by a complete read. A",
          "backup of it goes to the backups folder too (~/.local/share/qv540/backups,", "the 50 written last kept)."},
         {"port", "output", "raw", "no-backup", "json"}},
        {"write",
         {"write  --port DEVICE FILE.DAT [--yes] [--calibration] [--json]"},
         {"Write a data file's programming to the radio, as the window writes it."},
         {"port", "yes", "calibration", "json"}},
        {"verify",
         {"verify --port DEVICE FILE.DAT [--calibration] [--json]"},
         {"Read the radio and compare every byte a write of FILE.DAT would send;",
          "prints the radio addresses (hexadecimal) that differ."},
         {"port", "calibration", "json"}},
        {"diff",
         {"diff   A.DAT B.DAT [--json]", "diff   --port DEVICE FILE.DAT [--calibration] [--json]"},
         {"Print what differs from A.DAT to B.DAT, a line each: \"channel 3 RX",
          "frequency: 436.12500 -> 438.00000\", then bytes that belong to no named",
          "value. With --port the radio is A and FILE.DAT is B, compared where a",
          "write of FILE.DAT reaches: what that write would change."},
         {"port", "calibration", "json"}},
        {"dump", {"dump   FILE.DAT [--json]"}, {"Print a data file's channels and settings."}, {"json"}},
        {"export", {"export FILE.DAT -o FILE.csv"}, {"Save a data file's channels as a CSV channel list."}, {"output"}},
        {"import",
         {"import FILE.csv -o FILE.DAT [--base FILE.DAT] [--renumber]"},
         {"Save the channels of a CSV channel list as a data file, with the band and",
          "settings of --base (else the start values); rows that cannot be taken are",
          "skipped, each named on standard error."},
         {"output", "base", "renumber"}},
        {"encode",
         {"encode FILE.json -o FILE.DAT"},
         {"Save the programming a JSON file describes (as dump --json prints it) as a", "data file."},
         {"output"}},
        {"detect",
         {"detect --port DEVICE [--json]", "detect --all [--json]"},
         {"Ask the radio who it is: prints its model and band, reads and writes nothing.",
          "With --all, ask on every usable port slot in turn and report each."},
         {"port", "all", "json"}},
        {"ports",
         {"ports"},
         {"List the 20 port slots, COM1 to COM20, with the device each is bound to",
          "and whether it can be opened, or why not."},
         {}},
        {"fleet",
         {"fleet  FILE.DAT --port DEVICE [--port DEVICE ...] [--log FILE.csv] [--folder DIR]",
          "       [--count N] [--band-file BAND=FILE.DAT ...] [--again] [--no-verify] [--json]"},
         {"Program many radios with FILE.DAT, on one cable or several at once: each",
          "cable waits for a radio, reads it and keeps what it held, writes it when it",
          "needs it, reads back what was written, logs a row and says when to take the",
          "radio off. A radio already done in this job and still holding FILE.DAT is",
          "not written again. Ends on Ctrl+C, or with --count."},
         {"port", "log", "folder", "count", "band-file", "again", "no-verify", "json"}},
    };
    return verbs;
}

// The options' lines, as --help shows them.
const std::map<QString, QString> &optionHelp()
{
    // Each value is one or more finished lines ending in a newline. Continuation lines are
    // indented 19 spaces so their text lines up under the first line's.
    static const std::map<QString, QString> options {
        {"port",
         "  --port DEVICE    The cable's serial port: a device path such as /dev/ttyUSB0 or a\n"
         "                   pseudo-terminal; COMn on Windows (elsewhere COMn is the window's\n"
         "                   port slot n).\n"},
        {"output",
         "  -o FILE          read, import, encode: the data file to save; export: the CSV file;\n"
         "                   - for standard output.\n"},
        {"raw", "  --raw FILE.bin   read: also keep the 1024 bytes exactly as received.\n"},
        {"no-backup", "  --no-backup      read: keep no backup of the read.\n"},
        {"yes", "  --yes            write: go on when the radio's band differs from the file's.\n"},
        {"calibration",
         "  --calibration    write, verify, diff: include the power-tuning block, as the\n"
         "                   window's debug mode does.\n"},
        {"json",
         "  --json           dump: print one JSON object; diff: a list of objects; a command\n"
         "                   that talks to the radio: one object saying how its session ended.\n"},
        {"base", "  --base FILE.DAT  import: keep this data file's band and settings.\n"},
        {"renumber", "  --renumber       import: number the rows 1 to 16 in file order, whatever their Location.\n"},
        {"all",
         "  --all            detect: try every usable port slot, one at a time, with the handshake\n"
         "                   alone; ports other programs hold are skipped and named.\n"},
        {"log",
         "  --log FILE.csv   fleet: the job's log, one row per radio (default\n"
         "                   fleet-DATE-TIME.csv in the current folder); it must be new or empty.\n"},
        {"folder",
         "  --folder DIR     fleet: where what each radio held is kept (default: beside the log,\n"
         "                   named as it is without .csv).\n"},
        {"count", "  --count N        fleet: end once N radios are written and verified.\n"},
        {"band-file",
         "  --band-file BAND=FILE.DAT\n"
         "                   fleet: write FILE.DAT to radios on band BAND (0 to 6, or its name\n"
         "                   such as 136-174MHz) instead of leaving them unwritten.\n"},
        {"again", "  --again          fleet: write radios already done in this job too.\n"},
        {"no-verify", "  --no-verify      fleet: do not read back what each write sent.\n"},
    };
    return options;
}

// This is the order of the options in the whole help. Each name must be a key of optionHelp(), and
// the list holds the same names misplacedOption checks.
const QStringList OptionOrder {"port",     "output", "raw", "no-backup", "yes",   "calibration", "json",  "base",
                               "renumber", "all",    "log", "folder",    "count", "band-file",   "again", "no-verify"};

} // namespace

bool CliCommand::isVerb(const QString &name)
{
    // "help" is not a key, so isVerb returns false for it, and parse() clears "help" before
    // asking.
    return verbRules().contains(name);
}

QString CliCommand::helpText()
{
    QString text = QStringLiteral("Usage:\n");
    // Every usage line of every verb comes first, each one prefixed with the program name.
    for (const VerbHelp &verb : verbHelp())
        for (const QString &usage : verb.usage)
            text += QStringLiteral("  qv540-cli ") + usage + u'\n';
    text += QStringLiteral("  qv540-cli help [COMMAND] | COMMAND --help\n"
                           "  qv540-cli --help | --version\n"
                           "\n"
                           "Programs a QV-540 radio over its serial programming cable, for scripts and batches.\n"
                           "A file a command reads may be - for standard input.\n"
                           "\n"
                           "Commands:\n");
    // The first description line pads the verb left-aligned to 9 characters after two spaces, so
    // the text starts at column 11, as in "  read     Read the radio...". Later lines are indented
    // 11 spaces to match.
    for (const VerbHelp &verb : verbHelp())
        for (qsizetype i = 0; i < verb.description.size(); ++i)
            text += (i == 0 ? QStringLiteral("  %1").arg(QLatin1StringView(verb.verb), -9) : QString(11, u' '))
                + verb.description.at(i) + u'\n';
    text += QStringLiteral("  help     Show this help, or a command's own.\n\nOptions:\n");
    // Options are printed in OptionOrder's order, not in the map's alphabetical order.
    for (const QString &option : OptionOrder)
        text += optionHelp().at(option);
    return text
        + QStringLiteral("  -h, --help       Show this help; after a command, its own.\n"
                         "  --version        Show the version.\n"
                         "\n"
                         "Exit status: 0 success (diff: no difference); 1 the port cannot be used (the account\n"
                         "may not use it, say); 2 usage error; 3 a file that cannot be read or\n"
                         "written, or is not a data file, a CSV file with no Frequency column or no usable row,\n"
                         "a JSON value that is refused (nothing is saved then); 4 refused: the radio's band\n"
                         "differs from the file's and --yes is not given; 5 verify or diff found a difference;\n"
                         "6 the device is not there; 7 another program holds it; 8 no QV-540 answered; 9 the\n"
                         "session was cut off midway; 130 interrupted (Ctrl+C) during a session, after telling\n"
                         "the radio to leave programming mode. fleet: 0 when every radio met ended OK,\n"
                         "SAME_RADIO or ALREADY_DONE, else 9 a radio still needs attention, 5 a verify failed,\n"
                         "4 a radio on another band was left unwritten, 8 a radio stopped answering, 7 a cable\n"
                         "stayed busy (the first that applies); 130 on Ctrl+C.\n");
}

QString CliCommand::helpText(const QString &verbName)
{
    // An unknown verb, or an empty one, matches no entry and falls back to the whole help.
    const auto verb = std::find_if(verbHelp().begin(), verbHelp().end(),
                                   [&](const VerbHelp &v) { return verbName == QLatin1StringView(v.verb); });
    if (verb == verbHelp().end())
        return helpText();
    QString text = QStringLiteral("Usage:\n");
    for (const QString &usage : verb->usage)
        text += QStringLiteral("  qv540-cli ") + usage + u'\n';
    // The description lines are joined as written, without the indent the whole help gives them.
    text += u'\n' + verb->description.join(u'\n') + QStringLiteral("\n\nOptions:\n");
    for (const QString &option : verb->options)
        text += optionHelp().at(option);
    // A verb's own help ends with -h alone, without --version.
    return text + QStringLiteral("  -h, --help       Show this help.\n");
}
