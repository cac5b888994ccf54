#pragma once

#include "clicommand.h"
#include "clisession.h"
#include "progressbar.h"

#include "fleet/fleetplan.h"
#include "image/editorstate.h"
#include "image/radioimage.h"
#include "link/portslots.h"
#include "link/radiofinder.h"
#include "link/sessiondriver.h"
#include "link/sessionoutcome.h"

#include <QElapsedTimer>

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

// Carries out one qv540-cli command and gives its exit status. Results go to standard output;
// errors, one line each naming the device or file and what to do, and the progress bar go to
// standard error. The messages are English, whatever language the window is set to.
class CliRunner
{
public:
    // ticks: the sessions' intervals; machine: whose serial ports the slots stand for.
    CliRunner(std::FILE *out, std::FILE *err, SessionDriver::Ticks ticks, PortSlots::Machine machine);

    int run(const CliCommand &command);

    // The device a --port argument names: itself, except that elsewhere than on Windows a
    // "COMn" that is no file names the device of the machine's port slot n (empty: none), as the
    // window numbers them.
    static QString portDevice(const QString &port, const PortSlots::Machine &machine);
    // Where the device of a relative name is looked for, in turn: the current folder, then /dev
    // (not for a name starting with ./ or ../). Empty for an absolute path, and on Windows, where
    // the serial port names the ports itself.
    static QStringList portPlaces(const QString &port);

private:
    int read(const CliCommand &command);
    void keepBackup(const RadioImage &saved);
    int write(const CliCommand &command);
    int verify(const CliCommand &command);
    int diff(const CliCommand &command);
    int ports();
    int dump(const CliCommand &command);
    int exportCsv(const CliCommand &command);
    int importCsv(const CliCommand &command);
    int encode(const CliCommand &command);
    int detect(const CliCommand &command);
    int detectAll(const CliCommand &command);
    int fleet(const CliCommand &command);
    // The programming of a data file as a fleet job writes it; reports and gives nothing when
    // the file cannot be read or is none.
    std::optional<FleetProgramming> loadProgramming(const QString &path);
    // The job a fleet command asks for; reports and gives nothing, with the exit status in
    // status, when it cannot be.
    std::optional<FleetPlan> fleetPlan(const CliCommand &command, int &status);
    // What a fleet job ended with: its counts, its failed rows, its radios that need attention.
    void reportFleetEnd(const class FleetJob &job);
    static QString slotText(const PortSlots::Entry &slot, RadioFinder::Outcome outcome, quint8 bandCode);
    // A slot detect --all passed over, as --json says it; milliseconds: how long it was tried.
    static SessionOutcome slotOutcome(const PortSlots::Entry &slot, RadioFinder::Outcome outcome, quint8 bandCode,
                                      qint64 milliseconds);

    // The state of a data file; reports and gives nothing when it cannot be read or is none.
    std::optional<EditorState> loadDataFile(const QString &path);
    std::optional<RadioImage> loadDataImage(const QString &path);
    std::optional<RadioImage> readRadio(const QString &port, const QString &progressLabel, int &status);
    // Opens the port for the session; Success, or the status of why not, reported.
    int openPort(CliSession &session, const QString &port);
    // What the machine says of the adapter of device; none for a device it does not list.
    std::optional<PortSlots::Adapter> adapterOf(const QString &device) const;
    // Takes into the outcome what the session found out; read: the image of a complete read.
    void noteSession(CliSession &session, const RadioImage *read = nullptr);
    // With --json, prints the outcome of a command that ended with status, when the status
    // stands for a result; gives the command's exit status.
    int reported(const CliCommand &command, int status);
    // A session that ended without its result; write: it was a write, blocksWritten: one of
    // its blocks had gone out.
    int sessionFailed(CliSession::Result result, bool write = false, bool blocksWritten = false);
    // The bytes of a file the command reads; reports and gives nothing when it cannot be read.
    bool readable(const QString &path);
    std::optional<QByteArray> readInput(const QString &path);
    // Whether a file can be saved at path, found before anything is read; reports why not.
    bool savable(const QString &path);
    // Puts a file in place whole, or reports why not, naming what it is ("raw copy"); a
    // character device or a FIFO is written into. "-" is standard output, whose failure also
    // says what had been done all the same.
    bool saveBytes(const QString &path, const QByteArray &bytes, const QString &what, const QString &done = {});
    bool saveDataFile(const QString &path, const EditorState &state);

    // Writes bytes on standard output, or reports why it could not, naming what they are and
    // what had been done all the same (done: "the radio was read", empty: nothing to say).
    bool writeOut(const QByteArray &bytes, const QString &what, const QString &done = {});
    bool print(const QString &text, const QString &done = {});
    // The exit status of a command that ends by printing text: Success, or FileFailed.
    int printed(const QString &text, const QString &done = {});
    // One line on standard error.
    void report(const QString &message);
    int fail(int status, const QString &message);

    std::FILE *m_out;
    std::FILE *m_err;
    SessionDriver::Ticks m_ticks;
    PortSlots::Machine m_machine;
    bool m_textOut = true; // false with --json, whose object takes the place of the text
    QElapsedTimer m_clock;
    SessionOutcome m_outcome; // what a command with one port did there, for --json
    QString m_portName;       // the port as messages name it: "COM3 (/dev/ttyUSB0)" for a slot
    ProgressBar m_progress;
};
