// Times qv540-cli fleet against the emulator's stream of radios, paced at 9600 baud 8N1, on one
// cable and on four at once. Per radio, the time from its first answer to its row (the log's
// seconds, without the wait for the person) against the wire time of a read, a write and a read
// back: the goal is 1.05 times the wire or less. Across cables, the radios done per second of
// the job on four cables against one: the goal is 3.6 times or more.
//
//   qv540-bench-fleet [RADIOS_PER_CABLE]

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr double ByteSeconds = 10.0 / 9600.0;
constexpr int RadioWireBytes = 1204 + 986 + 1204; // read, write, read back, end frames included

struct Job
{
    QList<double> seconds; // per radio, from the log
    double wall = 0;       // the whole job
    bool ok = false;
};

QList<double> loggedSeconds(const QString &log)
{
    QFile file(log);
    QList<double> seconds;
    if (!file.open(QIODevice::ReadOnly))
        return seconds;
    const QList<QByteArray> header = file.readLine().trimmed().split(',');
    const qsizetype column = header.indexOf("seconds");
    const qsizetype result = header.indexOf("result");
    while (!file.atEnd()) {
        const QList<QByteArray> cells = file.readLine().trimmed().split(',');
        if (cells.value(result) == "OK")
            seconds << cells.value(column).toDouble();
    }
    return seconds;
}

Job runJob(const QString &folder, const QString &programming, int cables, int radios)
{
    QProcess emulator;
    emulator.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    emulator.start(QStringLiteral(QV540_RADIO_SIM),
                   {"--memory", programming, "--links", QString::number(cables), "--radios", QString::number(radios),
                    "--swap-time", "3000"});
    QStringList arguments {"fleet",   programming,
                           "--count", QString::number(cables * radios),
                           "--log",   QDir(folder).filePath(QStringLiteral("fleet-%1.csv").arg(cables))};
    while (arguments.count("--port") < cables && emulator.waitForReadyRead(5000))
        while (emulator.canReadLine())
            arguments << "--port" << QString::fromLocal8Bit(emulator.readLine().trimmed());
    Job job;
    QProcess cli;
    cli.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    cli.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cli.start(QStringLiteral(QV540_CLI), arguments);
    job.ok = cli.waitForFinished(10 * 60 * 1000) && cli.exitCode() == 0;
    job.wall = clock.nsecsElapsed() / 1e9;
    emulator.terminate();
    emulator.waitForFinished();
    job.seconds = loggedSeconds(arguments.at(5));
    return job;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int radios = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QTemporaryDir folder;
    const QString programming = folder.filePath("plan.DAT");
    if (!QFile::copy(QStringLiteral(QV540_SOURCE_DIR "/examples/sample.DAT"), programming))
        return 1;

    const double wire = RadioWireBytes * ByteSeconds;
    double throughput[2] = {0, 0};
    for (int cables : {1, 4}) {
        const Job job = runJob(folder.path(), programming, cables, radios);
        if (!job.ok || job.seconds.size() != cables * radios) {
            std::fprintf(stderr, "the job on %d cable(s) failed\n", cables);
            return 1;
        }
        double sum = 0;
        double worst = 0;
        for (double s : job.seconds) {
            sum += s;
            worst = std::max(worst, s);
        }
        const double mean = sum / job.seconds.size();
        throughput[cables == 4] = job.seconds.size() / job.wall;
        std::printf("%d cable(s), %lld radios: per radio mean %.3f s (ratio %.3f), worst %.3f s (ratio %.3f) "
                    "against the wire's %.3f s; %.2f radios a minute\n",
                    cables, qlonglong(job.seconds.size()), mean, mean / wire, worst, worst / wire, wire,
                    60 * throughput[cables == 4]);
    }
    std::printf("four cables give %.2f times the throughput of one\n", throughput[1] / throughput[0]);
    return 0;
}
