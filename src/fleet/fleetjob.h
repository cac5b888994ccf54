#pragma once

#include "fleet/cableworker.h"
#include "fleet/fleetledger.h"
#include "fleet/fleetplan.h"
#include "storage/filefailure.h"

#include <QFile>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// One programming into many radios, on one cable or several at once: the only thing the person
// does is swap radios when a cable says so. Each cable's worker recognises every radio by reading
// it first, keeps what it held in the job's folder, writes it when it needs it, reads back what
// was written, and logs one row per radio event in the CSV log, flushed at once. No question is
// ever asked; stop() ends the job cleanly.
class FleetJob : public QObject
{
    Q_OBJECT

public:
    // The words of a row's note in the log: the log is English whatever the window speaks.
    using Describe = std::function<QString(const FleetRow &row)>;

    FleetJob(FleetPlan plan, const FleetTiming &timing, Describe describe, QObject *parent = nullptr);
    ~FleetJob() override;

    // Makes the folder and opens the log, writing its header; nothing when the job has started,
    // else why not (and nothing starts).
    std::optional<FileFailure> start();
    // Whether a file holds anything: a log is never appended to another job's rows.
    static bool holdsSomething(const QString &path);
    // Ends the job: every cable stops, a radio in a session is told to leave programming mode.
    // finished() follows.
    void stop();
    bool isRunning() const { return m_running; }

    const FleetPlan &plan() const { return m_plan; }
    const FleetLedger &ledger() const { return m_ledger; }
    const CableStatus &cableStatus(int cable) const { return m_workers.at(cable)->status(); }
    // Why the job ended by itself before it was stopped: a kept copy or a row that could not be
    // written.
    const std::optional<FileFailure> &failure() const { return m_failure; }

    // For the cables' workers.
    // Writes what a radio held before the job changes it; gives the file, or an empty string
    // when it could not be written (the job then ends: a radio is never changed unkept).
    QString keep(const RadioImage &image, int cable);
    // Logs a row, naming its kept copy by the row; gives the row's number.
    int record(FleetRow row, int cable);
    // Whether the cables take further radios: not once the job has done its count.
    bool takesRadios() const;
    // Rings: a radio is done (or failed) and may be taken off.
    void signalRadio(int cable, bool done);

signals:
    void cableChanged(int cable, const CableStatus &status);
    void rowLogged(const FleetRow &row);
    // A cable's radio may be taken off: done, or failed loudly.
    void radioSignalled(int cable, bool done);
    void finished();

private:
    void fail(const FileFailure &failure);
    void workerStopped();
    void endIfCountDone();
    void dropUnloggedCopies();
    QString pendingCopy(int cable) const;
    QString keptName(const FleetRow &row, int cable) const;

    FleetPlan m_plan;
    FleetTiming m_timing;
    Describe m_describe;
    FleetLedger m_ledger;
    std::vector<std::unique_ptr<CableWorker>> m_workers;
    QFile m_log;
    bool m_running = false;
    int m_workersRunning = 0;
    std::optional<FileFailure> m_failure;
};
