/*
 * Runs one cable of a fleet job as a chain of protocol sessions. It opens the port and polls with
 * short detect sessions until a radio answers, then reads it and has the job keep a copy. As the
 * ledger's verdict says, it either leaves the radio alone or writes the planned programming and
 * reads it back. Each radio ends in one row recorded with the job; m_waiting then says whether the
 * worker waits for that radio to be taken off, for a new one, or for a silent radio to answer
 * again. m_step names the session running and m_radio holds what is known of the radio on the
 * cable, while one single-shot timer either polls again or retries opening the port.
 */
#include "fleet/cableworker.h"

#include "fleet/fleetjob.h"
#include "link/protocolengine.h"

#include <QCryptographicHash>
#include <QFileInfo>

namespace {

QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The bytes of an image a normal write sends, in the order sent.
QByteArray sentBytes(const RadioImage &image)
{
    return ProtocolEngine::blockBytes(image, ProtocolEngine::writeBlockAddresses(false));
}

} // namespace

CableWorker::CableWorker(FleetJob &job, int index, const FleetTiming &timing, QObject *parent)
    : QObject(parent)
    , m_job(job)
    , m_index(index)
    , m_timing(timing)
    , m_driver(timing.session)
{
    m_timer.setSingleShot(true);
    // One timer serves both waits: with the port open it polls, otherwise it tries to open the
    // cable again.
    connect(&m_timer, &QTimer::timeout, this, [this] { m_driver.isPortOpen() ? poll() : openCable(); });

    // The engine has settled when it reports; the next session starts once it has returned.
    ProtocolEngine &engine = m_driver.engine();
    // With no radio, or no programming planned for its band, the engine gets an empty image; the
    // band provider gives -1 in the same case.
    engine.setImageProvider(
        [this] { return m_radio && m_radio->programming ? m_radio->programming->image : RadioImage(); });
    engine.setWriteBandProvider([this] { return m_radio && m_radio->programming ? m_radio->programming->band : -1; });
    auto later = [this](auto step) { QTimer::singleShot(0, this, step); };
    connect(&engine, &ProtocolEngine::detectFinished, this, [this, later] { later([this] { pollAnswered(); }); });
    connect(&engine, &ProtocolEngine::readFinished, this, [this, later](const RadioImage &image, int band) {
        // One read signal serves two steps, and m_step tells a read-back after a write from the
        // first read of a radio.
        later([this, image, band] { m_step == Step::Verify ? verifyDone(image, band) : readDone(image, band); });
    });
    connect(&engine, &ProtocolEngine::writeFinished, this, [this, later] { later([this] { writeDone(); }); });
    connect(&engine, &ProtocolEngine::communicationError, this, [this, later] { later([this] { sessionFailed(); }); });
    // Asked only when the radio answering the write is on another band than the one just read:
    // another radio. Nothing has been written yet.
    connect(&engine, &ProtocolEngine::bandQuestionAsked, this, [this, later] {
        // The engine is told no at once, so the write is refused and the radio is then read again
        // as a newcomer.
        m_driver.engine().answerBandQuestion(false);
        later([this] { bandRefusedMidWrite(); });
    });
    connect(&engine, &ProtocolEngine::progressChanged, this, [this](int value) {
        // Polls move no percentage; for the other steps value is scaled to 0..100, so half of
        // ProgressMaximum shows 50.
        if (m_step == Step::Read || m_step == Step::Write || m_step == Step::Verify)
            setStatus(m_status.state, value * 100 / ProtocolEngine::ProgressMaximum);
    });
}

void CableWorker::start()
{
    m_running = true;
    openCable();
}

void CableWorker::stop()
{
    // Only a running worker records a closing row, so a second stop records nothing.
    if (!m_running)
        return;
    m_running = false;
    m_timer.stop();
    const bool inSession = !m_driver.engine().isIdle();
    // A radio cut off during a write, after blocks went in, gets a row counting its acknowledged
    // blocks against the total that rowFor filled in. One cut off during the read-back gets its
    // own row, and a cable still busy at the end gets a busy row with no radio in it.
    if (inSession && m_radio && m_step == Step::Write && m_driver.engine().blocksWritten()) {
        const ProtocolEngine &engine = m_driver.engine();
        FleetRow row = rowFor(FleetResult::CutOff, {FleetNote::Kind::StoppedInWrite});
        row.blocksDone = int(engine.acknowledgedBlocks().size());
        row.note.number = row.blocksDone;
        row.note.total = row.blocksTotal;
        m_job.record(row, m_index);
    } else if (inSession && m_radio && m_step == Step::Verify) {
        FleetRow row = rowFor(FleetResult::CutOff, {FleetNote::Kind::StoppedBeforeReadBack});
        m_job.record(row, m_index);
    } else if (m_status.state == CableStatus::State::Unavailable
               && m_status.problem.kind == PortSlots::Problem::Kind::InUse) {
        m_job.record(busyRow(), m_index); // the cable stayed busy to the end: no radio was met on it
    }
    m_step = Step::None;
    m_radio.reset();
    m_driver.closePort(); // tells a radio in a session to leave programming mode
    setStatus(CableStatus::State::Stopped);
    emit stopped();
}

void CableWorker::openCable()
{
    if (!m_running)
        return;
    // Reached by the timer only while the port is closed. A radio waiting for recovery whose cable
    // went is given up here once giveUp has passed since its last answer.
    if (m_waiting == Waiting::ForRecovery && m_radio->sinceAnswer.elapsed() > m_timing.giveUp) {
        giveUp();
        return;
    }
    const QString device = m_job.plan().cables.at(m_index).device;
    QString error;
    if (m_driver.openPort(device, &error)) {
        // A row's line stays until the next radio answers.
        const bool rowShown = m_status.state == CableStatus::State::TakeOff
            || m_status.state == CableStatus::State::Failed || m_status.state == CableStatus::State::Held;
        if (m_waiting == Waiting::ForRadio && !rowShown)
            setStatus(CableStatus::State::WaitingForRadio);
        poll();
        return;
    }
    const PortSlots::Problem problem = PortSlots::probeDevice(device);
    // A device that no longer exists counts as an unplugged cable; one that exists but cannot be
    // opened is shown unavailable with the probe's problem, such as being in use, which stop
    // reports.
    if (!QFileInfo::exists(device) || problem.kind == PortSlots::Problem::Kind::NoDevice)
        setStatus(CableStatus::State::WaitingForCable);
    else
        setStatus(CableStatus::State::Unavailable, 0, 0, problem);
    m_timer.start(m_timing.reopenInterval);
}

void CableWorker::poll()
{
    if (!m_running)
        return;
    // The clock starts with the poll, so the interval runs from the start of one poll to the start
    // of the next.
    m_pollClock.start();
    startSession(Step::Poll);
}

void CableWorker::schedulePoll()
{
    if (!m_running)
        return;
    // With a pollInterval of 2000 ms, a poll that took 1500 ms waits 500 more and one that took
    // 2500 ms polls at once; with no poll yet the wait is zero.
    const qint64 sincePoll = m_pollClock.isValid() ? m_pollClock.elapsed() : m_timing.pollInterval;
    m_timer.start(int(std::max<qint64>(0, m_timing.pollInterval - sincePoll)));
}

void CableWorker::startSession(Step step)
{
    m_step = step;
    SessionDriver::Ticks ticks = m_timing.session;
    // A poll's ticks are shortened so that SilenceLimit + 1 of them fill pollWait, each at least
    // 1.
    if (step == Step::Poll) // the sixth silent tick ends the handshake
        ticks.session = std::max(1, m_timing.pollWait / (ProtocolEngine::SilenceLimit + 1));
    m_driver.setTicks(ticks);
    m_driver.abort(); // ends the hold after the session before, which only a window shows
    SessionDriver::StartResult started = SessionDriver::StartResult::PortNotOpen;
    switch (step) {
    case Step::Poll: started = m_driver.startDetect(); break;
    case Step::Read:
    case Step::Verify: started = m_driver.startRead(); break;
    case Step::Write: started = m_driver.startWrite(false); break;
    case Step::None: return;
    }
    // Any refusal to start is handled as a lost cable: the port is closed and reopened later.
    if (started != SessionDriver::StartResult::Started)
        cableLost();
}

void CableWorker::pollAnswered()
{
    if (!m_running || m_step != Step::Poll)
        return;
    m_step = Step::None;
    // The count of silent polls starts over with each answer, so goneAfter counts silences in a
    // row.
    m_silentPolls = 0;
    switch (m_waiting) {
    case Waiting::ForRadio:
        if (m_job.takesRadios())
            radioArrived();
        else
            stop();
        return;
    // The radio just finished is still on the cable, so polling goes on until it falls silent.
    case Waiting::ForRemoval: schedulePoll(); return;
    case Waiting::ForRecovery:
        // Only a session that completes counts as an answer: a radio that answers polls and
        // fails every read is given up all the same.
        m_waiting = Waiting::ForRadio;
        // A radio whose read-back failed is read back again, so the rewritten radio is checked
        // instead of being read as new.
        if (m_radio->readBackFailed) {
            setStatus(CableStatus::State::Verifying);
            startSession(Step::Verify);
        } else {
            startRead();
        }
        return;
    }
}

void CableWorker::pollFailed()
{
    m_step = Step::None;
    switch (m_waiting) {
    case Waiting::ForRadio: break;
    case Waiting::ForRemoval:
        // After goneAfter silent polls in a row the radio counts as taken off; the worker then
        // waits for the next one, or stops when the job takes no more.
        if (++m_silentPolls >= m_timing.goneAfter) {
            m_waiting = Waiting::ForRadio;
            setStatus(CableStatus::State::WaitingForRadio);
            if (!m_job.takesRadios()) {
                stop();
                return;
            }
        }
        break;
    case Waiting::ForRecovery:
        if (m_radio->sinceAnswer.elapsed() > m_timing.giveUp) {
            giveUp();
            return;
        }
        break;
    }
    schedulePoll();
}

void CableWorker::radioArrived()
{
    beginRadio();
    startRead();
}

void CableWorker::beginRadio()
{
    // Each radio starts a fresh record: its start time, its duration clock and the time since it
    // last answered.
    m_radio.emplace();
    m_radio->started = QDateTime::currentDateTimeUtc();
    m_radio->clock.start();
    m_radio->sinceAnswer.start();
}

void CableWorker::startRead()
{
    setStatus(CableStatus::State::Reading);
    startSession(Step::Read);
}

void CableWorker::readDone(const RadioImage &image, int band)
{
    m_step = Step::None;
    if (m_running && m_radio)
        recognise(image, band);
}

void CableWorker::recognise(const RadioImage &image, int band)
{
    RadioOnCable &radio = *m_radio;
    radio.sinceAnswer.restart();
    radio.before = image;
    radio.fingerprint = Fingerprint::of(image, band);
    radio.keptCopy = m_job.keep(image, m_index);
    if (radio.keptCopy.isEmpty())
        return; // the job ends: a radio is never changed without its copy
    radio.programming = m_job.plan().programmingFor(band);
    // With no programming planned for the band read, the radio gets a band-mismatch row and is
    // held until taken off.
    if (!radio.programming) {
        FleetNote note {FleetNote::Kind::OtherBand};
        note.band = band;
        note.otherBand = m_job.plan().programming.band;
        finishRadio(rowFor(FleetResult::BandMismatch, note), CableStatus::State::Failed, Waiting::ForRemoval);
        return;
    }
    // Only the bytes a write sends are compared, so parts of the image a write leaves alone cannot
    // make a radio that already holds the programming look different.
    const bool holds = sentBytes(image) == sentBytes(radio.programming->image);
    // The ledger decides from the fingerprint whether to write; closesRow is kept for the row
    // recorded later.
    const FleetLedger::Verdict verdict = m_job.ledger().verdict(radio.fingerprint, m_index, holds, m_job.plan().again);
    radio.closesRow = verdict.closesRow;
    using Action = FleetLedger::Verdict::Action;
    if (verdict.action == Action::Write) {
        startWrite();
        return;
    }
    FleetNote note {FleetNote::Kind::StillHolds};
    note.number = verdict.matchedRow;
    note.flag = verdict.action == Action::SameRadio;
    finishRadio(rowFor(note.flag ? FleetResult::SameRadio : FleetResult::AlreadyDone, note),
                CableStatus::State::TakeOff, Waiting::ForRemoval);
}

void CableWorker::startWrite()
{
    setStatus(CableStatus::State::Writing);
    startSession(Step::Write);
}

void CableWorker::writeDone()
{
    m_step = Step::None;
    if (!m_running || !m_radio)
        return;
    m_radio->written = true;
    m_radio->sinceAnswer.restart();
    // Without verification the write alone ends the radio, with an Ok row marked as not read back.
    if (!m_job.plan().verify) {
        finishRadio(rowFor(FleetResult::Ok, {FleetNote::Kind::NotReadBack}), CableStatus::State::TakeOff,
                    Waiting::ForRemoval);
        return;
    }
    setStatus(CableStatus::State::Verifying);
    startSession(Step::Verify);
}

void CableWorker::verifyDone(const RadioImage &image, int band)
{
    m_step = Step::None;
    if (!m_running || !m_radio)
        return;
    RadioOnCable &radio = *m_radio;
    radio.sinceAnswer.restart();
    const Fingerprint answered = Fingerprint::of(image, band);
    // A different fingerprint on read-back means another radio answered. The swapped row ends the
    // first radio, and the image just read starts the next.
    if (answered != radio.fingerprint) {
        FleetNote note {FleetNote::Kind::AnotherAnswered};
        note.text = answered.text();
        const FleetRow row = rowFor(FleetResult::Swapped, note);
        finishRadio(row, CableStatus::State::Failed, Waiting::ForRadio);
        if (!m_running)
            return;
        // What was read is the radio on the cable now: the next of the job, already read.
        m_timer.stop();
        beginRadio();
        recognise(image, band);
        return;
    }
    const QByteArray sent = sentBytes(radio.programming->image);
    const QByteArray back = sentBytes(image);
    if (back == sent) {
        FleetRow row = rowFor(FleetResult::Ok, {FleetNote::Kind::Verified});
        row.readbackSha256 = sha256(back);
        finishRadio(row, CableStatus::State::TakeOff, Waiting::ForRemoval);
        return;
    }
    // A mismatch is written once more and read back again. A second mismatch ends the radio with
    // the count of differing bytes, so three differing bytes give a note of 3.
    if (radio.retries == 0) {
        ++radio.retries;
        startWrite();
        return;
    }
    int differing = 0;
    for (qsizetype i = 0; i < sent.size(); ++i)
        differing += sent.at(i) != back.at(i);
    FleetNote note {FleetNote::Kind::StillDiffers};
    note.number = differing;
    FleetRow row = rowFor(FleetResult::Differs, note);
    row.readbackSha256 = sha256(back);
    finishRadio(row, CableStatus::State::Failed, Waiting::ForRemoval);
}

void CableWorker::sessionFailed()
{
    // The step is cleared first, so no later signal is taken for this session.
    const Step step = std::exchange(m_step, Step::None);
    if (!m_running)
        return;
    const bool portLost = m_driver.portLost();
    // A failed poll counts only as a silence, unless the port went with it.
    if (step == Step::Poll) {
        portLost ? cableLost() : pollFailed();
        return;
    }
    if (!m_radio)
        return;
    const ProtocolEngine &engine = m_driver.engine();
    // The radio changed before the write failed, so a cut-off row records how many blocks it
    // acknowledged of how many, and whether the port was lost.
    if (step == Step::Write && engine.blocksWritten()) {
        FleetNote note {FleetNote::Kind::CutOff};
        note.number = int(engine.acknowledgedBlocks().size());
        note.total = engine.writeBlockCount();
        note.flag = portLost;
        FleetRow row = rowFor(FleetResult::CutOff, note);
        row.blocksDone = note.number;
        // Still on the cable, it is recognised and written again at once; cut off a second time,
        // it is held until taken off.
        const bool again = m_radio->closesRow != 0;
        finishRadio(row, CableStatus::State::Failed, again ? Waiting::ForRemoval : Waiting::ForRadio);
        if (portLost)
            cableLost();
        return;
    }
    // Nothing new in the radio yet: it is asked again until it answers or is given up.
    m_radio->readBackFailed = step == Step::Verify;
    // readBackFailed tells pollAnswered to resume with a read-back rather than a read. When the
    // port was lost the give-up check is left to openCable.
    if (!portLost && m_radio->sinceAnswer.elapsed() > m_timing.giveUp) {
        giveUp();
        return;
    }
    m_waiting = Waiting::ForRecovery;
    setStatus(CableStatus::State::NotAnswering);
    portLost ? cableLost() : schedulePoll();
}

void CableWorker::bandRefusedMidWrite()
{
    m_step = Step::None;
    if (m_running && m_radio)
        startRead(); // another radio answered the write: it is read and recognised first
}

void CableWorker::giveUp()
{
    const bool cableGone = !m_driver.isPortOpen();
    FleetNote note {FleetNote::Kind::GivenUp};
    // The give-up time in whole seconds, rounded up: 2500 ms gives 3.
    note.total = (m_timing.giveUp + 999) / 1000;
    note.flag = cableGone;
    note.written = m_radio->written;
    // A cable that is gone gives NotThere, and a silent radio on an open port gives NoAnswer.
    const FleetRow row = rowFor(cableGone ? FleetResult::NotThere : FleetResult::NoAnswer, note);
    // A radio that answers polls but no session stays held until it is taken off, rather than
    // giving a row every few seconds.
    finishRadio(row, CableStatus::State::Failed, cableGone ? Waiting::ForRadio : Waiting::ForRemoval);
}

void CableWorker::finishRadio(FleetRow row, CableStatus::State shown, Waiting next)
{
    const int number = m_job.record(row, m_index);
    m_radio.reset();
    m_waiting = next;
    m_silentPolls = 0;
    // A failure whose radio is held until taken off is shown as Held.
    if (shown == CableStatus::State::Failed && next == Waiting::ForRemoval)
        shown = CableStatus::State::Held;
    setStatus(shown, 0, number);
    // The job is told the radio has ended, and whether it may be taken off.
    m_job.signalRadio(m_index, shown == CableStatus::State::TakeOff);
    if (!m_running)
        return;
    if (!m_job.takesRadios()) {
        stop();
        return;
    }
    if (m_driver.isPortOpen())
        schedulePoll();
    else
        m_timer.start(m_timing.reopenInterval);
}

FleetRow CableWorker::busyRow() const
{
    // No radio was met, so the row is built from the plan and the status only; the holding program
    // and its process id go into the note when the probe found them.
    const FleetCable &cable = m_job.plan().cables.at(m_index);
    FleetRow row;
    row.started = QDateTime::currentDateTimeUtc();
    row.port = cable.port;
    row.device = cable.device;
    row.adapter = cable.adapter;
    row.file = m_job.plan().programming.file;
    row.fileSha256 = m_job.plan().programming.fileSha256;
    row.result = FleetResult::PortBusy;
    const std::optional<PortSlots::Holder> &holder = m_status.problem.holder;
    row.note.kind = FleetNote::Kind::HeldToTheEnd;
    if (holder) {
        row.note.text = holder->program;
        row.note.number = int(holder->process);
    }
    return row;
}

FleetRow CableWorker::rowFor(FleetResult result, const FleetNote &note) const
{
    const RadioOnCable &radio = *m_radio;
    const FleetCable &cable = m_job.plan().cables.at(m_index);
    // A radio on a band with no programming is reported against the plan's programming.
    const FleetProgramming &programming = radio.programming ? *radio.programming : m_job.plan().programming;
    const ProtocolEngine &engine = m_driver.engine();
    // A write counts as made while one is under way or after one finished. blocksDone is set full
    // only for a finished write; callers set it themselves for a cut-off.
    const bool wrote = engine.operation() == ProtocolEngine::Operation::Write || radio.written;
    FleetRow row;
    row.started = radio.started;
    row.seconds = radio.clock.elapsed() / 1000.0;
    row.port = cable.port;
    row.device = cable.device;
    row.adapter = cable.adapter;
    row.fingerprint = radio.fingerprint;
    row.imageSha256 = radio.before.size() ? sha256(radio.before.bytes()) : QByteArray();
    row.file = programming.file;
    row.fileSha256 = programming.fileSha256;
    row.result = result;
    row.retries = radio.retries;
    row.keptCopy = radio.keptCopy;
    row.note = note;
    row.closesRow = radio.closesRow;
    if (wrote) {
        row.blocksTotal = int(ProtocolEngine::writeBlockAddresses(false).size());
        row.blocksDone = radio.written ? row.blocksTotal : 0;
        const QList<int> acknowledged = engine.acknowledgedBlocks();
        // The sent hash covers the whole image once written; when the write was cut off it covers
        // only the blocks the radio acknowledged.
        if (radio.written)
            row.sentSha256 = sha256(sentBytes(programming.image));
        else if (!acknowledged.isEmpty())
            row.sentSha256 = sha256(ProtocolEngine::blockBytes(engine.writeImage(), acknowledged));
    }
    return row;
}

void CableWorker::cableLost()
{
    m_step = Step::None;
    m_driver.closePort();
    if (m_waiting == Waiting::ForRemoval)
        m_waiting = Waiting::ForRadio; // the radio went with its cable
    // A radio waiting for recovery keeps its Not answering line while its cable is reopened.
    if (m_waiting != Waiting::ForRecovery)
        setStatus(CableStatus::State::WaitingForCable);
    m_timer.start(m_timing.reopenInterval);
}

void CableWorker::setStatus(CableStatus::State state, int percent, int row, PortSlots::Problem problem)
{
    // The holder is left out of the comparison, so repeating the same state, percent, row and
    // problem kind emits nothing.
    const bool same = state == m_status.state && percent == m_status.percent && row == m_status.row
        && problem.kind == m_status.problem.kind && problem.systemError == m_status.problem.systemError;
    if (same)
        return;
    m_status = {state, percent, row, std::move(problem)};
    emit statusChanged(m_status);
}
