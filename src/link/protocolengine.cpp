#include "link/protocolengine.h"

#include "image/layout.h"

#include <array>

namespace {

constexpr int IdentitySize = 8;
constexpr int IdentityBandCode = 5;
constexpr int ReadDataSize = 4 + ProtocolEngine::ReadBlockSize;
constexpr char ReadDataMark = 0x57;
constexpr int ReadProgressStep = 25;
constexpr int ReadProgressCeiling = 450;
constexpr int WriteProgressStep = 10;

std::array<char, 2> addressBytes(int address)
{
    return {char(address >> 8), char(address & 0xFF)};
}

// The frames of one byte, made once: a session sends one for nearly every reply.
const QByteArray &oneByteFrame(char byte)
{
    static const QByteArray goOn(1, ProtocolEngine::GoOn);
    static const QByteArray acknowledge(1, ProtocolEngine::Acknowledge);
    static const QByteArray end(1, ProtocolEngine::End);
    switch (byte) {
    case ProtocolEngine::GoOn: return goOn;
    case ProtocolEngine::Acknowledge: return acknowledge;
    default: return end;
    }
}

bool isAcknowledge(const QByteArray &bytes)
{
    return bytes.size() == 1 && bytes.at(0) == ProtocolEngine::Acknowledge;
}

// Puts a frame's mark, address and length in place of what frame held, keeping its storage.
void setFrameHeader(QByteArray &frame, char mark, int address, int length)
{
    const std::array<char, 2> at = addressBytes(address);
    frame.truncate(0);
    frame.append(mark).append(at.data(), 2).append(char(length));
}

void setReadRequest(QByteArray &frame, int address)
{
    setFrameHeader(frame, 'R', address, ProtocolEngine::ReadBlockSize);
}

void setWriteBlock(QByteArray &frame, int address, const RadioImage &image)
{
    setFrameHeader(frame, 'W', address, ProtocolEngine::WriteBlockSize);
    const int offset = address - RadioImage::FirstAddress;
    if (offset >= 0 && offset + ProtocolEngine::WriteBlockSize <= image.size()) {
        frame.append(QByteArrayView(image.bytes()).sliced(offset, ProtocolEngine::WriteBlockSize));
        return;
    }
    for (int i = 0; i < ProtocolEngine::WriteBlockSize; ++i)
        frame.append(char(image.byte(offset + i)));
}

} // namespace

QByteArray ProtocolEngine::readRequest(int address)
{
    QByteArray frame;
    setReadRequest(frame, address);
    return frame;
}

QByteArray ProtocolEngine::writeBlock(int address, const RadioImage &image)
{
    QByteArray frame;
    frame.reserve(4 + WriteBlockSize);
    setWriteBlock(frame, address, image);
    return frame;
}

int ProtocolEngine::bandOfIdentityCode(quint8 code)
{
    // The identity reports the band as the image stores it.
    return Layout::bandOfCode(code).value_or(-1);
}

ProtocolEngine::ProtocolEngine(QObject *parent) : QObject(parent)
{
    m_frame.reserve(4 + WriteBlockSize);
    // Room for what is kept and a reply after it: the buffer never grows while replies are short.
    m_receive.reserve(2 * MaxCollected);
}

bool ProtocolEngine::startRead()
{
    return start(Operation::Read, false);
}

bool ProtocolEngine::startWrite(bool debugUnlocked)
{
    return start(Operation::Write, debugUnlocked);
}

bool ProtocolEngine::startDetect()
{
    return start(Operation::Detect, false);
}

bool ProtocolEngine::start(Operation operation, bool debugUnlocked)
{
    if (!m_idle || m_finished)
        return false;
    setIdle(false);
    m_operation = operation;
    m_writeBlocks = operation == Operation::Write ? writeBlockAddresses(debugUnlocked) : QList<int>();
    m_nextBlock = 0;
    m_acknowledgedBlocks = 0;
    m_handshake = true;
    m_dataDue = false;
    m_questionOpen = false;
    m_silenceTicks = 0;
    m_identifiedBand = -1;
    m_identified = false;
    setCommandsLocked(true);
    sendFrame(wakeUpFrame());
    setStatus(SessionMessage::Communicating);
    setStatusVisible(true);
    setSessionTimer(true);
    setBlinkTimer(true);
    return true;
}

void ProtocolEngine::receive(const QByteArray &bytes)
{
    m_receive.append(bytes);
    if (m_receive.size() > MaxCollected)
        m_receive.truncate(MaxCollected);
    if (m_breakPending) {
        // A line break leaves one spurious byte in front of what follows it.
        m_receive.remove(0, 1);
        m_breakPending = false;
    }
    if (m_idle) {
        m_receive.truncate(0); // the next session starts afresh anyway
        return;
    }
    if (!m_questionOpen)
        act();
}

void ProtocolEngine::lineBreak()
{
    m_breakPending = true;
}

void ProtocolEngine::act()
{
    if (m_handshake)
        handshake();
    else if (m_operation == Operation::Write)
        writeStep();
    else
        readStep();
}

void ProtocolEngine::handshake()
{
    if (isAcknowledge(m_receive)) {
        m_silenceTicks = 0;
        sendFrame(oneByteFrame(GoOn));
        return;
    }
    if (m_receive.size() != IdentitySize || !m_receive.contains(ModelIdentifier))
        return;
    m_silenceTicks = 0;
    // A code that names no band leaves the radio's band unknown: a read then takes the band
    // its image holds, and a write asks before it overwrites the radio's band.
    const quint8 bandCode = quint8(m_receive.at(IdentityBandCode));
    m_radioBand = bandOfIdentityCode(bandCode);
    m_identifiedBand = m_radioBand;
    m_identified = true;
    if (m_operation == Operation::Detect) {
        // A detect ends here, without the final hold; the memory is never touched.
        goIdle();
        sendFrame(oneByteFrame(End));
        setCommandsLocked(false);
        emit detectFinished(bandCode);
        return;
    }
    m_handshake = false;
    m_nextAddress = RadioImage::FirstAddress;
    m_readImage.clear();
    m_dataDue = false;
    if (m_operation == Operation::Write)
        m_writeImage = m_imageProvider ? m_imageProvider() : RadioImage();
    setProgress(0);
    setProgressVisible(true);
    sendFrame(oneByteFrame(Acknowledge));
}

// Each acknowledge moves the progress on. The next block goes out before the progress is shown,
// since a progress bar may repaint at once: the radio is not kept waiting for a paint.
void ProtocolEngine::writeStep()
{
    if (!isAcknowledge(m_receive))
        return;
    m_silenceTicks = 0;
    m_receive.truncate(0);
    m_acknowledgedBlocks = m_nextBlock; // the block sent last, if any, is in the radio
    if (m_nextBlock == 0 && m_bandProvider && m_bandProvider() != m_radioBand) {
        stepWriteProgress();
        m_questionOpen = true;
        emit bandQuestionAsked();
        return;
    }
    if (m_nextBlock == m_writeBlocks.size()) {
        stepWriteProgress(); // the last acknowledge ends the write, which hides the progress
        continueWrite();
        return;
    }
    continueWrite();
    stepWriteProgress();
}

void ProtocolEngine::stepWriteProgress()
{
    if (m_progress < ProgressMaximum)
        setProgress(m_progress + WriteProgressStep);
}

void ProtocolEngine::answerBandQuestion(bool yes)
{
    if (!m_questionOpen)
        return;
    m_questionOpen = false;
    m_silenceTicks = 0; // the session timer stood still while the question was open
    m_receive.truncate(0);
    if (yes)
        continueWrite();
    else
        finish(SessionMessage::BandMismatch);
}

void ProtocolEngine::continueWrite()
{
    if (m_nextBlock == m_writeBlocks.size()) {
        finish(SessionMessage::WriteSuccess);
        emit writeFinished();
        return;
    }
    setWriteBlock(m_frame, m_writeBlocks.at(m_nextBlock++), m_writeImage);
    sendFrame(m_frame);
}

const QList<int> &ProtocolEngine::writeBlockAddresses(bool debugUnlocked)
{
    // The layout never changes: the two lists are made once.
    static const std::array<QList<int>, 2> lists = [] {
        std::array<QList<int>, 2> made;
        for (const bool calibration : {false, true})
            for (int offset : Layout::writeBlockOffsets(calibration))
                made[calibration].append(RadioImage::FirstAddress + offset);
        return made;
    }();
    return lists[debugUnlocked];
}

QByteArray ProtocolEngine::blockBytes(const RadioImage &image, const QList<int> &addresses)
{
    QByteArray bytes;
    bytes.reserve(addresses.size() * WriteBlockSize);
    for (int address : addresses)
        for (int offset = address - RadioImage::FirstAddress;
             offset < address - RadioImage::FirstAddress + WriteBlockSize; ++offset)
            bytes.append(char(image.byte(offset)));
    return bytes;
}

void ProtocolEngine::readStep()
{
    if (isAcknowledge(m_receive)) {
        if (m_dataDue) {
            // Taking this as the cue for the next block would shift every later block.
            fail();
            return;
        }
        const bool step = m_progress < ReadProgressCeiling;
        m_silenceTicks = 0;
        m_receive.truncate(0);
        if (m_nextAddress == ReadEnd) {
            if (step)
                setProgress(m_progress + ReadProgressStep);
            const int band = m_radioBand;
            finish(SessionMessage::ReadSuccess);
            emit readFinished(RadioImage(m_readImage), band);
            return;
        }
        setReadRequest(m_frame, m_nextAddress);
        m_nextAddress += ReadBlockSize;
        m_dataDue = true;
        sendFrame(m_frame); // before the progress, as a write does
        if (step)
            setProgress(m_progress + ReadProgressStep);
        return;
    }
    if (m_dataDue && m_receive.size() == ReadDataSize && m_receive.at(0) == ReadDataMark
        && QByteArrayView(m_receive).sliced(1, 2) == QByteArrayView(addressBytes(m_nextAddress - ReadBlockSize))) {
        m_silenceTicks = 0;
        m_readImage.append(QByteArrayView(m_receive).sliced(4));
        m_dataDue = false;
        sendFrame(oneByteFrame(Acknowledge));
    }
}

void ProtocolEngine::sessionTick()
{
    if (!m_sessionTimer || m_questionOpen)
        return;
    if (++m_silenceTicks > SilenceLimit)
        fail();
}

void ProtocolEngine::blinkTick()
{
    if (!m_blinkTimer)
        return;
    setStatusVisible(!m_statusVisible);
    if (m_finished && ++m_finishTicks > HoldTicks) {
        goIdle();
        setCommandsLocked(false);
    }
}

void ProtocolEngine::portFailed()
{
    if (!m_idle)
        fail();
}

void ProtocolEngine::abort()
{
    const bool running = !m_idle;
    goIdle();
    if (running)
        sendFrame(oneByteFrame(End));
    setCommandsLocked(false);
}

void ProtocolEngine::finish(SessionMessage result)
{
    setIdle(true);
    m_finished = true;
    m_finishTicks = 0;
    setSessionTimer(false);
    setProgressVisible(false);
    setStatus(result);
    sendFrame(oneByteFrame(End));
}

void ProtocolEngine::fail()
{
    m_silenceTicks = 0;
    goIdle();
    sendFrame(oneByteFrame(End));
    emit communicationError();
    setCommandsLocked(false);
}

void ProtocolEngine::goIdle()
{
    setIdle(true);
    m_finished = false;
    m_finishTicks = 0;
    m_questionOpen = false;
    m_receive.truncate(0);
    setSessionTimer(false);
    setBlinkTimer(false);
    setStatusVisible(false);
    setProgressVisible(false);
}

void ProtocolEngine::sendFrame(const QByteArray &frame)
{
    // Each reply is measured from the first byte that arrives after this frame.
    m_receive.truncate(0);
    emit frameToSend(frame);
}

void ProtocolEngine::setSessionTimer(bool active)
{
    if (m_sessionTimer == active)
        return;
    m_sessionTimer = active;
    emit sessionTimerChanged(active);
}

void ProtocolEngine::setBlinkTimer(bool active)
{
    if (m_blinkTimer == active)
        return;
    m_blinkTimer = active;
    emit blinkTimerChanged(active);
}

void ProtocolEngine::setStatus(SessionMessage status)
{
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void ProtocolEngine::setStatusVisible(bool visible)
{
    if (m_statusVisible == visible)
        return;
    m_statusVisible = visible;
    emit statusVisibleChanged(visible);
}

void ProtocolEngine::setProgressVisible(bool visible)
{
    if (m_progressVisible == visible)
        return;
    m_progressVisible = visible;
    emit progressVisibleChanged(visible);
}

void ProtocolEngine::setProgress(int value)
{
    m_progress = value;
    emit progressChanged(value);
}

void ProtocolEngine::setIdle(bool idle)
{
    if (m_idle == idle)
        return;
    m_idle = idle;
    emit runningChanged(!idle);
}

void ProtocolEngine::setCommandsLocked(bool locked)
{
    if (m_commandsLocked == locked)
        return;
    m_commandsLocked = locked;
    emit commandsLockedChanged(locked);
}
