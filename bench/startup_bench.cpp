// Where the window's start-up goes. Each run starts this program again as a child in a fresh
// home (no settings, no recent files), which measures one part of the start-up in a process of
// its own and prints it; the parent prints the median of each part over the runs.
//
//   exec to main       fork, exec and loading the libraries the program links
//   application        the application object: platform plugin, display connection
//   settings           reading the settings file
//   window             building the main window (menus, grid, frames, captions, fonts)
//   first frame        from show() to the first paint of the window's content done
//   total              exec to the first frame
//
// and, each in a process of its own, what start-up no longer does before the first frame:
//
//   port probe         probing the 20 slots and opening the preferred port (now right after
//                      the first frame)
//   feature dialogs    building the five feature dialogs and the About box (now each the first
//                      time it is needed)
//   fonts              the first text measured in Chinese (fontconfig's set-up), part of
//                      "window" above
//
// Usage: qv540-bench-startup [RUNS] [--traditional]   (run it under Xvfb for a real display)

#include "app/mainwindow.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"
#include "document/programmingdocument.h"
#include "link/portselection.h"
#include "link/sessiondriver.h"
#include "storage/settingsfile.h"
#include "widgets/desktop.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const char *const ExecTimeVariable = "QV540_BENCH_EXEC_NS";

qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Milliseconds since the previous step, printed under the step's name.
class Stopwatch
{
public:
    explicit Stopwatch(qint64 start) : m_last(start) {}
    void done(const char *name) { doneAt(name, monotonicNanoseconds()); }
    void doneAt(const char *name, qint64 at)
    {
        std::printf("%s\t%.3f\n", name, (at - m_last) / 1e6);
        m_last = at;
    }

private:
    qint64 m_last;
};

// Waits until the window's content has been painted once, and tells when that paint was over
// (before whatever the window does next, which the wait may run too).
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *content) : m_content(content) { content->installEventFilter(this); }
    qint64 wait()
    {
        while (!m_paintedAt)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return m_paintedAt;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_content && event->type() == QEvent::Paint) {
            m_content->removeEventFilter(this);
            // Installed after the window's own filter, this one runs first: its call comes
            // before the window's own next step.
            QTimer::singleShot(0, this, [this] { m_paintedAt = monotonicNanoseconds(); });
        }
        return false;
    }

private:
    QWidget *m_content;
    qint64 m_paintedAt = 0;
};

int childWindow(int argc, char *argv[], qint64 mainEntered)
{
    const qint64 exec = qgetenv(ExecTimeVariable).toLongLong();
    std::printf("exec to main\t%.3f\n", (mainEntered - exec) / 1e6);
    Stopwatch clock(mainEntered);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qv540"));
    clock.done("application");
    const SettingsFile settingsFile = SettingsFile::forThisProgram();
    settingsFile.read();
    clock.done("settings");
    MainWindow window(settingsFile);
    clock.done("window");
    FirstPaint painted(window.centralWidget());
    window.show();
    const qint64 paintedAt = painted.wait();
    clock.doneAt("first frame", paintedAt);
    std::printf("total\t%.3f\n", (paintedAt - exec) / 1e6);
    return 0;
}

int childPortProbe(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    SessionDriver session(SessionDriver::Ticks {});
    Stopwatch clock(monotonicNanoseconds());
    openPreferredPort(session, PortSlots::Machine::real(), 0);
    clock.done("port probe");
    return 0;
}

int childDialogs(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ProgrammingDocument document;
    QWidget owner;
    Stopwatch clock(monotonicNanoseconds());
    OptionsDialog options(document);
    KeysDialog keys(document);
    EmbeddedTextsDialog texts(document);
    PowerTuningDialog tuning(document);
    TestFrequencyDialog testFrequencies(document);
    AboutDialog about(&owner, Desktop::real());
    clock.done("feature dialogs");
    return 0;
}

int childFonts(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Stopwatch clock(monotonicNanoseconds());
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("QV-540 对讲机编程软件 V1.20"));
    clock.done("fonts");
    return 0;
}

// One child in a fresh home; what it measured, by name.
QMap<QString, double> runChild(const QString &part, bool traditional)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    QDir(home.path()).mkpath(QStringLiteral("run"));
    QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    if (traditional) {
        const SettingsFile settings = SettingsFile::locate(QString(), home.filePath(QStringLiteral(".config/qv540")));
        settings.write({0, 0, 2});
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    environment.insert(QLatin1StringView(ExecTimeVariable), QString::number(monotonicNanoseconds()));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), part});
    QMap<QString, double> measured;
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "the %s child failed\n", qPrintable(part));
        return measured;
    }
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 2)
            measured.insert(QString::fromUtf8(fields.at(0)), fields.at(1).toDouble());
    }
    return measured;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? 0 : n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

int parent(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int runs = 11;
    bool traditional = false;
    for (const QString &argument : QCoreApplication::arguments().mid(1)) {
        if (argument == QLatin1StringView("--traditional"))
            traditional = true;
        else
            runs = std::max(1, argument.toInt());
    }
    const QStringList children = {QStringLiteral("window"), QStringLiteral("ports"), QStringLiteral("dialogs"),
                                  QStringLiteral("fonts")};
    QStringList order;
    QMap<QString, QList<double>> samples;
    runChild(QStringLiteral("window"), traditional); // warms the caches
    for (int run = 0; run < runs; ++run) {
        for (const QString &part : children) {
            const QMap<QString, double> measured = runChild(part, traditional);
            for (auto it = measured.begin(); it != measured.end(); ++it) {
                samples[it.key()] << it.value();
                if (!order.contains(it.key()))
                    order << it.key();
            }
        }
    }
    std::printf("start-up of the window, %s, medians of %d runs (ms)\n",
                traditional ? "Traditional Chinese" : "Simplified Chinese", runs);
    const QStringList firstFrame = {QStringLiteral("exec to main"), QStringLiteral("application"),
                                    QStringLiteral("settings"),     QStringLiteral("window"),
                                    QStringLiteral("first frame"),  QStringLiteral("total")};
    for (const QString &name : firstFrame)
        std::printf("  %-18s %8.1f\n", qPrintable(name), median(samples.value(name)));
    std::printf("not before the first frame:\n");
    for (const QString &name : order)
        if (!firstFrame.contains(name))
            std::printf("  %-18s %8.1f\n", qPrintable(name), median(samples.value(name)));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const qint64 mainEntered = monotonicNanoseconds();
    if (argc == 3 && qstrcmp(argv[1], "--child") == 0) {
        const QByteArray part = argv[2];
        if (part == "window")
            return childWindow(argc, argv, mainEntered);
        if (part == "ports")
            return childPortProbe(argc, argv);
        if (part == "dialogs")
            return childDialogs(argc, argv);
        return childFonts(argc, argv);
    }
    return parent(argc, argv);
}
