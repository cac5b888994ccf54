/*
 * Tests ProtocolEngine, the session logic between the program and the radio. It covers the
 * handshake, a read of 1024 bytes in 64-byte blocks, a write of 16-byte blocks, the question asked
 * when the radio's band differs, time-outs, and the hold in which the result blinks and commands
 * stay locked. Harness stands for both sides: frames the engine emits through frameToSend collect
 * in sent, and run() feeds back what replyTo() makes of each in turn. Both timers are driven by
 * hand through sessionTick() and blinkTick(), so a time-out is a number of ticks.
 */
#include "link/protocolengine.h"

#include <QtTest>
#include <optional>

namespace {

constexpr char Ack = 0x06;
// One-byte frames that the tests compare with what the engine sends.
const QByteArray AckFrame(1, Ack);
const QByteArray GoOnFrame(1, 0x02);
const QByteArray EndFrame(1, 'E');

QByteArray identity(quint8 code)
{
    // Eight bytes: the fixed prefix, the band code, then two zero bytes. The engine rejects
    // another prefix, as the "identity without model" row shows.
    return QByteArray("QVX54") + char(code) + QByteArray(2, '\0');
}

QByteArray dataFrame(int address, const QByteArray &data)
{
    // The fourth byte is the data length, 0x40 for a 64-byte read block, so the frame for 0x0010
    // is 'W', 0x00, 0x10, 0x40 followed by 64 bytes: 68 in all. Write blocks carry 0x10 and 16
    // bytes instead.
    return QByteArray(1, 'W') + char(address >> 8) + char(address & 0xFF) + char(0x40) + data;
}

QByteArray pattern(int size, int seed)
{
    QByteArray bytes;
    // Byte i is (7i + seed) mod 256; seed 3 gives 3, 10, 17, and so on.
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 7 + seed) & 0xFF));
    return bytes;
}

int addressOf(const QByteArray &frame)
{
    // The address is big-endian in bytes 1 and 2, so 0x00, 0x50 gives 0x0050.
    return (quint8(frame.at(1)) << 8) | quint8(frame.at(2));
}

// The engine with a host that records everything it is asked to do, and a radio that answers
// each frame as the radio does.
struct Harness
{
    ProtocolEngine engine;
    QList<QByteArray> sent;
    qsizetype answered = 0; // frames of sent the radio has answered
    // A read of address a answers with memory from a - 0x10, so block 0x0010 is memory[0..63] and
    // the last block 0x03D0 ends at byte 1024.
    QByteArray memory = pattern(1024, 3);
    QList<QByteArray> written; // write blocks as the radio received them
    quint8 bandCode = 0x33;
    int selectedBand = 0;
    // 848 bytes, enough for the highest write block 0x0350, which covers image bytes 0x340 to
    // 0x34F.
    RadioImage writeImage = RadioImage(pattern(848, 11));
    int imageRequests = 0;
    int questions = 0;
    // Answering inside the signal handler lets the question close before startWrite() or receive()
    // returns.
    std::optional<bool> answer; // given at once when set; otherwise the question stays open
    int errors = 0;
    int maxProgress = 0;
    std::optional<RadioImage> readImage;
    // -2 is neither a band nor the -1 of an unknown code, so it shows whether readFinished was
    // emitted.
    int readBand = -2;
    bool writeDone = false;

    Harness()
    {
        // Counts the calls, so tests can check that the image is asked for only once the write
        // gets past the handshake.
        engine.setImageProvider([this] {
            ++imageRequests;
            return writeImage;
        });
        engine.setWriteBandProvider([this] { return selectedBand; });
        QObject::connect(&engine, &ProtocolEngine::frameToSend,
                         [this](const QByteArray &frame) { sent.append(frame); });
        QObject::connect(&engine, &ProtocolEngine::progressChanged,
                         [this](int value) { maxProgress = std::max(maxProgress, value); });
        QObject::connect(&engine, &ProtocolEngine::communicationError, [this] { ++errors; });
        QObject::connect(&engine, &ProtocolEngine::writeFinished, [this] { writeDone = true; });
        QObject::connect(&engine, &ProtocolEngine::readFinished, [this](const RadioImage &image, int band) {
            readImage = image;
            readBand = band;
        });
        QObject::connect(&engine, &ProtocolEngine::bandQuestionAsked, [this] {
            ++questions;
            if (answer)
                engine.answerBandQuestion(*answer);
        });
    }

    QByteArray replyTo(const QByteArray &frame)
    {
        // The wake-up frame and an ack get an ack, and the go-on frame gets the identity. A 4-byte
        // 'R' request gets a 64-byte data frame, and a 20-byte 'W' block (4 header bytes plus 16
        // data bytes) is recorded and acknowledged. The end frame and anything else get no reply.
        if (frame == ProtocolEngine::wakeUpFrame() || frame == AckFrame)
            return AckFrame;
        if (frame == GoOnFrame)
            return identity(bandCode);
        if (frame.size() == 4 && frame.at(0) == 'R')
            return dataFrame(addressOf(frame), memory.mid(addressOf(frame) - 0x10, 64));
        if (frame.size() == 20 && frame.at(0) == 'W') {
            written.append(frame);
            return AckFrame;
        }
        return {};
    }

    // Lets the radio answer until the engine sends nothing more.
    void run()
    {
        // A loop over indices, not a range, because each reply can make the engine append more
        // frames to sent.
        while (answered < sent.size()) {
            const QByteArray reply = replyTo(sent.at(answered++));
            if (!reply.isEmpty())
                engine.receive(reply);
        }
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            engine.sessionTick();
    }

    // Starts a session and brings it past the identity, without the radio's help.
    void toDataPhase(ProtocolEngine::Operation operation)
    {
        // Only the radio's ack and identity are given. The engine answers the identity with its
        // own ack, and marking all frames answered stops run() from replying to the handshake a
        // second time.
        operation == ProtocolEngine::Operation::Read ? engine.startRead() : engine.startWrite(false);
        engine.receive(AckFrame);
        engine.receive(identity(bandCode));
        answered = sent.size();
    }
};

} // namespace

class TestProtocolEngine : public QObject
{
    Q_OBJECT

private slots:
    void readFetchesTheWholeMemory_data();
    void readFetchesTheWholeMemory();
    void writeSendsTheDocumentedBlocks_data();
    void writeSendsTheDocumentedBlocks();
    void detectEndsAfterTheIdentity();
    void bandQuestion_data();
    void bandQuestion();
    void bandQuestionOnlyBeforeTheFirstBlock();
    void replyRecognition_data();
    void replyRecognition();
    void silenceEndsTheSession();
    void sessionTimerStandsStillWhileTheQuestionIsOpen();
    void acknowledgeWhereDataIsDueEndsTheRead();
    void repliesAfterTheTimeOutAreIgnored();
    void holdKeepsCommandsLockedForTenBlinks();
    void portFailureEndsTheSessionAtOnce();
    void abort();
};

void TestProtocolEngine::readFetchesTheWholeMemory_data()
{
    QTest::addColumn<quint8>("code");
    QTest::addColumn<int>("band");
    QTest::newRow("0x33 band 0") << quint8(0x33) << 0;
    QTest::newRow("0x21 band 1") << quint8(0x21) << 1;
    QTest::newRow("0x01 band 5") << quint8(0x01) << 5;
    QTest::newRow("0x73 band 6") << quint8(0x73) << 6;
    QTest::newRow("unknown code") << quint8(0x99) << -1;
}

void TestProtocolEngine::readFetchesTheWholeMemory()
{
    QFETCH(quint8, code);
    QFETCH(int, band);
    Harness h;
    h.bandCode = code;
    QVERIFY(h.engine.startRead());
    QVERIFY(h.engine.commandsLocked());
    h.run();

    // Wake-up, go-on, and the ack of the identity. Then, for each of the 16 blocks from 0x0010 to
    // 0x03D0, a request and the ack of its data, and last the end frame.
    QList<QByteArray> expected {ProtocolEngine::wakeUpFrame(), GoOnFrame, AckFrame};
    for (int address = 0x0010; address < 0x0410; address += 0x40)
        expected << ProtocolEngine::readRequest(address) << AckFrame;
    expected << EndFrame;
    QCOMPARE(h.sent, expected);
    QVERIFY(h.readImage);
    QCOMPARE(h.readImage->bytes(), h.memory);
    QCOMPARE(h.readBand, band);
    QCOMPARE(h.engine.status(), SessionMessage::ReadSuccess);
    QCOMPARE(h.maxProgress, 425);
    // A read never asks for an image to write.
    QCOMPARE(h.imageRequests, 0);
    QVERIFY(!h.engine.sessionTimerActive());
    QVERIFY(h.engine.blinkTimerActive()); // the result blinks during the hold
}

void TestProtocolEngine::writeSendsTheDocumentedBlocks_data()
{
    QTest::addColumn<bool>("debugUnlocked");
    QTest::newRow("normal") << false;
    QTest::newRow("debug unlocked") << true;
}

void TestProtocolEngine::writeSendsTheDocumentedBlocks()
{
    QFETCH(bool, debugUnlocked);
    Harness h;
    QVERIFY(h.engine.startWrite(debugUnlocked));
    // Nothing is asked for before the radio has identified itself.
    QCOMPARE(h.imageRequests, 0);
    h.run();

    QList<int> expected;
    // 23 blocks from 0x0010 to 0x0170. Then 0x0180 only when debugging is unlocked, then 0x01B8,
    // then 22 blocks from 0x0200 to 0x0350: 46 blocks, or 47.
    for (int address = 0x0010; address <= 0x0170; address += 0x10)
        expected << address;
    if (debugUnlocked)
        expected << 0x0180;
    expected << 0x01B8;
    for (int address = 0x0200; address <= 0x0350; address += 0x10)
        expected << address;
    QList<int> addresses;
    for (const QByteArray &block : h.written) {
        addresses << addressOf(block);
        QCOMPARE(block.at(3), char(0x10));
        // Each block sends the image's 16 bytes at its address minus 0x10.
        QCOMPARE(block.mid(4), h.writeImage.bytes().mid(addressOf(block) - 0x10, 16));
    }
    QCOMPARE(addresses, expected);
    QCOMPARE(ProtocolEngine::writeBlockAddresses(debugUnlocked), addresses);
    QCOMPARE(addresses.size(), debugUnlocked ? 47 : 46);
    QCOMPARE(h.sent.first(), ProtocolEngine::wakeUpFrame());
    QCOMPARE(h.sent.last(), EndFrame);
    QCOMPARE(h.imageRequests, 1);
    QVERIFY(h.writeDone);
    QCOMPARE(h.engine.status(), SessionMessage::WriteSuccess);
    QCOMPARE(h.maxProgress, 460);
    // Band code 0x33 is band 0, the selected band, so no question is asked.
    QCOMPARE(h.questions, 0);
}

// The handshake alone: the end frame follows the identity at once, nothing else is sent, and
// the commands are given back without the hold.
void TestProtocolEngine::detectEndsAfterTheIdentity()
{
    Harness h;
    // An unknown code still ends a detect normally and is reported as it is.
    h.bandCode = 0x99;
    std::optional<quint8> detected;
    QObject::connect(&h.engine, &ProtocolEngine::detectFinished, [&](quint8 code) { detected = code; });
    QVERIFY(h.engine.startDetect());
    h.run();
    QCOMPARE(h.sent, (QList<QByteArray> {ProtocolEngine::wakeUpFrame(), GoOnFrame, EndFrame}));
    QCOMPARE(detected, std::optional<quint8>(0x99));
    // The unknown code gives band -1.
    QCOMPARE(h.engine.identifiedBand(), -1);
    QCOMPARE(h.imageRequests, 0);
    QVERIFY(h.engine.isIdle());
    QVERIFY(!h.engine.commandsLocked());
    QVERIFY(!h.engine.sessionTimerActive() && !h.engine.blinkTimerActive());
    QVERIFY(h.engine.startRead()); // free for the next session at once
}

void TestProtocolEngine::bandQuestion_data()
{
    QTest::addColumn<quint8>("code");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("yes");
    // A question is asked whenever the identified band differs from the selected one, including an
    // unknown code and band 6. "yes" writes all blocks; "no" sends only the identity's ack and the
    // end frame.
    QTest::newRow("other band, no") << quint8(0x21) << 0 << false;
    QTest::newRow("other band, yes") << quint8(0x21) << 0 << true;
    QTest::newRow("unknown code, no") << quint8(0x99) << 0 << false;
    QTest::newRow("band 6, no") << quint8(0x73) << 0 << false;
}

void TestProtocolEngine::bandQuestion()
{
    QFETCH(quint8, code);
    QFETCH(int, selected);
    QFETCH(bool, yes);
    Harness h;
    h.bandCode = code;
    h.selectedBand = selected;
    h.answer = yes;
    h.engine.startWrite(false);
    // No band is known before an identity has been received.
    QCOMPARE(h.engine.identifiedBand(), -1);
    h.run();

    QCOMPARE(h.questions, 1);
    QCOMPARE(h.engine.identifiedBand(), ProtocolEngine::bandOfIdentityCode(code));
    if (yes) {
        QCOMPARE(h.written.size(), 46);
        QCOMPARE(h.engine.status(), SessionMessage::WriteSuccess);
    } else {
        // The radio is left untouched.
        const QList<QByteArray> expected {ProtocolEngine::wakeUpFrame(), GoOnFrame, AckFrame, EndFrame};
        QCOMPARE(h.sent, expected);
        QCOMPARE(h.engine.status(), SessionMessage::BandMismatch);
        QVERIFY(h.engine.commandsLocked()); // until the hold is over
    }
    QVERIFY(h.engine.isIdle());
}

void TestProtocolEngine::bandQuestionOnlyBeforeTheFirstBlock()
{
    Harness h;
    h.answer = true;
    h.engine.startWrite(false);
    h.engine.receive(AckFrame);
    h.engine.receive(identity(0x33));
    // The radio's ack of the engine's ack lets the first block, 0x0010, go out.
    h.engine.receive(AckFrame); // first block goes out
    h.selectedBand = 2;         // a band that changed now would leave the radio half written
    // Leaves only that first block unanswered, so run() goes on from it with the changed band in
    // place.
    h.answered = h.sent.size() - 1;
    h.run();
    // The band is compared once, before the first block, so the change made mid-write asks
    // nothing.
    QCOMPARE(h.questions, 0);
    QCOMPARE(h.written.size(), 46);
    QCOMPARE(h.engine.status(), SessionMessage::WriteSuccess);
}

// What the engine makes of replies: acknowledged or not, in the handshake and where a read
// expects the data of block 0x0010.
void TestProtocolEngine::replyRecognition_data()
{
    // clang-format off
    QTest::addColumn<bool>("readData");      // else the handshake, after the radio's 06
    QTest::addColumn<bool>("lineBreakFirst");
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<bool>("accepted");

    const QByteArray id = identity(0x33);
    const QByteArray data = dataFrame(0x0010, pattern(64, 5));
    QTest::newRow("identity whole") << false << false << QList<QByteArray> {id} << true;
    QTest::newRow("identity in pieces")
        << false << false << QList<QByteArray> {id.left(1), id.mid(1, 3), id.mid(4, 3), id.mid(7)} << true;
    // A stray byte spoils the identity both in the same read and in an earlier read.
    QTest::newRow("stray byte before identity") << false << false << QList<QByteArray> {"\x55" + id} << false;
    QTest::newRow("stray byte, then identity")
        << false << false << QList<QByteArray> {QByteArray(1, 0), id} << false;
    QTest::newRow("identity without model") << false << false << QList<QByteArray> {QByteArray("QVX55\x33\0\0", 8)} << false;
    // The rows show that a line break drops the next byte received. This clears a stray byte, but
    // it spoils an identity that follows the break directly.
    QTest::newRow("line break drops the stray byte")
        << false << true << QList<QByteArray> {QByteArray(1, 0) + id} << true;
    QTest::newRow("line break drops a byte of the identity")
        << false << true << QList<QByteArray> {id} << false;
    QTest::newRow("data whole") << true << false << QList<QByteArray> {data} << true;
    QTest::newRow("data in pieces") << true << false << QList<QByteArray> {data.left(30), data.mid(30)} << true;
    // Data must be exactly 68 bytes, carry the requested address and begin with 'W'.
    QTest::newRow("data of 67 bytes") << true << false << QList<QByteArray> {data.left(67)} << false;
    QTest::newRow("data of 69 bytes") << true << false << QList<QByteArray> {data + '\0'} << false;
    QTest::newRow("data for another address")
        << true << false << QList<QByteArray> {dataFrame(0x0050, pattern(64, 5))} << false;
    QTest::newRow("data without its mark")
        << true << false << QList<QByteArray> {"R" + data.mid(1)} << false;
    // clang-format on
}

void TestProtocolEngine::replyRecognition()
{
    QFETCH(bool, readData);
    QFETCH(bool, lineBreakFirst);
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(bool, accepted);
    Harness h;
    h.engine.startRead();
    // Answers the wake-up, so the engine sends go-on and waits for the identity.
    h.engine.receive(AckFrame);
    if (readData) {
        // The ack after the identity is the radio's, and it makes the engine request block 0x0010.
        h.engine.receive(identity(0x33));
        h.engine.receive(AckFrame);
        QCOMPARE(h.sent.last(), ProtocolEngine::readRequest(0x0010));
    }
    const qsizetype before = h.sent.size();
    if (lineBreakFirst)
        h.engine.lineBreak();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QCOMPARE(h.sent.size(), before); // nothing is acknowledged before the last piece
        h.engine.receive(pieces.at(i));
    }
    QCOMPARE(h.sent.size(), before + (accepted ? 1 : 0));
    if (accepted) {
        QCOMPARE(h.sent.last(), AckFrame);
        return;
    }
    // Five ticks without an accepted reply pass; the sixth times out, as silenceEndsTheSession
    // shows.
    h.ticks(6); // an unrecognised reply ends in the time-out
    QCOMPARE(h.errors, 1);
    QCOMPARE(h.sent.last(), EndFrame);
}

void TestProtocolEngine::silenceEndsTheSession()
{
    Harness h;
    // Expects two changes: locked at the start, then unlocked by the time-out.
    QSignalSpy unlocked(&h.engine, &ProtocolEngine::commandsLockedChanged);
    h.engine.startWrite(false);
    h.ticks(5);
    // The ack of the wake-up is accepted and the engine answers with go-on, which is why go-on is
    // the last frame after these ticks.
    h.engine.receive(AckFrame); // an accepted reply starts the count again
    h.ticks(5);
    QCOMPARE(h.errors, 0);
    QCOMPARE(h.sent.last(), GoOnFrame);

    h.engine.sessionTick();
    QCOMPARE(h.errors, 1);
    QCOMPARE(h.sent.last(), EndFrame);
    QVERIFY(h.engine.isIdle());
    QVERIFY(!h.engine.commandsLocked());
    QVERIFY(!h.engine.sessionTimerActive());
    QVERIFY(!h.engine.blinkTimerActive());
    // A failed session has no hold: no blinking status and commands given back at once.
    QVERIFY(!h.engine.statusVisible());
    QCOMPARE(unlocked.size(), 2);
}

void TestProtocolEngine::sessionTimerStandsStillWhileTheQuestionIsOpen()
{
    Harness h;
    // Band 3 against identity 0x33 (band 0) makes the engine ask once the radio's ack arrives.
    h.selectedBand = 3;
    h.toDataPhase(ProtocolEngine::Operation::Write);
    h.engine.receive(AckFrame);
    QVERIFY(h.engine.bandQuestionOpen());
    // The session timer is stopped while the question is open, so even 20 ticks give no time-out.
    h.ticks(20);
    QCOMPARE(h.errors, 0);

    h.engine.answerBandQuestion(true);
    // Answering sends the first block and starts the count anew: five ticks pass, the sixth times
    // out.
    QCOMPARE(addressOf(h.sent.last()), 0x0010);
    h.ticks(5);
    QCOMPARE(h.errors, 0);
    h.engine.sessionTick();
    QCOMPARE(h.errors, 1);
}

void TestProtocolEngine::acknowledgeWhereDataIsDueEndsTheRead()
{
    Harness h;
    h.toDataPhase(ProtocolEngine::Operation::Read);
    h.engine.receive(AckFrame);
    h.engine.receive(dataFrame(0x0010, pattern(64, 1)));
    h.engine.receive(AckFrame);
    QCOMPARE(h.sent.last(), ProtocolEngine::readRequest(0x0050));

    // An ack where data is due is an error at once, without waiting for the time-out.
    h.engine.receive(AckFrame); // where block 0x0050 is due
    QCOMPARE(h.errors, 1);
    QCOMPARE(h.sent.last(), EndFrame);
    // A failed read emits no image.
    QVERIFY(!h.readImage);
    QVERIFY(h.engine.isIdle());
}

void TestProtocolEngine::repliesAfterTheTimeOutAreIgnored()
{
    Harness h;
    // While the error message is open, the radio still answers.
    QObject::connect(&h.engine, &ProtocolEngine::communicationError, [&h] {
        // These replies arrive after the session has ended and must not start a new one.
        h.engine.receive(AckFrame);
        h.engine.receive(identity(0x33));
        QVERIFY(h.engine.commandsLocked()); // given back when the message closes
    });
    h.engine.startRead();
    h.ticks(6);
    QCOMPARE(h.sent.last(), EndFrame);
    h.engine.receive(AckFrame);
    h.engine.blinkTick();
    // Only the wake-up and the end frame were sent; the replies did not bring a go-on.
    QCOMPARE(h.sent.size(), 2);
    // The blink tick gives the commands back once the error handler has returned.
    QVERIFY(!h.engine.commandsLocked());

    // Bytes collected between sessions do not spoil the next one.
    h.engine.receive(QByteArray(100000, 0x06));
    // Marks the old frames answered, so run() does not reply to them in the new session.
    h.answered = h.sent.size();
    // The 100000 bytes received while idle are dropped when the new session starts.
    QVERIFY(h.engine.startRead());
    h.run();
    QVERIFY(h.readImage);
}

void TestProtocolEngine::holdKeepsCommandsLockedForTenBlinks()
{
    Harness h;
    h.engine.startRead();
    h.run();
    QSignalSpy visible(&h.engine, &ProtocolEngine::statusVisibleChanged);
    // Each blink tick toggles the status, giving 9 signals. Commands stay locked and a new read is
    // refused until the tenth tick ends the hold.
    for (int tick = 1; tick <= 9; ++tick) {
        h.engine.blinkTick();
        h.engine.sessionTick(); // the session timer is off: no time-out
    }
    QVERIFY(h.engine.commandsLocked());
    QVERIFY(!h.engine.startRead());
    QCOMPARE(visible.size(), 9);

    h.engine.blinkTick();
    QVERIFY(!h.engine.commandsLocked());
    QVERIFY(!h.engine.statusVisible());
    QVERIFY(!h.engine.blinkTimerActive());
    QCOMPARE(h.errors, 0);
    QVERIFY(h.engine.startRead());
}

void TestProtocolEngine::portFailureEndsTheSessionAtOnce()
{
    Harness h;
    // A port failure while idle emits no error and sends nothing.
    h.engine.portFailed(); // idle: nothing to end
    QCOMPARE(h.errors, 0);
    QVERIFY(h.sent.isEmpty());

    h.toDataPhase(ProtocolEngine::Operation::Write);
    // A failure in the data phase ends the session at once, sending the end frame and giving the
    // commands back without a hold.
    h.engine.portFailed();
    QCOMPARE(h.errors, 1);
    QCOMPARE(h.sent.last(), EndFrame);
    QVERIFY(h.engine.isIdle());
    QVERIFY(!h.engine.commandsLocked());
}

void TestProtocolEngine::abort()
{
    Harness h;
    h.selectedBand = 1;
    // Band 1 against identity 0x33 (band 0) opens the question after the next ack.
    h.toDataPhase(ProtocolEngine::Operation::Write);
    h.engine.receive(AckFrame);
    QVERIFY(h.engine.bandQuestionOpen());
    // Aborting with the question open ends the session with the end frame and no error signal.
    h.engine.abort();
    QCOMPARE(h.sent.last(), EndFrame);
    QVERIFY(h.engine.isIdle());
    QVERIFY(!h.engine.commandsLocked());
    const qsizetype sent = h.sent.size();
    // The question is closed; a late answer sends no blocks.
    h.engine.answerBandQuestion(true); // answered after the window gave up: nothing happens
    QCOMPARE(h.sent.size(), sent);
    QCOMPARE(h.errors, 0);

    // In the hold the radio has already been told: nothing more to send.
    h.selectedBand = 0;
    h.engine.startRead();
    h.run();
    QVERIFY(h.engine.commandsLocked());
    const qsizetype afterRead = h.sent.size();
    // The read has already sent its end frame, so aborting in the hold sends nothing; it only
    // unlocks the commands and stops the blinking.
    h.engine.abort();
    QCOMPARE(h.sent.size(), afterRead);
    QVERIFY(!h.engine.commandsLocked());
    QVERIFY(!h.engine.blinkTimerActive());
}

QTEST_GUILESS_MAIN(TestProtocolEngine)
#include "tst_protocolengine.moc"
