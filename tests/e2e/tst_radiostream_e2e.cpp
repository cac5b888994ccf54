// The emulator standing for the radios a cable meets in turn and the person who swaps them,
// driven through its pseudo-terminals by the session driver as a fleet job's worker drives a
// cable: polls (a handshake only) until a radio answers, a read, a write, a read back, then polls
// until the radio is gone.

#include "common/files.h"
#include "common/radioemulator.h"
#include "image/codec.h"
#include "link/sessiondriver.h"

#include <QtTest>
#include <memory>
#include <optional>

namespace {

// A silent session ends in 0.3 s, a result's hold in 0.1 s; the radios answer at once.
constexpr SessionDriver::Ticks Quick {50, 10};
constexpr int PowerTuningLow = 371;
constexpr int PowerTuningHigh = 376;
constexpr int BlockSize = ProtocolEngine::WriteBlockSize;

// What radio (from 1) of link (from 1) holds when first put on the cable: its own power tuning.
QByteArray radioMemory(QByteArray memory, int link, int radio)
{
    memory[PowerTuningLow] = char(radio % 256);
    memory[PowerTuningHigh] = char(16 * link + radio / 256);
    return memory;
}

// An image that says which radio it was written to.
RadioImage imageFor(int radio)
{
    EditorState state;
    state.embeddedTexts[0] = QStringLiteral("RADIO %1").arg(radio);
    return encodeImage(state);
}

// What a radio holds after a write that stored only its first `blocks` blocks.
QByteArray afterBlocks(QByteArray memory, const RadioImage &image, int blocks)
{
    for (const int address : ProtocolEngine::writeBlockAddresses(false).first(blocks))
        memory.replace(address - 0x0010, BlockSize, image.bytes().mid(address - 0x0010, BlockSize));
    return memory;
}

QStringList linesOf(const QString &path)
{
    return QString::fromUtf8(readFileBytes(path)).split(u'\n', Qt::SkipEmptyParts);
}

// The worker of one cable, one session at a time.
class Worker
{
public:
    explicit Worker(const QString &device) : m_driver(Quick) { m_open = m_driver.openPort(device); }
    bool isOpen() const { return m_open; }

    // One poll: the band code of the radio that answered.
    std::optional<quint8> poll()
    {
        QSignalSpy detected(&engine(), &ProtocolEngine::detectFinished);
        if (!run([this] { return m_driver.startDetect(); }, &ProtocolEngine::detectFinished))
            return std::nullopt;
        return detected.first().first().value<quint8>();
    }
    bool waitForRadio()
    {
        return QTest::qWaitFor([this] { return poll().has_value(); }, 10000);
    }
    // Polls until a poll meets silence: the radio was taken off.
    bool waitUntilGone()
    {
        return QTest::qWaitFor([this] { return !poll(); }, 10000);
    }
    std::optional<QByteArray> read()
    {
        QSignalSpy finished(&engine(), &ProtocolEngine::readFinished);
        if (!run([this] { return m_driver.startRead(); }, &ProtocolEngine::readFinished))
            return std::nullopt;
        m_readBand = finished.first().at(1).toInt();
        return finished.first().first().value<RadioImage>().bytes();
    }
    // The band the radio reported in the last read.
    int readBand() const { return m_readBand; }
    bool write(const RadioImage &image)
    {
        engine().setImageProvider([image] { return image; });
        return run([this] { return m_driver.startWrite(false); }, &ProtocolEngine::writeFinished);
    }
    ProtocolEngine &engine() { return m_driver.engine(); }

private:
    // Runs a session once the last one's hold is over; whether it ended in `finished`. The loop
    // ends with the session, so that the radio's replies are taken as they come.
    template <typename Start, typename Signal>
    bool run(Start start, Signal finished)
    {
        QEventLoop loop;
        bool succeeded = false;
        QObject::connect(&engine(), finished, &loop, [&] {
            succeeded = true;
            loop.quit();
        });
        QObject::connect(&engine(), &ProtocolEngine::communicationError, &loop, &QEventLoop::quit);
        if (!QTest::qWaitFor([&] { return start() == SessionDriver::StartResult::Started; }, 5000))
            return false;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        return succeeded;
    }

    SessionDriver m_driver;
    bool m_open = false;
    int m_readBand = -1;
};

} // namespace

class TestRadioStreamE2e : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void radiosComeAndGoInTurn();
    void silentRadioIsTakenOffAfterTheFaultTime();
    void cutOffWriteLeavesItsFirstBlocks();
    void swapBeforeVerifyMeetsTheNextRadio();
    void radioPutOnAgainKeepsItsMemoryAndBand();
    void twoLinksEachWithItsStream();
    void nonsensicalOptionsAreRefused_data();
    void nonsensicalOptionsAreRefused();

private:
    // The emulator with the stream `text` (or the options alone when empty), the pattern memory,
    // short swap and fault times and the record in m_dir; null when it does not start.
    std::unique_ptr<Radio> startStream(const QString &text, const QStringList &options = {}, int links = 1);
    QString saved(const QString &name) const { return m_dir->filePath("saved/" + name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_memory;
};

void TestRadioStreamE2e::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_memory = memoryPattern(1024, 5);
}

std::unique_ptr<Radio> TestRadioStreamE2e::startStream(const QString &text, const QStringList &options, int links)
{
    const QString memoryFile = m_dir->filePath("memory.bin");
    const QString streamFile = m_dir->filePath("stream.txt");
    if (!writeFileBytes(memoryFile, m_memory) || !writeFileBytes(streamFile, text.toUtf8()))
        return nullptr;
    QStringList arguments {"--unpaced",    "--memory", memoryFile,   "--swap-time", "100",
                           "--fault-time", "200",      "--save-dir", saved(".")};
    if (!text.isEmpty())
        arguments << "--stream" << streamFile;
    auto radio = std::make_unique<Radio>();
    return radio->start(arguments + options, links) ? std::move(radio) : nullptr;
}

// Each radio in turn: read with its own tuning, written, read back, taken off after the poll
// that follows; the files keep each radio's memory as presented and as left, the log each event.
void TestRadioStreamE2e::radiosComeAndGoInTurn()
{
    const auto radio = startStream({}, {"--radios", "3"});
    QVERIFY(radio);
    Worker worker(radio->device());
    QVERIFY(worker.isOpen());
    QStringList expectedEvents;
    const qsizetype writeBlocks = ProtocolEngine::writeBlockAddresses(false).size();
    for (int number = 1; number <= 3; ++number) {
        QVERIFY2(worker.waitForRadio(), qPrintable(QString::number(number)));
        const auto before = worker.read();
        QVERIFY(before);
        QCOMPARE(before->toHex(' '), radioMemory(m_memory, 1, number).toHex(' '));
        const RadioImage image = imageFor(number);
        QVERIFY(worker.write(image));
        const auto after = worker.read();
        QVERIFY(after);
        QCOMPARE(after->toHex(' '), memoryAfterWrite(*before, image.bytes(), false).toHex(' '));
        QVERIFY(worker.waitUntilGone());

        QCOMPARE(readFileBytes(saved(QStringLiteral("link-1-appearance-%1.bin").arg(number))), *before);
        QCOMPARE(readFileBytes(saved(QStringLiteral("link-1-radio-%1.bin").arg(number))), *after);
        const QString prefix = QStringLiteral("appearance %1 radio %1 ").arg(number);
        expectedEvents << prefix + "presented" << prefix + "write started"
                       << prefix + QStringLiteral("write ended %1 blocks").arg(writeBlocks) << prefix + "taken off";
    }
    QVERIFY(!worker.poll()); // no radio after the last
    QCOMPARE(linesOf(saved("link-1-events.log")), expectedEvents);
}

void TestRadioStreamE2e::silentRadioIsTakenOffAfterTheFaultTime()
{
    const auto radio = startStream("1 silent\n2\n");
    QVERIFY(radio);
    Worker worker(radio->device());
    QVERIFY(worker.poll()); // its first session is answered
    QVERIFY(!worker.read());
    QVERIFY(!worker.engine().identified());
    QVERIFY(worker.waitForRadio());
    const auto next = worker.read();
    QVERIFY(next);
    QCOMPARE(next->toHex(' '), radioMemory(m_memory, 1, 2).toHex(' '));
    QCOMPARE(linesOf(saved("link-1-events.log")),
             QStringList({"appearance 1 radio 1 presented", "appearance 1 radio 1 fell silent",
                          "appearance 1 radio 1 taken off", "appearance 2 radio 2 presented"}));
}

// The radio keeps exactly the blocks it acknowledged, and is taken off without a poll.
void TestRadioStreamE2e::cutOffWriteLeavesItsFirstBlocks()
{
    const auto radio = startStream("1 cut-off=5\n2\n");
    QVERIFY(radio);
    Worker worker(radio->device());
    QVERIFY(worker.waitForRadio());
    const auto before = worker.read();
    QVERIFY(before);
    const RadioImage image = imageFor(1);
    QVERIFY(!worker.write(image));
    QCOMPARE(worker.engine().acknowledgedBlocks().size(), 5);
    QVERIFY(worker.waitForRadio());
    QCOMPARE(worker.read().value_or(QByteArray()), radioMemory(m_memory, 1, 2));

    QCOMPARE(readFileBytes(saved("link-1-radio-1.bin")).toHex(' '), afterBlocks(*before, image, 5).toHex(' '));
    QCOMPARE(linesOf(saved("link-1-events.log")).mid(0, 4),
             QStringList({"appearance 1 radio 1 presented", "appearance 1 radio 1 write started",
                          "appearance 1 radio 1 fell silent", "appearance 1 radio 1 taken off"}));
}

// Taken off as the write ends: the read back meets the next radio, at once.
void TestRadioStreamE2e::swapBeforeVerifyMeetsTheNextRadio()
{
    const auto radio = startStream("1 swap-before-verify\n2\n");
    QVERIFY(radio);
    Worker worker(radio->device());
    QVERIFY(worker.waitForRadio());
    const auto before = worker.read();
    QVERIFY(before);
    const RadioImage image = imageFor(1);
    QVERIFY(worker.write(image));
    const auto readBack = worker.read();
    QVERIFY(readBack);
    QCOMPARE(readBack->toHex(' '), radioMemory(m_memory, 1, 2).toHex(' '));
    QCOMPARE(readFileBytes(saved("link-1-radio-1.bin")), memoryAfterWrite(*before, image.bytes(), false));
}

// Radio 1 comes back as it was written; radio 2 reports the band its first line gave it both times.
void TestRadioStreamE2e::radioPutOnAgainKeepsItsMemoryAndBand()
{
    const auto radio = startStream("# two radios, each twice\n1\n2 band=3 # given once\n1\n2\n");
    QVERIFY(radio);
    Worker worker(radio->device());
    QVERIFY(worker.waitForRadio());
    QVERIFY(worker.read());
    const RadioImage image = imageFor(1);
    QVERIFY(worker.write(image));
    const auto written = worker.read();
    QVERIFY(written);
    QVERIFY(worker.waitUntilGone());

    QVERIFY(worker.waitForRadio());
    QVERIFY(worker.read());
    QCOMPARE(worker.readBand(), 3);
    QVERIFY(worker.waitUntilGone());

    QVERIFY(worker.waitForRadio());
    QCOMPARE(worker.read().value_or(QByteArray()).toHex(' '), written->toHex(' '));
    QCOMPARE(readFileBytes(saved("link-1-appearance-3.bin")), *written);
    QVERIFY(worker.waitUntilGone());

    QVERIFY(worker.waitForRadio());
    QVERIFY(worker.read());
    QCOMPARE(worker.readBand(), 3);
}

// Each link its own radios, told apart by the link in their tuning, its own record and frame log.
void TestRadioStreamE2e::twoLinksEachWithItsStream()
{
    const QString log = m_dir->filePath("frames.log");
    const auto radio = startStream({}, {"--links", "2", "--radios", "2", "--log", log}, 2);
    QVERIFY(radio);
    QCOMPARE(radio->devices().size(), 2);
    QVERIFY(radio->devices().at(0) != radio->devices().at(1));
    Worker first(radio->devices().at(0));
    Worker second(radio->devices().at(1));
    QVERIFY(first.waitForRadio());
    QVERIFY(second.waitForRadio());
    QCOMPARE(first.read().value_or(QByteArray()), radioMemory(m_memory, 1, 1));
    QVERIFY(first.waitUntilGone());
    QVERIFY(first.waitForRadio());
    QCOMPARE(first.read().value_or(QByteArray()), radioMemory(m_memory, 1, 2));
    QCOMPARE(second.read().value_or(QByteArray()), radioMemory(m_memory, 2, 1));

    QCOMPARE(readFileBytes(saved("link-2-appearance-1.bin")), radioMemory(m_memory, 2, 1));
    QCOMPARE(linesOf(saved("link-2-events.log")), QStringList {"appearance 1 radio 1 presented"});
    QCOMPARE(framesFromProgram(m_dir->filePath("frames-2.log")).count("52 00 10 40"), 1); // one read
    QCOMPARE(framesFromProgram(log).count("52 00 10 40"), 2);
}

void TestRadioStreamE2e::nonsensicalOptionsAreRefused_data()
{
    QTest::addColumn<QString>("stream");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("a fault of the whole run") << "1\n" << QStringList {"--silent-after", "3"};
    QTest::newRow("one file saved for many radios") << "1\n" << QStringList {"--save", "radio.bin"};
    QTest::newRow("a stream and radios") << "1\n" << QStringList {"--radios", "2"};
    QTest::newRow("a swap time without a stream") << "" << QStringList {"--swap-time", "5"};
    QTest::newRow("radio 0") << "0\n" << QStringList {};
    QTest::newRow("radio 4096") << "4096\n" << QStringList {};
    QTest::newRow("an unknown option") << "1 loud\n" << QStringList {};
    QTest::newRow("two faults") << "1 silent cut-off=3\n" << QStringList {};
    QTest::newRow("cut-off without blocks") << "1 cut-off=x\n" << QStringList {};
    QTest::newRow("band 7") << "1 band=7\n" << QStringList {};
    QTest::newRow("16 links") << "1\n" << QStringList {"--links", "16"};
    QTest::newRow("one link path for two links") << "" << QStringList {"--links", "2", "--link", "/tmp/x"};
    QTest::newRow("one serial number for two adapters")
        << "" << QStringList {"--links", "2", "--device-list", "/tmp", "--usb-serial", "A1"};
}

// A usage error: status 2 and no terminal.
void TestRadioStreamE2e::nonsensicalOptionsAreRefused()
{
    QFETCH(QString, stream);
    QFETCH(QStringList, options);
    const QString streamFile = m_dir->filePath("stream.txt");
    QVERIFY(writeFileBytes(streamFile, stream.toUtf8()));
    QProcess process;
    process.start(QStringLiteral(QV540_RADIO_SIM),
                  (stream.isEmpty() ? QStringList() : QStringList {"--stream", streamFile}) + options);
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(process.readAllStandardOutput(), QByteArray());
    QVERIFY(!process.readAllStandardError().isEmpty());
}

QTEST_GUILESS_MAIN(TestRadioStreamE2e)
#include "tst_radiostream_e2e.moc"
