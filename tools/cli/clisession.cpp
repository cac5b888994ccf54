/*
 * Runs one read, write or detect of the session driver to its end in a local event loop and turns
 * the engine's ending signals into one Result. The constructor gives the engine providers that
 * read m_writeImage and m_fileBand when the engine asks for them, so write stores both before run
 * starts the session. Progress goes to whatever handler setProgressHandler last set. run connects
 * the ending signals for one call only, through a local context object. read and detect copy what
 * the finishing signal stored into the caller's pointers only when the result is Done.
 */
#include "clisession.h"

#include "interruptwatcher.h"

#include <QEventLoop>

CliSession::CliSession(SessionDriver::Ticks ticks, QObject *parent) : QObject(parent), m_driver(ticks)
{
    ProtocolEngine &engine = m_driver.engine();
    // The lambdas read the members when the engine calls them, not now, so a later write's image
    // and band are the ones used.
    engine.setImageProvider([this] { return m_writeImage; });
    engine.setWriteBandProvider([this] { return m_fileBand; });
    connect(&engine, &ProtocolEngine::progressChanged, this, [this](int value) {
        // With no handler set, progress is dropped.
        if (m_progress)
            m_progress(value, ProtocolEngine::ProgressMaximum);
    });
}

bool CliSession::open(const QString &device, QString *error)
{
    return m_driver.openPort(device, error);
}

void CliSession::setProgressHandler(std::function<void(int, int)> handler)
{
    m_progress = std::move(handler);
}

CliSession::Result CliSession::read(RadioImage *image, int *radioBand)
{
    // On any result but Done, image and radioBand are left as the caller had them.
    const Result result = run([this] { return m_driver.startRead(); });
    if (result == Result::Done) {
        *image = m_readImage;
        *radioBand = m_readBand;
    }
    return result;
}

CliSession::Result CliSession::write(const RadioImage &image, int fileBand, bool calibration, bool overrideBand)
{
    // Stored before run starts the session, because the engine's providers read these members
    // during the write.
    m_writeImage = image;
    m_fileBand = fileBand;
    m_overrideBand = overrideBand;
    // calibration is captured by value; the members above carry the rest.
    return run([this, calibration] { return m_driver.startWrite(calibration); });
}

CliSession::Result CliSession::detect(quint8 *bandCode)
{
    const Result result = run([this] { return m_driver.startDetect(); });
    if (result == Result::Done)
        *bandCode = m_bandCode;
    return result;
}

int CliSession::blocksDone()
{
    const ProtocolEngine &engine = m_driver.engine();
    // A write counts the blocks the radio acknowledged; a read, or anything else, counts the
    // blocks read.
    return engine.operation() == ProtocolEngine::Operation::Write ? int(engine.acknowledgedBlocks().size())
                                                                  : engine.readBlocks();
}

int CliSession::blocksTotal()
{
    const ProtocolEngine &engine = m_driver.engine();
    switch (engine.operation()) {
    case ProtocolEngine::Operation::Write: return engine.writeBlockCount();
    case ProtocolEngine::Operation::Read: return ProtocolEngine::ReadBlockCount;
    // A detect or no operation at all has no blocks, so 0.
    default: return 0;
    }
}

QByteArray CliSession::bytesWritten()
{
    const ProtocolEngine &engine = m_driver.engine();
    // Only acknowledged blocks are taken from the image, so a write cut off after 3 blocks gives
    // the bytes of those 3.
    return ProtocolEngine::blockBytes(engine.writeImage(), engine.acknowledgedBlocks());
}

CliSession::Result CliSession::run(const std::function<SessionDriver::StartResult()> &start)
{
    ProtocolEngine &engine = m_driver.engine();
    QEventLoop loop;
    // Stays empty until a connected signal ends the session; it may be set during start() itself,
    // which is why the loop is entered only when it is still empty.
    std::optional<Result> result;
    auto end = [&](Result r) {
        result = r;
        loop.quit();
    };
    // Destroyed when run returns, which drops every connection below; their lambdas capture locals
    // by reference and must not outlive this call.
    QObject context; // ends the connections with this session
    connect(&engine, &ProtocolEngine::readFinished, &context, [&](const RadioImage &image, int band) {
        m_readImage = image;
        m_readBand = band;
        end(Result::Done);
    });
    connect(&engine, &ProtocolEngine::writeFinished, &context, [&] { end(Result::Done); });
    connect(&engine, &ProtocolEngine::detectFinished, &context, [&](quint8 bandCode) {
        m_bandCode = bandCode;
        end(Result::Done);
    });
    connect(&engine, &ProtocolEngine::communicationError, &context, [&] {
        // A lost port wins over the other causes; otherwise a radio that had identified itself was
        // cut off, and one that never did gave no answer.
        end(m_driver.portLost() ? Result::PortLost : engine.identified() ? Result::CutOff : Result::NoAnswer);
    });
    // Stopped by the user: a radio left in programming mode would not work until switched off.
    const InterruptWatcher interrupts;
    connect(&interrupts, &InterruptWatcher::interrupted, &context, [&] {
        engine.abort();
        end(Result::Interrupted);
    });
    // Answering No ends the session with nothing written but the end frame.
    connect(&engine, &ProtocolEngine::bandQuestionAsked, &context, [&] {
        // Answering yes lets the session go on to its own end signal; answering no ends it here as
        // Refused.
        engine.answerBandQuestion(m_overrideBand);
        if (!m_overrideBand)
            end(Result::Refused);
    });

    // A session that did not start has no signal to wait for, so it ends at once as NoAnswer.
    if (start() != SessionDriver::StartResult::Started)
        return Result::NoAnswer;
    // An end reached during start() already called quit, which does not stop a later exec, so the
    // loop would then wait for nothing.
    if (!result)
        loop.exec();
    // Waits, at most FlushTimeout, for what is still queued on the link to be written, since the
    // program may exit right after this returns.
    m_driver.link().waitForWritten(SessionDriver::FlushTimeout);
    return *result;
}
