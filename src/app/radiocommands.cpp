#include "app/radiocommands.h"

#include "app/askedcommand.h"
#include "app/filecommands.h"
#include "app/windowprompts.h"
#include "dialogs/portdialog.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "link/portselection.h"
#include "link/sessiondriver.h"
#include "storage/configfile.h"
#include "widgets/accessibility.h"
#include "wording/portwording.h"
#include "wording/sessionwording.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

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
    m_portPending = true;
    m_deviceFile = deviceFile;
    m_portDevice = ConfigFile::readPortDevice(deviceFile);
}

void RadioCommands::openPendingPort()
{
    if (!std::exchange(m_portPending, false))
        return;
    if (const int opened =
            ::openPreferredPort(*m_session, m_prompts.desktop().machine, m_portSlot, m_portDevice).choice.slot) {
        m_portSlot = opened;
        rememberDevice();
    }
    letGoOfPort();
}

// An idle window keeps no port: a script's qv540-cli may use the cable meanwhile.
void RadioCommands::letGoOfPort()
{
    if (m_session->engine().isIdle())
        m_session->closePort();
}

// The port a session opens: the remembered device straight away, under the slot it has now;
// else the slots probed afresh, which also say why none opens.
bool RadioCommands::openPort()
{
    if (m_session->isPortOpen())
        return true;
    if (!m_portDevice.isEmpty()) {
        const PortSlots::Machine &machine = m_prompts.desktop().machine;
        const QString wanted = PortSlots::canonicalDevice(m_portDevice);
        const QList<PortSlots::Entry> table =
            PortSlots::bind(machine.devices(), PortSlots::extraDevices(), PortSlots::systemNaming());
        for (const PortSlots::Entry &slot : table)
            if (!slot.device.isEmpty() && PortSlots::canonicalDevice(slot.device) == wanted
                && m_session->openPort(slot.device)) {
                m_portSlot = slot.number;
                return true;
            }
    }
    return reopenPort();
}

// The device of the port open now, kept beside the settings file, whose slot number alone may
// name another device after the cables have been plugged anew.
void RadioCommands::rememberDevice()
{
    if (m_session->isPortOpen())
        rememberDevice(m_session->link().device());
}

void RadioCommands::rememberDevice(const QString &device)
{
    if (device.isEmpty() || device == m_portDevice)
        return;
    m_portDevice = device;
    // A setting not kept is no failure of the user's work: nothing is said of it.
    if (!m_deviceFile.isEmpty())
        ConfigFile::writePortDevice(m_deviceFile, m_portDevice);
}

bool RadioCommands::reopenPort()
{
    if (m_portDevice.isEmpty()) {
        if (const int opened = ::openPreferredPort(*m_session, m_prompts.desktop().machine, m_portSlot).choice.slot) {
            m_portSlot = opened;
            rememberDevice();
            return true;
        }
        m_prompts.tell(m_prompts.text(SessionWording::PortNotOpen), {MessageButtons::Ok, MessageIcon::Information});
        return false;
    }
    const PortSelection selection =
        ::openPreferredPort(*m_session, m_prompts.desktop().machine, m_portSlot, m_portDevice);
    if (const int opened = selection.choice.slot) {
        m_portSlot = opened;
        return true;
    }
    m_prompts.tell(whyNotOpen(selection.table), {MessageButtons::Ok, MessageIcon::Information});
    return false;
}

// Why the remembered device could not be opened: it is not there (a cable unplugged), or it is
// and something keeps it, such as another program holding it, which is named.
QString RadioCommands::whyNotOpen(const QList<PortSlots::Entry> &table) const
{
    const QString device = PortSlots::canonicalDevice(m_portDevice);
    if (QFileInfo::exists(device)) {
        const auto bound = std::find_if(table.cbegin(), table.cend(), [&](const PortSlots::Entry &slot) {
            return !slot.device.isEmpty() && PortSlots::canonicalDevice(slot.device) == device;
        });
        const PortSlots::Problem problem =
            bound != table.cend() ? bound->problem : PortSlots::probeDevice(m_portDevice);
        if (!problem.isNone())
            return m_prompts.text(SessionWording::PortUnavailable)
                .arg(bound != table.cend() ? bound->number : m_portSlot)
                .arg(ConfigFile::shownDevice(m_portDevice), PortWording::reasonText(problem, m_prompts.wording()));
    }
    // The device as a file named it: bounded, its control characters escaped.
    return m_prompts.text(SessionWording::PortMissing).arg(m_portSlot).arg(ConfigFile::shownDevice(m_portDevice));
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
    connect(&engine, &ProtocolEngine::runningChanged, this, [this](bool running) {
        if (!running)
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
        // A device gone is no radio that stopped answering.
        QString text = m_session->portLost() ? m_prompts.text(SessionWording::PortLost).arg(m_session->link().device())
                                             : m_prompts.text(SessionWording::CommunicationError);
        // A write cut off in the middle leaves the radio with some blocks new and the rest old.
        if (engine.blocksWritten())
            text += u'\n' + m_prompts.text(Messages::WriteMayBePartial);
        m_prompts.tell(text, {MessageButtons::Ok, MessageIcon::Critical});
    });
    connect(&engine, &ProtocolEngine::readFinished, this, &RadioCommands::readFinished);
    // What the radio now holds counts as saved whenever it is shown.
    connect(&engine, &ProtocolEngine::writeFinished, this, [this, &engine] {
        m_document.markWritten(engine.writeImage());
        emit radioWritten(engine.writeImage(), m_calibration);
    });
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
}

// The session's phase as the programming's mode: running, then held until its result has been
// shown (and a communication error closed).
void RadioCommands::updatePhase()
{
    const ProtocolEngine &engine = m_session->engine();
    m_document.setSessionPhase(!engine.isIdle()              ? SessionPhase::Running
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
    PortDialog dialog(*m_session, m_prompts.desktop(), m_portSlot, m_prompts.language(), m_window, m_portDevice);
    dialog.exec();
    m_portSlot = dialog.slot();
    rememberDevice(dialog.openedDevice());
}

bool RadioCommands::mayClose()
{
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
