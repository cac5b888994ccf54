#include "app/radiocommands.h"

#include "app/askedcommand.h"
#include "app/filecommands.h"
#include "app/statusbarnotice.h"
#include "app/windowprompts.h"
#include "dialogs/portdialog.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "link/portselection.h"
#include "link/radiofinder.h"
#include "link/sessiondriver.h"
#include "storage/configfile.h"
#include "widgets/accessibility.h"
#include "wording/portwording.h"
#include "wording/sessionwording.h"

#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTimer>

RadioCommands::RadioCommands(ProgrammingDocument &document, WindowPrompts &prompts, FileCommands &files,
                             QWidget *window, Display display)
    : QObject(window)
    , m_document(document)
    , m_prompts(prompts)
    , m_files(files)
    , m_window(window)
    , m_display(std::move(display))
    , m_session(new SessionDriver(prompts.desktop().sessionTicks, this))
{
    m_display.progress->setRange(0, ProtocolEngine::ProgressMaximum);
    connectSession();
}

void RadioCommands::setPreferredPort(int slot, const QString &deviceFile)
{
    m_portSlot = slot;
    m_storedSlot = slot;
    m_portPending = true;
    m_deviceFile = deviceFile;
    m_port = PortIdentity::read(deviceFile);
}

void RadioCommands::openPendingPort()
{
    if (!std::exchange(m_portPending, false))
        return;
    takeSelection(::openPreferredPort(*m_session, machine(), chosenSlot(), m_port));
    letGoOfPort();
}

QMainWindow *RadioCommands::mainWindow() const
{
    return qobject_cast<QMainWindow *>(m_window);
}

const PortSlots::Machine &RadioCommands::machine() const
{
    return m_prompts.desktop().machine;
}

int RadioCommands::chosenSlot() const
{
    return m_provisional ? m_storedSlot : m_portSlot;
}

// The slot a selection opened becomes the window's port: remembered when it was chosen before,
// provisional when nothing was remembered and it was only the first usable one.
bool RadioCommands::takeSelection(const PortSelection &selection)
{
    const int opened = selection.choice.slot;
    if (!opened)
        return false;
    m_portSlot = opened;
    if (m_port.isEmpty() && !selection.choice.remembered) {
        m_provisional = true;
        m_provisionalDevice = selection.table.at(opened - 1).device;
    } else
        rememberPort(PortIdentity::of(selection.table.at(opened - 1)));
    return true;
}

// An idle window keeps no port: a script's qv540-cli may use the cable meanwhile.
void RadioCommands::letGoOfPort()
{
    if (m_session->engine().isIdle() && !m_search)
        m_session->closePort();
}

// The port a session opens: the remembered one straight away, wherever its identity stands now;
// else the slots probed afresh, which also say why none opens.
bool RadioCommands::openPort()
{
    if (m_session->isPortOpen())
        return true;
    if (!m_port.isEmpty()) {
        const QList<PortSlots::Entry> table =
            PortSlots::bind(machine().devices(), PortSlots::extraDevices(), PortSlots::systemNaming());
        const PortWhereabouts where = PortWhereabouts::locate(m_port, table);
        if (where.kind == PortWhereabouts::Kind::Found && m_session->openPort(table.at(where.slot - 1).device)) {
            m_portSlot = where.slot;
            rememberPort(PortIdentity::of(table.at(where.slot - 1))); // under the name it has now
            return true;
        }
    }
    return reopenPort();
}

// The port kept beside the settings file, whose slot number alone may name another device after
// the cables have been plugged anew, and whose device name may go to another adapter.
void RadioCommands::rememberPort(const PortIdentity &port)
{
    m_provisional = false;
    if (port.isEmpty() || port == m_port)
        return;
    m_port = port;
    // A setting not kept is no failure of the user's work: nothing is said of it.
    if (!m_deviceFile.isEmpty())
        m_port.write(m_deviceFile);
}

bool RadioCommands::reopenPort()
{
    const PortSelection selection = ::openPreferredPort(*m_session, machine(), chosenSlot(), m_port);
    if (takeSelection(selection))
        return true;
    const PortFailure why = whyNotOpen(selection);
    m_prompts.tellFailure(why.failure, why.text, {MessageButtons::Ok, MessageIcon::Information});
    return false;
}

// Why no port could be opened: the remembered cable is not there (unplugged, or another stands
// under its name), cannot be told from another, or is there and something keeps it, such as
// another program holding it, which is named. With nothing remembered, the port taken last is
// said to be gone, or else the first port another program holds or the account may not use.
RadioCommands::PortFailure RadioCommands::whyNotOpen(const PortSelection &selection) const
{
    const MessageWording wording = m_prompts.wording();
    if (m_port.isEmpty()) {
        if (m_provisional && !QFileInfo::exists(PortSlots::canonicalDevice(m_provisionalDevice)))
            return {SessionWording::PortMissing,
                    m_prompts.text(SessionWording::PortMissing)
                        .arg(m_portSlot)
                        .arg(ConfigFile::shownDevice(m_provisionalDevice))};
        using Kind = PortSlots::Problem::Kind;
        for (const PortSlots::Entry &slot : selection.table)
            if (slot.problem.kind == Kind::InUse || slot.problem.kind == Kind::NoPermission)
                return {SessionWording::PortUnavailable,
                        m_prompts.text(SessionWording::PortUnavailable)
                            .arg(slot.number)
                            .arg(ConfigFile::shownDevice(slot.device), PortWording::reasonText(slot.problem, wording))};
        return {SessionWording::PortNotOpen, m_prompts.text(SessionWording::PortNotOpen)};
    }
    const PortWhereabouts &where = selection.whereabouts;
    switch (where.kind) {
    case PortWhereabouts::Kind::Replaced:
        return {SessionWording::PortReplaced,
                m_prompts.text(SessionWording::PortReplaced)
                    .arg(m_portSlot)
                    .arg(ConfigFile::shownDevice(m_port.device), PortWording::identityText(m_port, wording),
                         PortWording::identityText(PortIdentity::of(where.others.constFirst()), wording))};
    case PortWhereabouts::Kind::Ambiguous: {
        QStringList alike;
        for (const PortSlots::Entry &slot : where.others)
            alike << PortWording::slotText(slot);
        return {SessionWording::PortAmbiguous,
                m_prompts.text(SessionWording::PortAmbiguous)
                    .arg(m_portSlot)
                    .arg(PortWording::identityText(m_port, wording), alike.join(wording(Messages::ListSeparator)))};
    }
    case PortWhereabouts::Kind::Found: {
        const PortSlots::Entry &slot = selection.table.at(where.slot - 1);
        return {SessionWording::PortUnavailable,
                m_prompts.text(SessionWording::PortUnavailable)
                    .arg(slot.number)
                    .arg(ConfigFile::shownDevice(slot.device), PortWording::reasonText(slot.problem, wording))};
    }
    case PortWhereabouts::Kind::Absent: break;
    }
    // A device no slot lists may still be there, kept by something.
    if (QFileInfo::exists(PortSlots::canonicalDevice(m_port.device))) {
        const PortSlots::Problem problem = PortSlots::probeDevice(m_port.device);
        if (!problem.isNone())
            return {SessionWording::PortUnavailable,
                    m_prompts.text(SessionWording::PortUnavailable)
                        .arg(m_portSlot)
                        .arg(ConfigFile::shownDevice(m_port.device), PortWording::reasonText(problem, wording))};
    }
    // The device as a file named it: bounded, its control characters escaped.
    return {SessionWording::PortMissing,
            m_prompts.text(SessionWording::PortMissing).arg(m_portSlot).arg(ConfigFile::shownDevice(m_port.device))};
}

// A question may have stood open for long: the cable may have gone, or gone and come back,
// meanwhile. The port is opened again as for a command given now, or the user is told why not.
bool RadioCommands::portStillOpen()
{
    return openPort();
}

void RadioCommands::connectSession()
{
    ProtocolEngine &engine = m_session->engine();
    engine.setImageProvider([this] { return m_document.image(); });
    // The band cannot change while the session runs: the programming's band is the image's.
    engine.setWriteBandProvider([this] { return m_document.state().currentBand; });
    connect(&engine, &ProtocolEngine::runningChanged, this, &RadioCommands::updatePhase);
    connect(&engine, &ProtocolEngine::commandsLockedChanged, this, &RadioCommands::updatePhase);
    connect(&engine, &ProtocolEngine::runningChanged, this, [this, &engine](bool running) {
        if (running)
            return;
        // A radio answered on the port nobody chose: it is the cable.
        if (m_provisional && engine.identified() && m_session->isPortOpen())
            rememberPort(PortIdentity::of(m_session->link().device(), machine()));
        if (!m_search)
            emit sessionEnded();
    });
    // Let go once the session's end frame has been sent, which follows its end.
    connect(
        &engine, &ProtocolEngine::runningChanged, this,
        [this](bool running) {
            if (!running)
                letGoOfPort();
        },
        Qt::QueuedConnection);
    // The status is written again when a session starts, in the language now in force, even if
    // it is the one the last session ended with.
    connect(&engine, &ProtocolEngine::statusChanged, this, &RadioCommands::showStatus);
    // The status line, which a screen reader would not read by itself, is said as it changes.
    connect(&engine, &ProtocolEngine::statusChanged, this, [this](SessionMessage status) {
        Notice::of(m_display.status).say(m_prompts.text(SessionWording::of(status)));
    });
    connect(&engine, &ProtocolEngine::runningChanged, this, &RadioCommands::showStatus);
    connect(&engine, &ProtocolEngine::statusVisibleChanged, m_display.status, &QWidget::setVisible);
    connect(&engine, &ProtocolEngine::progressVisibleChanged, m_display.progress, &QWidget::setVisible);
    connect(&engine, &ProtocolEngine::progressChanged, m_display.progress, &QProgressBar::setValue);
    connect(&engine, &ProtocolEngine::bandQuestionAsked, this, &RadioCommands::askBandQuestion);
    connect(&engine, &ProtocolEngine::communicationError, this, [this, &engine] {
        if (mayLookElsewhere()) {
            lookElsewhere();
            return;
        }
        // A device gone is no radio that stopped answering.
        const Message &failure = m_session->portLost() ? SessionWording::PortLost : SessionWording::CommunicationError;
        QString text = m_prompts.text(failure);
        if (m_session->portLost())
            text = text.arg(m_session->link().device());
        // A write cut off in the middle leaves the radio with some blocks new and the rest old.
        if (engine.blocksWritten())
            text += u'\n' + m_prompts.text(Messages::WriteMayBePartial);
        m_prompts.tellFailure(failure, text);
    });
    connect(&engine, &ProtocolEngine::readFinished, this, &RadioCommands::readFinished);
    // What the radio now holds counts as saved whenever it is shown.
    connect(&engine, &ProtocolEngine::writeFinished, this, [this, &engine] {
        m_document.markWritten(engine.writeImage());
        emit radioWritten(engine.writeImage(), m_calibration);
    });
}

// A session on a port nobody chose met silence: the cable may have been plugged in after
// start-up, on another port. Never for a port the user chose or that was remembered, never once
// a radio answered (a session cut off), never for a port that went away.
bool RadioCommands::mayLookElsewhere() const
{
    const ProtocolEngine &engine = m_session->engine();
    const ProtocolEngine::Operation operation = engine.operation();
    return m_provisional && !engine.identified() && !m_session->portLost()
        && (operation == ProtocolEngine::Operation::Read || operation == ProtocolEngine::Operation::Write);
}

// The handshake alone on the other usable ports, USB adapters first. A read goes on at the first
// radio; a write asks every port, since it goes nowhere but to the one radio that answered.
void RadioCommands::lookElsewhere()
{
    const QString silent = m_session->link().device();
    m_searchForWrite = m_session->engine().operation() == ProtocolEngine::Operation::Write;
    m_searchTable = PortSlots::list(machine(), silent);
    m_searchTable.removeIf([&](const PortSlots::Entry &slot) { return PortSlots::sameDevice(slot.device, silent); });
    const QString looking =
        m_prompts.text(SessionWording::LookingElsewhere).arg(m_portSlot).arg(PortWording::deviceText(silent));
    m_answered.clear();
    m_search = new RadioFinder(m_prompts.desktop().sessionTicks, m_session, this);
    connect(m_search, &RadioFinder::passed, this, [this](const PortSlots::Entry &slot, RadioFinder::Outcome outcome) {
        if (outcome == RadioFinder::Outcome::Answered)
            m_answered << slot;
    });
    connect(m_search, &RadioFinder::finished, this, [this](const RadioFinder::Result &result) {
        // A new session cannot start before the failed one's hold has ended.
        afterHold([this, found = result.found] { lookedElsewhere(found); });
    });
    updatePhase();
    // In the status bar, which the session's end does not hide, and said.
    QTimer::singleShot(0, m_search, [this, looking] {
        showStatusBarNotice(mainWindow(), looking, 0);
        Notice::of(m_display.status).say(looking);
        m_search->start(m_searchTable,
                        m_searchForWrite ? RadioFinder::Extent::EverySlot : RadioFinder::Extent::FirstRadio);
    });
}

void RadioCommands::afterHold(const std::function<void()> &then)
{
    ProtocolEngine &engine = m_session->engine();
    if (!engine.commandsLocked()) {
        then();
        return;
    }
    auto *wait = new QObject(this);
    connect(&engine, &ProtocolEngine::commandsLockedChanged, wait, [wait, then](bool locked) {
        if (locked)
            return;
        wait->deleteLater();
        then();
    });
}

// The search stopped before its end (the window about to close): nothing found is shown, and
// the window is idle again should it stay open after all (its unsaved changes kept).
void RadioCommands::stopLookingElsewhere()
{
    RadioFinder *search = std::exchange(m_search, nullptr);
    search->disconnect(this);
    search->abort();
    search->deleteLater();
    clearStatusBarNotice(mainWindow());
    updatePhase();
    letGoOfPort();
    emit sessionEnded();
}

// Where the search ended. A read goes on where a radio answered, and that port is the window's
// from now on; a write goes there only when the user says so, and only to a radio that answered
// alone.
void RadioCommands::lookedElsewhere(int found)
{
    if (!m_search)
        return; // stopped while the hold ran out
    std::exchange(m_search, nullptr)->deleteLater();
    updatePhase();
    const auto slot = std::find_if(m_searchTable.cbegin(), m_searchTable.cend(),
                                   [found](const PortSlots::Entry &entry) { return entry.number == found; });
    if (!found || slot == m_searchTable.cend()) {
        clearStatusBarNotice(mainWindow());
        letGoOfPort();
        m_prompts.tellFailure(SessionWording::CommunicationError, m_prompts.text(SessionWording::CommunicationError));
        emit sessionEnded();
        return;
    }
    const PortSlots::Entry radio = *slot;
    const QString device = PortWording::deviceText(radio.device);
    if (!m_searchForWrite) {
        m_portSlot = radio.number;
        rememberPort(PortIdentity::of(radio));
        const QString going = m_prompts.text(SessionWording::ReadElsewhere).arg(radio.number).arg(device);
        showStatusBarNotice(mainWindow(), going, 20000);
        Notice::of(m_display.status).say(going);
        if (m_session->startRead() != SessionDriver::StartResult::Started)
            emit sessionEnded();
        letGoOfPort(); // unless the read runs
        return;
    }
    clearStatusBarNotice(mainWindow()); // the question or the message says what was found
    letGoOfPort();
    if (m_answered.size() > 1) {
        QStringList ports;
        for (const PortSlots::Entry &entry : std::as_const(m_answered))
            ports << PortWording::slotText(entry);
        m_prompts.tellFailure(
            SessionWording::SeveralAnswered,
            m_prompts.text(SessionWording::SeveralAnswered).arg(ports.join(m_prompts.text(Messages::ListSeparator))),
            {MessageButtons::Ok, MessageIcon::Information});
        emit sessionEnded();
        return;
    }
    // No by default: a plain Return programs no radio the user did not mean.
    const QString question = m_prompts.text(SessionWording::WriteElsewhere).arg(radio.number).arg(device);
    if (m_prompts.tell(question, {MessageButtons::YesNo, MessageIcon::Question, 1}) == MessageAnswer::Yes
        && m_document.allows(Command::Write)) {
        m_portSlot = radio.number;
        rememberPort(PortIdentity::of(radio));
        if (openPort() && m_session->startWrite(m_calibration) == SessionDriver::StartResult::Started)
            return;
        letGoOfPort();
    }
    emit sessionEnded();
}

// Asked before the first block: No (the default, also Escape) leaves the radio untouched. A
// session that ends while the question is open (its cable pulled) takes the question with it.
void RadioCommands::askBandQuestion()
{
    ProtocolEngine &engine = m_session->engine();
    MessageBoxWithdrawal whenEnded;
    connect(&engine, &ProtocolEngine::runningChanged, &whenEnded, [&whenEnded](bool running) {
        if (!running)
            whenEnded.withdraw();
    });
    const QString question = m_prompts.text(SessionWording::BandMismatch);
    const MessageAnswer answer =
        m_prompts.tell(question, {MessageButtons::YesNo, MessageIcon::Information, 1}, &whenEnded);
    if (answer != MessageAnswer::Withdrawn)
        engine.answerBandQuestion(answer == MessageAnswer::Yes);
    if (answer == MessageAnswer::No)
        Notice::of(m_display.status).say(m_prompts.text(Messages::NothingWritten));
}

// The session's phase as the programming's mode: running, then held until its result has been
// shown (and a communication error closed).
void RadioCommands::updatePhase()
{
    const ProtocolEngine &engine = m_session->engine();
    m_document.setSessionPhase(m_search || !engine.isIdle()  ? SessionPhase::Running
                                   : engine.commandsLocked() ? SessionPhase::Held
                                                             : SessionPhase::Idle);
}

void RadioCommands::showStatus()
{
    m_display.status->setText(m_prompts.text(SessionWording::of(m_session->engine().status())));
}

// Whether a session may start: the mode allows command and the port is open (else it says so).
bool RadioCommands::mayStart(Command command)
{
    if (!m_document.allows(command))
        return false;
    openPendingPort();
    return openPort();
}

void RadioCommands::read()
{
    // A read replaces the programming: unsaved changes are offered for saving first.
    if (!mayStart(Command::Read))
        return;
    const AskedCommand asked(m_document, Command::Read);
    if (m_document.hasUnsavedChanges())
        letGoOfPort(); // while the question stands; opened again once it is answered
    if (m_files.settleUnsavedChanges() && asked.stillStands(m_prompts) && portStillOpen()) {
        m_comparing = false;
        m_session->startRead();
    }
    letGoOfPort(); // unless the read runs
}

// A comparison replaces nothing: no question about unsaved changes.
void RadioCommands::readForComparison()
{
    if (mayStart(Command::CompareRadio)) {
        m_comparing = true;
        m_session->startRead();
    }
    letGoOfPort(); // unless the read runs
}

void RadioCommands::write()
{
    if (!mayStart(Command::Write))
        return;
    // Calibration belongs to one radio, while the values come from whatever was opened or read
    // last: a write in debug mode names them and asks before it sends them.
    bool calibration = false;
    if (m_document.isDebugUnlocked()) {
        const EditorState &state = m_document.state();
        letGoOfPort(); // while the question stands; opened again once it is answered
        const QString question =
            m_prompts.text(Messages::WriteCalibration).arg(state.powerTuning1).arg(state.powerTuning2);
        // No by default: a plain Return sends no calibration of another radio.
        const MessageAnswer answer = m_prompts.tell(question, {MessageButtons::YesNoCancel, MessageIcon::Question, 1});
        if (answer == MessageAnswer::Cancel)
            return;
        calibration = answer == MessageAnswer::Yes;
        if (!portStillOpen())
            return;
    }
    if (m_session->startWrite(calibration) == SessionDriver::StartResult::Started)
        m_calibration = calibration;
    letGoOfPort(); // unless the write runs
}

void RadioCommands::readFinished(const RadioImage &image, int radioBand)
{
    if (std::exchange(m_comparing, false)) {
        emit radioReadForComparison(image);
        return;
    }
    // A complete read ends its session, whose result is now held: the read is taken in that
    // phase, whichever of the engine's signals reached the programming first.
    m_document.setSessionPhase(SessionPhase::Held);
    // Decoding keeps a value whose byte is out of range: it starts from what is shown.
    EditorState read = m_document.state();
    decodeImage(image, read);
    if (radioBand >= 0)
        read.currentBand = radioBand; // else the band the image holds
    if (m_document.replace(Command::TakeRead, read))
        m_files.keepBackup();
}

// The port dialog. Each time it is shown it probes the ports afresh.
void RadioCommands::choosePort()
{
    if (!m_document.allows(Command::ChoosePort))
        return;
    openPendingPort(); // the dialog probes anew, and the start-up's choice counts first
    PortDialog dialog(*m_session, m_prompts.desktop(), chosenSlot(), m_prompts.language(), m_window, m_port);
    dialog.exec();
    m_portSlot = dialog.slot();
    if (const QString chosen = dialog.openedDevice(); !chosen.isEmpty())
        rememberPort(PortIdentity::of(chosen, machine()));
}

bool RadioCommands::mayClose()
{
    // A search writes nothing: it is stopped, telling a radio in the handshake to leave.
    if (m_search)
        stopLookingElsewhere();
    if (m_document.allows(Command::Quit))
        return true;
    // A session cut off here would leave the radio in programming mode, a write half done. A
    // session that ends while the question is open takes the question with it: the closing then
    // goes on as from an idle window.
    MessageBoxWithdrawal whenEnded;
    connect(&m_session->engine(), &ProtocolEngine::runningChanged, &whenEnded, [&whenEnded](bool running) {
        if (!running)
            whenEnded.withdraw();
    });
    const bool writing = m_session->engine().operation() == ProtocolEngine::Operation::Write;
    const MessageAnswer answer =
        m_prompts.ask(writing ? Messages::AbortWrite : Messages::AbortSession,
                      {MessageButtons::YesNo, MessageIcon::Exclamation, 1}, nullptr, &whenEnded);
    if (answer == MessageAnswer::Yes && m_document.allows(Command::AbortSession))
        m_session->abort();
    return answer == MessageAnswer::Yes || answer == MessageAnswer::Withdrawn;
}

void RadioCommands::flush()
{
    m_session->link().waitForWritten(SessionDriver::FlushTimeout);
}
