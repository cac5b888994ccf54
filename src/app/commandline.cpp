/*
 * Turns the window's command line into a CommandLine request. parse walks the arguments left once
 * the toolkit has taken its own options: it answers help, version or a usage error as soon as it
 * meets one, and otherwise keeps the single data file named. early runs first over the raw
 * arguments, stepping over the toolkit's options and their values, so that help, version and
 * unknown options are answered before a display is needed. helpText holds the usage wording.
 */
#include "app/commandline.h"

#include <utility>

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine line;
    // Stays true until "--"; after it every argument, even "-h" or "-x", is a file name, so "--
    // -odd.DAT" sets file to "-odd.DAT".
    bool options = true;
    for (const QString &argument : arguments) {
        if (options && argument == u"--") {
            options = false;
        } else if (options && (argument == u"-h" || argument == u"--help")) {
            // The first help or version ends the scan: "a.DAT --help" returns Help with no file,
            // whatever follows.
            return {Request::Help, {}, {}};
        } else if (options && argument == u"--version") {
            return {Request::Version, {}, {}};
        } else if (options && argument.startsWith(u'-') && argument.size() > 1) {
            return {Request::Usage, {}, QStringLiteral("unknown option %1").arg(argument)};
        } else if (!line.file.isEmpty()) {
            return {Request::Usage, {}, QStringLiteral("one data file at a time, not also %1").arg(argument)};
        } else {
            line.file = argument;
        }
    }
    // No arguments give Run with an empty file.
    return line;
}

namespace {

// The toolkit's own options, which the application takes out of the arguments: those followed
// by a value, and those without one ("-style fusion", "-style=fusion", "--reverse").
const QStringList &toolkitOptionsWithValue()
{
    // Listed without dashes, since early strips one or two leading dashes and everything from "="
    // on before looking a name up.
    static const QStringList options {"platform",      "platformpluginpath",
                                      "platformtheme", "plugin",
                                      "qmljsdebugger", "qwindowgeometry",
                                      "qwindowicon",   "qwindowtitle",
                                      "session",       "display",
                                      "geometry",      "title",
                                      "name",          "visual",
                                      "ncols",         "cmap",
                                      "style",         "stylesheet",
                                      "dialogs",       "fontengine",
                                      "translatemouse"};
    return options;
}

// These take no value, so the argument after one is examined as usual.
const QStringList &toolkitFlags()
{
    static const QStringList options {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};
    return options;
}

} // namespace

CommandLine CommandLine::early(const QStringList &arguments)
{
    bool taken = false; // the argument is the value of the toolkit's option before it
    for (const QString &argument : arguments) {
        // std::exchange reads and clears taken in one step, so only the one argument right after a
        // value-taking option is skipped: in "-style fusion --help", "fusion" is skipped and
        // "--help" still returns Help.
        if (std::exchange(taken, false))
            continue;
        // Unlike parse, "--" ends this scan at once, and what follows is left to parse.
        if (argument == u"--")
            break;
        if (argument == u"-h" || argument == u"--help")
            return {Request::Help, {}, {}};
        if (argument == u"--version")
            return {Request::Version, {}, {}};
        // Plain arguments and a lone "-" are file names, judged later by parse.
        if (!argument.startsWith(u'-') || argument.size() == 1)
            continue;
        // Anything else starting with "-" must be the toolkit's, or it is a usage error, said
        // before the toolkit would need a display.
        const QString name = argument.mid(argument.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
        // "--style=fusion" carries its value, so taken stays false; "-style fusion" sets it, so
        // "fusion" is skipped. An unknown name such as "-x" returns Usage.
        if (toolkitOptionsWithValue().contains(name))
            taken = !argument.contains(u'=');
        else if (!toolkitFlags().contains(name))
            return {Request::Usage, {}, QStringLiteral("unknown option %1").arg(argument)};
    }
    // The default Run means nothing needs answering early.
    return {};
}

QString CommandLine::helpText()
{
    return QStringLiteral("Usage:\n"
                          "  qv540 [FILE.DAT]\n"
                          "  qv540 -- FILE.DAT        a file whose name starts with \"-\"\n"
                          "  qv540 --help | --version\n"
                          "\n"
                          "Programs the QV-540 hand-held radio over its serial programming cable: read it, edit its\n"
                          "channels and settings, write them back, keep them in .DAT data files. A data file named\n"
                          "here opens at once. qv540-cli does the same from scripts.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help   Show this help.\n"
                          "  --version    Show the version.\n"
                          "The toolkit's own options (such as -platform offscreen) are taken too.\n");
}
