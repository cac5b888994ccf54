#include "app/fleetcommands.h"

#include "app/windowprompts.h"
#include "dialogs/fleetdialog.h"
#include "dialogs/fleetjobwindow.h"
#include "document/programmingdocument.h"
#include "fleet/fleetjob.h"

#include <QTimer>

FleetCommands::FleetCommands(ProgrammingDocument &document, WindowPrompts &prompts, QWidget *window)
    : QObject(window)
    , m_document(document)
    , m_prompts(prompts)
    , m_window(window)
{}

// The programming may be gone already: nothing here reaches it. A job still running stops,
// telling a radio in a session to leave programming mode.
FleetCommands::~FleetCommands()
{
    if (m_job)
        m_job->disconnect(this);
    delete m_jobWindow;
    m_job.reset();
}

FleetJobWindow *FleetCommands::jobWindow() const
{
    return m_jobWindow;
}

bool FleetCommands::isRunning() const
{
    return m_job && m_job->isRunning();
}

void FleetCommands::programSeveralRadios()
{
    if (!m_document.allows(Command::ProgramFleet))
        return;
    FleetDialog dialog(m_document, m_prompts.desktop(), m_prompts.language(), m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::unique_ptr<FleetJob> job = dialog.takeJob();
    if (!job)
        return;
    dropJob(); // the job before, ended, and its window
    m_job = std::move(job);
    connect(m_job.get(), &FleetJob::finished, this, &FleetCommands::jobEnded);
    m_document.setSessionPhase(SessionPhase::Running);
    m_jobWindow = new FleetJobWindow(*m_job, dialog.cableNames(), m_prompts.desktop(), m_prompts.language(), m_window);
    // Closed once its job has ended: the job goes with it, after the close has run its course.
    connect(m_jobWindow, &QDialog::finished, this, [this, window = m_jobWindow.data()] {
        QTimer::singleShot(0, this, [this, window] {
            if (m_jobWindow == window)
                dropJob();
        });
    });
    m_jobWindow->present();
}

void FleetCommands::jobEnded()
{
    m_document.setSessionPhase(SessionPhase::Idle);
}

void FleetCommands::dropJob()
{
    delete m_jobWindow;
    m_job.reset();
}

bool FleetCommands::mayClose()
{
    if (!isRunning())
        return true;
    // A job that ends while the question is open takes the question with it.
    MessageBoxWithdrawal whenEnded;
    connect(m_job.get(), &FleetJob::finished, &whenEnded, &MessageBoxWithdrawal::withdraw);
    const MessageAnswer answer = m_prompts.ask(
        Messages::FleetRunning, {MessageButtons::YesNo, MessageIcon::Exclamation, 1}, nullptr, &whenEnded);
    if (answer == MessageAnswer::Yes && m_job)
        m_job->stop();
    return answer == MessageAnswer::Yes || answer == MessageAnswer::Withdrawn;
}

void FleetCommands::retranslate(LanguageMode mode)
{
    if (m_jobWindow)
        m_jobWindow->retranslate(mode);
}
