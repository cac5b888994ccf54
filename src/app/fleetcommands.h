#pragma once

#include "wording/languagemode.h"

#include <QObject>
#include <QPointer>
#include <memory>

class FleetJob;
class FleetJobWindow;
class ProgrammingDocument;
class QWidget;
class WindowPrompts;

// Program Several Radios: the setup dialog, then the job and its window. While the job runs the
// programming is held as during a session with the radio (its editing and the window's own
// sessions and port dialog refused), and the window holds none of the job's ports: it holds none
// while idle, and no session of its own can start. Closing the window asks first and stops the
// job cleanly.
class FleetCommands : public QObject
{
    Q_OBJECT

public:
    FleetCommands(ProgrammingDocument &document, WindowPrompts &prompts, QWidget *window);
    ~FleetCommands() override;

    void programSeveralRadios();
    bool isRunning() const;
    // Whether the window may close: while a job runs, only when the user agrees to stop it (or it
    // ends while the question is open); it is stopped then. No is the question's default.
    bool mayClose();
    void retranslate(LanguageMode mode);
    // The window of the last job started; null before the first and once closed.
    FleetJobWindow *jobWindow() const;

private:
    void jobEnded();
    void dropJob();

    ProgrammingDocument &m_document;
    WindowPrompts &m_prompts;
    QWidget *m_window;
    std::unique_ptr<FleetJob> m_job;
    QPointer<FleetJobWindow> m_jobWindow; // owned by the window
};
