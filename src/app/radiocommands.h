#pragma once

#include "document/commands.h"
#include "image/radioimage.h"
#include "link/portidentity.h"
#include "link/portslots.h"
#include "wording/messages.h"

#include <QObject>
#include <functional>

class ProgrammingDocument;
class FileCommands;
class QLabel;
class QMainWindow;
class QProgressBar;
class QWidget;
class RadioFinder;
class SessionDriver;
struct PortSelection;
class WindowPrompts;

// The commands that talk to the radio: Read, Write and the choice of the serial port, and what
// a session shows (its status, its progress, the band question, a communication error). The
// session's phase is the programming's mode: while it runs, and until its result has been shown,
// the programming refuses what the session would overwrite or miss.
class RadioCommands : public QObject
{
    Q_OBJECT

public:
    // The parts of the window a session shows itself in.
    struct Display
    {
        QLabel *status;
        QProgressBar *progress;
    };

    RadioCommands(ProgrammingDocument &document, WindowPrompts &prompts, FileCommands &files, QWidget *window,
                  Display display);

    SessionDriver &session() { return *m_session; }
    // The port slot in use or chosen last, 1 to 20; 0 when none has been chosen.
    int portSlot() const { return m_portSlot; }
    // The slot chosen last, which the settings keep and start-up goes by: the one in use, unless
    // nobody chose it.
    int chosenSlot() const;
    // The device of the port remembered, else of the provisional one; empty when there is none.
    QString portDevice() const { return m_port.isEmpty() ? m_provisionalDevice : m_port.device; }
    // Start-up: the given slot's port, or else the first usable one, is to be found. The port
    // chosen in the port dialog, remembered from an earlier run or where a radio answered is
    // remembered in deviceFile by its identity (PortIdentity) and reopened under whatever slot
    // and name it has, never another device that took its number or name. The first usable port
    // taken because nothing was remembered is provisional: a session that meets silence there
    // looks for the radio on the other ports. The window holds the port only while a session
    // runs: start-up checks that it opens and lets it go. Probing the ports takes a while, so the
    // window does it right after its first frame (openPendingPort); a session or the port dialog
    // asked for before then probes first.
    void setPreferredPort(int slot, const QString &deviceFile);
    void openPendingPort();

    void read();
    // Reads the radio for a comparison only: what it brings goes to radioReadForComparison, not
    // into the programming, and is kept as no backup.
    void readForComparison();
    void write();
    void choosePort();
    // Whether the window may close: during a session only when the user agrees to abort it (or
    // it ends while the question is open). The question says what an aborted write leaves in the
    // radio, and No is its default.
    bool mayClose();
    // The program is about to end: the end frame of a session ended just before must be on the
    // wire first.
    void flush();
    // The status in the language now in force.
    void showStatus();

signals:
    // A session ended, whatever its outcome: where the user goes on working gets the focus.
    void sessionEnded();
    void radioReadForComparison(const RadioImage &image);
    // A write put image into the radio, with the power-tuning block when calibration is set.
    void radioWritten(const RadioImage &image, bool calibration);

private:
    bool mayStart(Command command);
    // The port is open only while a session runs (or a command is about to start one).
    bool openPort();
    void letGoOfPort();
    // The port for a session when none is open: the remembered device again (a cable pulled and
    // plugged back), or the start-up's choice probed anew (a cable plugged in after start-up).
    // Says why when there is none.
    bool reopenPort();
    // A port that could not be opened: the failure, and the text telling it.
    struct PortFailure
    {
        Message failure;
        QString text;
    };
    PortFailure whyNotOpen(const PortSelection &selection) const;
    bool portStillOpen();
    const PortSlots::Machine &machine() const;
    QMainWindow *mainWindow() const;
    bool takeSelection(const PortSelection &selection);
    void rememberPort(const PortIdentity &port);
    bool mayLookElsewhere() const;
    void lookElsewhere();
    void stopLookingElsewhere();
    void afterHold(const std::function<void()> &then);
    void lookedElsewhere(int found);
    void connectSession();
    void updatePhase();
    void readFinished(const RadioImage &image, int radioBand);
    void askBandQuestion();

    ProgrammingDocument &m_document;
    WindowPrompts &m_prompts;
    FileCommands &m_files;
    QWidget *m_window;
    Display m_display;
    SessionDriver *m_session;
    int m_portSlot = 0;
    int m_storedSlot = 0;       // the slot the settings held at start-up
    PortIdentity m_port;        // the port chosen, remembered across runs
    QString m_deviceFile;       // where it is remembered
    bool m_provisional = false; // the port in use is the first usable one, which nobody chose
    QString m_provisionalDevice;
    RadioFinder *m_search = nullptr;       // the radio looked for on the other ports
    QList<PortSlots::Entry> m_searchTable; // the ports it asks
    QList<PortSlots::Entry> m_answered;    // where a QV-540 answered
    bool m_searchForWrite = false;
    bool m_portPending = false; // the start-up's port is still to be opened
    bool m_comparing = false;   // the read running is a comparison's
    bool m_calibration = false; // the write running sends the power-tuning block
};
