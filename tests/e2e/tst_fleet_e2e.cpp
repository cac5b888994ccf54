// qv540-cli fleet against the emulator's stream of radios, through real pseudo-terminals: the
// log's rows are exactly the radios' fates, the kept copies are the radios' memories before the
// job changed them, every radio written holds the file, and none is written twice.

#include "common/files.h"
#include "common/portholder.h"
#include "common/radioemulator.h"
#include "link/portlock.h"
#include "link/protocolengine.h"
#include "link/sessiondriver.h"
#include "storage/datafile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

// The tool running a job, until it ends by itself or is interrupted.
struct FleetRun
{
    int status = -1;
    QByteArray out;
    QByteArray err;
};

FleetRun runFleet(const QStringList &arguments, int timeout = 60000,
                  std::function<bool(const QByteArray &err)> interruptWhen = {})
{
    QProcess process;
    process.start(QStringLiteral(QV540_CLI), QStringList {"fleet"} + arguments);
    FleetRun run;
    QElapsedTimer clock;
    clock.start();
    bool interrupted = false;
    while (process.state() != QProcess::NotRunning && clock.elapsed() < timeout) {
        process.waitForReadyRead(50);
        run.err += process.readAllStandardError();
        if (interruptWhen && !interrupted && interruptWhen(run.err)) {
            ::kill(pid_t(process.processId()), SIGINT);
            interrupted = true;
        }
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.err += process.readAllStandardError();
    run.out = process.readAllStandardOutput();
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

// The log's rows, each as its columns by name.
QList<QHash<QString, QString>> logRows(const QString &path)
{
    const QStringList lines = QString::fromUtf8(readFileBytes(path)).split('\n', Qt::SkipEmptyParts);
    QList<QHash<QString, QString>> rows;
    if (lines.isEmpty())
        return rows;
    const QStringList columns = lines.first().split(',');
    for (const QString &line : lines.mid(1)) {
        const QStringList cells = line.split(','); // no cell of these rows holds a comma
        QHash<QString, QString> row;
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns.at(i), cells.value(i));
        rows.append(row);
    }
    return rows;
}

QStringList resultsOf(const QList<QHash<QString, QString>> &rows)
{
    QStringList results;
    for (const auto &row : rows)
        results << row.value("result");
    return results;
}

// The bytes a write of a data file's programming sends, as the radio should hold them.
QByteArray sentBlocks(const QByteArray &memory)
{
    return ProtocolEngine::blockBytes(RadioImage(memory), ProtocolEngine::writeBlockAddresses(false));
}

QByteArray keptImage(const QString &path)
{
    const DataFile::ReadResult kept = DataFile::read(path);
    return kept.status == DataFile::ReadStatus::Ok ? kept.image.bytes() : QByteArray();
}

// How many writes to each radio the emulator saw end whole, from its event log.
QHash<int, int> wholeWrites(const QString &events)
{
    QHash<int, int> writes;
    for (const QString &line : QString::fromUtf8(readFileBytes(events)).split('\n')) {
        // "appearance 3 radio 2 write ended 46 blocks"
        const QStringList words = line.split(' ');
        if (words.size() >= 7 && words.at(4) == "write" && words.at(5) == "ended"
            && words.at(6).toInt() == int(ProtocolEngine::writeBlockAddresses(false).size()))
            ++writes[words.at(3).toInt()];
    }
    return writes;
}

} // namespace

class TestFleetE2e : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void thirtyRadiosOnOneCable();
    void fourCablesAtOnce();
    void interruptedMidWrite();
    void busyCableIsWaitedForAndLogged();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QByteArray m_programming; // the image the job writes
};

void TestFleetE2e::initTestCase()
{
    qputenv(SessionDriver::TestTickVariable, "50");
    QVERIFY(m_dir.isValid());
    const DataFile::ReadResult sample = DataFile::read(QStringLiteral(QV540_SOURCE_DIR "/examples/sample.DAT"));
    QCOMPARE(sample.status, DataFile::ReadStatus::Ok);
    QVERIFY(QFile::copy(QStringLiteral(QV540_SOURCE_DIR "/examples/sample.DAT"), path("plan.DAT")));
    m_programming = sample.image.bytes();
}

void TestFleetE2e::thirtyRadiosOnOneCable()
{
    // Thirty radios in 32 appearances: radio 5 on another band, 10 falls silent after the poll,
    // 15 is cut off after 20 blocks and comes back, 20 is swapped for 21 before its read back,
    // and radio 3 is put back on the cable after it was done.
    QStringList stream;
    for (int radio = 1; radio <= 24; ++radio) {
        const QString fault = radio == 5 ? " band=5"
            : radio == 10                ? " silent"
            : radio == 15                ? " cut-off=20"
            : radio == 20                ? " swap-before-verify"
                                         : "";
        stream << QString::number(radio) + fault;
    }
    stream << "15"
           << "3"
           << "25"
           << "26"
           << "27"
           << "28"
           << "29"
           << "30";
    QVERIFY(writeFileBytes(path("stream.txt"), stream.join('\n').toUtf8() + '\n'));
    const QString saved = path("radios");
    QVERIFY(QDir().mkpath(saved));
    Radio radio;
    // The radios hold the emulator's own memory, not the programming, until written.
    QVERIFY(radio.start({"--unpaced", "--stream", path("stream.txt"), "--swap-time", "600", "--fault-time", "2500",
                         "--save-dir", saved}));

    const FleetRun run = runFleet(
        {path("plan.DAT"), "--port", radio.device(), "--log", path("thirty.csv"), "--count", "27", "--json"}, 120000);
    QCOMPARE(run.status, 9); // radio 20 was written but never verified: it needs attention
    const auto rows = logRows(path("thirty.csv"));
    QStringList expected;
    for (int row = 1; row <= 32; ++row)
        expected << "OK";
    expected[4] = "BAND_MISMATCH";
    expected[9] = "NO_ANSWER";
    expected[14] = "CUT_OFF";
    expected[19] = "SWAPPED";
    expected[25] = "ALREADY_DONE";
    QCOMPARE(resultsOf(rows), expected);
    QCOMPARE(rows.at(14).value("blocks_done"), "20");
    QVERIFY(run.err.contains("Needs attention: row 20 on"));
    QVERIFY(!run.err.contains("Needs attention: row 15 on")); // closed when radio 15 came back
    QCOMPARE(run.out.count('\n'), 32);                        // a JSON line per row
    QCOMPARE(QJsonDocument::fromJson(run.out.split('\n').at(25)).object().value("result").toString(), "ALREADY_DONE");

    // Row N is appearance N's radio, radio 21 read by row 20's read back among them.
    for (int row = 0; row < rows.size(); ++row) {
        const QString kept = rows.at(row).value("kept_copy");
        if (row == 9) {
            QVERIFY2(kept.isEmpty(), "the silent radio was never read");
            continue;
        }
        const QByteArray before = readFileBytes(QStringLiteral("%1/link-1-appearance-%2.bin").arg(saved).arg(row + 1));
        QVERIFY2(!before.isEmpty(), qPrintable(QString::number(row + 1)));
        QCOMPARE(keptImage(kept), before.left(RadioImage::EncodedSize));
    }

    // Every radio written holds the file, whole; radio 5 and 10 are as they were; none was
    // written whole twice (radio 15's first write was cut off).
    QVERIFY(radio.stop());
    const QHash<int, int> writes = wholeWrites(QStringLiteral("%1/link-1-events.log").arg(saved));
    for (int number = 1; number <= 30; ++number) {
        const QByteArray memory = readFileBytes(QStringLiteral("%1/link-1-radio-%2.bin").arg(saved).arg(number));
        const bool untouched = number == 5 || number == 10;
        QCOMPARE(writes.value(number), untouched ? 0 : 1);
        QCOMPARE(sentBlocks(memory) == sentBlocks(m_programming), !untouched);
    }
}

void TestFleetE2e::fourCablesAtOnce()
{
    const QString saved = path("four");
    QVERIFY(QDir().mkpath(saved));
    QProcess emulator;
    emulator.start(QStringLiteral(QV540_RADIO_SIM),
                   {"--unpaced", "--memory", path("plan.DAT"), "--links", "4", "--radios", "3", "--swap-time", "600",
                    "--save-dir", saved});
    QStringList devices;
    while (devices.size() < 4 && emulator.waitForReadyRead(5000))
        while (emulator.canReadLine())
            devices << QString::fromLocal8Bit(emulator.readLine().trimmed());
    QCOMPARE(devices.size(), 4);

    QStringList arguments {path("plan.DAT"), "--log", path("four.csv"), "--count", "12"};
    for (const QString &device : devices)
        arguments << "--port" << device;
    const FleetRun run = runFleet(arguments);
    emulator.terminate();
    QVERIFY(emulator.waitForFinished(5000));
    QCOMPARE(run.status, 0);
    const auto rows = logRows(path("four.csv"));
    QCOMPARE(resultsOf(rows), QStringList(12, "OK"));
    QHash<QString, int> rowsOnPort;
    for (const auto &row : rows)
        ++rowsOnPort[row.value("port")];
    for (const QString &device : devices)
        QCOMPARE(rowsOnPort.value(device), 3);
    for (int link = 1; link <= 4; ++link)
        for (int number = 1; number <= 3; ++number)
            QCOMPARE(
                sentBlocks(readFileBytes(QStringLiteral("%1/link-%2-radio-%3.bin").arg(saved).arg(link).arg(number))),
                sentBlocks(m_programming));
}

void TestFleetE2e::interruptedMidWrite()
{
    // A slow line keeps the write going long enough to stop it midway, on the program's own
    // time-outs: a block of a read takes longer than the short test tick's.
    qunsetenv(SessionDriver::TestTickVariable);
    const auto restoreTheTick = qScopeGuard([] { qputenv(SessionDriver::TestTickVariable, "50"); });
    Radio radio;
    QVERIFY(radio.start({"--baud", "2400", "--memory", path("plan.DAT"), "--radios", "1"}));
    const FleetRun run = runFleet({path("plan.DAT"), "--port", radio.device(), "--log", path("stopped.csv")}, 30000,
                                  [writing = QElapsedTimer()](const QByteArray &err) mutable {
                                      // A second into the write: some 10 of its 46 blocks are in.
                                      if (!writing.isValid() && err.contains(": writing\n"))
                                          writing.start();
                                      return writing.isValid() && writing.elapsed() > 1000;
                                  });
    QCOMPARE(run.status, 130);
    const auto rows = logRows(path("stopped.csv"));
    QCOMPARE(resultsOf(rows), QStringList {"CUT_OFF"});
    QVERIFY(rows.first().value("blocks_done").toInt() < rows.first().value("blocks_total").toInt());
    QVERIFY(run.err.contains("Needs attention: row 1 on"));
    // The copy of what the radio held, named by its row, and nothing else.
    const QStringList kept = QDir(path("stopped")).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(path("stopped/") + kept.first(), rows.first().value("kept_copy"));
    QVERIFY(kept.first().startsWith("row-0001_"));
}

// A cable another program holds is shown as busy with its holder and tried again, never taken
// for a cable without a radio; held to the end, it gets its row and the status says so.
void TestFleetE2e::busyCableIsWaitedForAndLogged()
{
    Radio free;
    QVERIFY(free.start({"--unpaced", "--radios", "2", "--swap-time", "600"}));
    Radio held;
    QVERIFY(held.start({"--unpaced", "--radios", "1"}));
    PortHolder holder;
    QVERIFY(holder.lock(PortLock::pathOf(held.device()),
                        QByteArray::number(holder.process()).rightJustified(10) + " minicom alice\n"));
    const FleetRun run = runFleet({path("plan.DAT"), "--port", free.device(), "--port", held.device(), "--log",
                                   path("busy.csv"), "--count", "2"});
    QCOMPARE(run.status, 7);
    QCOMPARE(resultsOf(logRows(path("busy.csv"))), QStringList({"OK", "OK", "PORT_BUSY"}));
    const QString shown = QStringLiteral("%1: cannot be opened: ").arg(held.device());
    QVERIFY2(run.err.contains(shown.toUtf8()) && run.err.contains(QByteArray::number(holder.process())),
             run.err.constData());
    QCOMPARE(run.err.count(shown.toUtf8()), 1); // tried again without a line each time
}

QTEST_GUILESS_MAIN(TestFleetE2e)
#include "tst_fleet_e2e.moc"
