/*
 * Runs a fleet job over one or more cables. start() makes the folder, appends the CSV header to
 * the log, then creates and starts one CableWorker per cable in the plan, forwarding its status as
 * cableChanged with the cable's index. Workers call keep() to save a radio's memory to their
 * cable's pending file and record() to number a row, rename that file after it and append the row
 * to the log. The first file failure is kept and the job stops. Once every worker has reported
 * stopped, the log closes, pending files no row names are removed, and finished() is emitted.
 */
#include "fleet/fleetjob.h"

#include "interchange/csvtext.h"
#include "rules/bands.h"
#include "storage/datafile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A name's characters that a file name anywhere takes as they stand; the others become "_".
QString fileNamePart(QString text)
{
    // For example, "COM 3" becomes "COM_3".
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

FileFailure failureOf(const QFileDevice &file)
{
    // The kind is CannotWrite even when opening the log is what failed.
    return {FileFailure::Kind::CannotWrite, file.fileName(), file.errorString(), 0};
}

} // namespace

FleetJob::FleetJob(FleetPlan plan, const FleetTiming &timing, Describe describe, QObject *parent)
    : QObject(parent)
    , m_plan(std::move(plan))
    , m_timing(timing)
    , m_describe(std::move(describe))
{}

FleetJob::~FleetJob()
{
    // Does nothing unless the job is running.
    stop();
}

bool FleetJob::holdsSomething(const QString &path)
{
    const QFileInfo file(path);
    // A directory counts as holding something; a missing path or an empty file does not.
    return file.exists() && (!file.isFile() || file.size() > 0);
}

std::optional<FileFailure> FleetJob::start()
{
    // A second start while running reports no failure and creates no workers.
    if (m_running)
        return std::nullopt;
    if (!QDir().mkpath(m_plan.folder))
        return FileFailure {FileFailure::Kind::CannotMakeFolder, m_plan.folder, {}, 0};
    m_log.setFileName(m_plan.log);
    const QByteArray header = CsvText::line(FleetRow::columns()).toUtf8() + '\n';
    // Append mode: the header goes after whatever the file already holds.
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append) || m_log.write(header) != header.size()
        || !m_log.flush()) {
        const FileFailure failure = failureOf(m_log);
        m_log.close();
        return failure;
    }
    m_running = true;
    m_failure.reset();
    for (int cable = 0; cable < m_plan.cables.size(); ++cable) {
        auto worker = std::make_unique<CableWorker>(*this, cable, m_timing);
        connect(worker.get(), &CableWorker::statusChanged, this,
                [this, cable](const CableStatus &status) { emit cableChanged(cable, status); });
        connect(worker.get(), &CableWorker::stopped, this, &FleetJob::workerStopped);
        m_workers.push_back(std::move(worker));
    }
    // Set before any worker starts, so a worker that stops during start() counts down from the
    // full number.
    m_workersRunning = int(m_workers.size());
    for (const auto &worker : m_workers)
        worker->start();
    return std::nullopt;
}

void FleetJob::stop()
{
    if (!m_running)
        return;
    m_running = false;
    for (const auto &worker : m_workers)
        worker->stop();
}

QString FleetJob::pendingCopy(int cable) const
{
    // Cable 0 gives "reading-cable-1.DAT"; each radio on a cable overwrites the last one's file.
    return QDir(m_plan.folder).filePath(QStringLiteral("reading-cable-%1.DAT").arg(cable + 1));
}

QString FleetJob::keep(const RadioImage &image, int cable)
{
    // The bytes as read, not re-encoded: every byte a write may change, exactly as it was.
    const QString path = pendingCopy(cable);
    const Written written = DataFile::write(path, RadioImage(image.bytes().left(RadioImage::EncodedSize)));
    if (!written) {
        // fail() stops the job; the empty string tells the worker not to write the radio.
        fail(*written.failure);
        return {};
    }
    return path;
}

QString FleetJob::keptName(const FleetRow &row, int cable) const
{
    const QStringList bands = Bands::items();
    const int band = row.fingerprint.band;
    // A band outside the list gives "band-unknown".
    const QString bandText = band >= 0 && band < bands.size() ? bands.at(band) : QStringLiteral("band-unknown");
    // Row 7 gives "row-0007_…".
    const QString name = QStringLiteral("row-%1_%2_%3_%4.DAT")
                             .arg(row.row, 4, 10, QLatin1Char('0'))
                             .arg(fileNamePart(QFileInfo(m_plan.cables.at(cable).port).fileName()),
                                  row.fingerprint.text(), fileNamePart(bandText));
    return QDir(m_plan.folder).filePath(name);
}

int FleetJob::record(FleetRow row, int cable)
{
    // The same number the ledger gives (its size plus one), needed here so the kept file can be
    // named by it.
    row.row = int(m_ledger.rows().size()) + 1;
    if (!row.keptCopy.isEmpty()) {
        const QString kept = keptName(row, cable);
        // QFile::rename does not replace an existing file; if the rename still fails, the row
        // keeps the pending path.
        QFile::remove(kept);
        if (QFile::rename(row.keptCopy, kept))
            row.keptCopy = kept;
    }
    const int number = m_ledger.record(row, cable);
    const QByteArray line = CsvText::line(row.cells(m_describe(row))).toUtf8() + '\n';
    // A log failure stops the job, but the row stays in the ledger and is still emitted.
    if (m_log.write(line) != line.size() || !m_log.flush())
        fail(failureOf(m_log));
    emit rowLogged(row);
    endIfCountDone();
    return number;
}

// A radio read and then left as it was when the job stopped (no row): its copy is no one's.
void FleetJob::dropUnloggedCopies()
{
    for (int cable = 0; cable < m_plan.cables.size(); ++cable) {
        const QString pending = pendingCopy(cable);
        const QList<FleetRow> &rows = m_ledger.rows();
        // Only a row whose rename failed still names the pending path.
        const bool logged =
            std::any_of(rows.cbegin(), rows.cend(), [&](const FleetRow &row) { return row.keptCopy == pending; });
        if (!logged)
            QFile::remove(pending);
    }
}

bool FleetJob::takesRadios() const
{
    // A count of zero or less means no limit; only rows with result Ok count toward it.
    return m_running && (m_plan.count <= 0 || m_ledger.counts().value(FleetResult::Ok) < m_plan.count);
}

void FleetJob::signalRadio(int cable, bool done)
{
    emit radioSignalled(cable, done);
}

void FleetJob::fail(const FileFailure &failure)
{
    // Only the first failure is kept.
    if (!m_failure)
        m_failure = failure;
    stop();
}

void FleetJob::endIfCountDone()
{
    if (!m_running || takesRadios())
        return;
    // The cables between radios stop now; one in the middle of a radio stops after its row.
    for (const auto &worker : m_workers)
        if (worker->isBetweenRadios())
            worker->stop();
}

void FleetJob::workerStopped()
{
    // Only the last worker to stop ends the job.
    if (--m_workersRunning > 0)
        return;
    m_running = false;
    m_log.close();
    dropUnloggedCopies();
    emit finished();
}
