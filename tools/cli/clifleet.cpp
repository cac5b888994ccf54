// qv540-cli fleet: one programming into many radios, on the fleet job both programs run.

#include "clirunner.h"

#include "cliinput.h"
#include "exitstatus.h"
#include "interruptwatcher.h"

#include "fleet/fleetjob.h"
#include "rules/bands.h"
#include "wording/filewording.h"
#include "wording/fleetwording.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace {

// Passed to FleetWording::statusText as its wording callback, so cable lines come out in English.
QString english(const Message &message)
{
    return message.inEnglish();
}

// "3", or a band's name as the band list gives it ("136-174MHz"); -1 for neither.
int bandOfText(const QString &text)
{
    // A text that parses as a whole number is taken only as an index and never matched against the
    // names. "3" gives 3 when the list holds at least four bands, while "99" or "-1" gives -1. Any
    // other text is matched against each name, ignoring case.
    const QStringList names = Bands::items();
    bool number = false;
    const int band = text.toInt(&number);
    if (number)
        return band >= 0 && band < names.size() ? band : -1;
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Used in messages; an index outside the band list reads "no band", with no number.
QString bandText(int band)
{
    const QStringList names = Bands::items();
    return band >= 0 && band < names.size() ? QStringLiteral("band %1 (%2)").arg(band).arg(names.at(band))
                                            : QStringLiteral("no band");
}

// Where a job logs and keeps by default: fleet-DATE-TIME.csv in the current folder, and the
// folder of the same name beside the log.
QString defaultLog()
{
    // A relative name, so the log lands in whatever folder the program was started from.
    return QStringLiteral("fleet-%1.csv").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString folderBeside(const QString &log)
{
    const QFileInfo file(log);
    const QString base = file.completeBaseName();
    // The folder takes the log's name without its suffix: "jobs/run.csv" gives "jobs/run". A log
    // with no suffix, such as "run", would give its own name, so "-radios" is added ("run-radios")
    // to keep the folder from colliding with the log file.
    return QDir::cleanPath(file.dir().filePath(base == file.fileName() ? base + QStringLiteral("-radios") : base));
}

QString rowLine(const FleetRow &row)
{
    // Ends in a newline because it goes to err as is; reportFleetEnd trims it because report adds
    // its own.
    return QStringLiteral("row %1 on %2: %3 in %4 s (radio %5): %6\n")
        .arg(row.row)
        .arg(row.port, fleetResultName(row.result), QString::number(row.seconds, 'f', 1),
             row.fingerprint.isKnown() ? row.fingerprint.text() : QStringLiteral("unknown"),
             FleetWording::logMessage(row));
}

} // namespace

std::optional<FleetProgramming> CliRunner::loadProgramming(const QString &path)
{
    // A file that cannot be loaded has already been reported by loadDataImage, so the caller only
    // returns.
    const std::optional<RadioImage> image = loadDataImage(path);
    if (!image)
        return std::nullopt;
    return FleetProgramming::ofDataFile(path, *image);
}

std::optional<FleetPlan> CliRunner::fleetPlan(const CliCommand &command, int &status)
{
    // Every later return that leaves status untouched (a band file that fails to load, a used log,
    // an unsavable log) therefore exits as FileFailed.
    status = ExitStatus::FileFailed; // what a file that cannot be loaded or saved gives
    FleetPlan plan;
    const auto programming = loadProgramming(command.file);
    if (!programming)
        return std::nullopt;
    plan.programming = *programming;
    for (const QString &bandFile : command.bandFiles) {
        // Without '=', split is -1, so left() and mid() both give the whole text: "3" asks for
        // band 3 from a file named "3".
        const qsizetype split = bandFile.indexOf(u'=');
        const int band = bandOfText(bandFile.left(split));
        if (band < 0) {
            status = fail(ExitStatus::Usage,
                          QStringLiteral("--band-file %1: no band %2; give 0 to %3 or a band's name")
                              .arg(bandFile, bandFile.left(split))
                              .arg(BandCount - 1));
            return std::nullopt;
        }
        const auto other = loadProgramming(bandFile.mid(split + 1));
        if (!other)
            return std::nullopt;
        // The band recorded in the file must be the band named before '=', and no band may get a
        // second programming. The message tells the two cases apart.
        if (other->band != band || plan.programmingFor(band)) {
            status = fail(
                ExitStatus::Usage,
                other->band != band
                    ? QStringLiteral("--band-file %1: %2 is for %3, not %4")
                          .arg(bandFile, CliInput::nameOf(other->file), bandText(other->band), bandText(band))
                    : QStringLiteral("--band-file %1: %2 has a programming already").arg(bandFile, bandText(band)));
            return std::nullopt;
        }
        plan.otherBands.append(*other);
    }
    for (const QString &port : command.ports) {
        // Slots and device names are resolved as single-port commands resolve them; one unbound
        // slot refuses the whole job before any radio is touched.
        const QString device = portDevice(port, m_machine);
        if (device.isEmpty()) {
            status = fail(ExitStatus::NotThere,
                          QStringLiteral("%1: no serial port is bound to this slot; name the device "
                                         "itself, such as /dev/ttyUSB0")
                              .arg(port));
            return std::nullopt;
        }
        plan.cables.append({port, device, adapterOf(device)});
    }
    plan.log = command.log.isEmpty() ? defaultLog() : command.log;
    plan.folder = command.folder.isEmpty() ? folderBeside(plan.log) : command.folder;
    plan.count = command.count;
    plan.again = command.again;
    plan.verify = command.verify;
    // Checked before savable, so a log that already has content is refused by name rather than
    // appended to.
    if (FleetJob::holdsSomething(plan.log)) {
        fail(ExitStatus::FileFailed,
             QStringLiteral("%1: the log already holds something; name a new log, so that "
                            "rows of two jobs never mix")
                 .arg(plan.log));
        return std::nullopt;
    }
    if (!savable(plan.log))
        return std::nullopt;
    return plan;
}

int CliRunner::fleet(const CliCommand &command)
{
    int status = ExitStatus::Success;
    const std::optional<FleetPlan> plan = fleetPlan(command, status);
    if (!plan)
        return status;
    // The job takes the plan, timing built on the runner's ticks, and the wording used for log
    // messages.
    FleetJob job(*plan, FleetTiming::onTicks(m_ticks), &FleetWording::logMessage);
    // The bell goes only to a terminal, so an err redirected to a file gets no BEL bytes.
    const bool bell = ProgressBar::isTerminal(m_err);
    // A line per step, not per block.
    QList<CableStatus::State> shown(plan->cables.size(), CableStatus::State::Stopped);
    QObject::connect(&job, &FleetJob::cableChanged, [&](int cable, CableStatus status) {
        // Only repeats of Writing, Verifying or Reading count as the same step. Writing followed
        // by Writing at a higher percent prints nothing, while any other state prints every time
        // it is signalled.
        const bool sameStep = status.state == shown.at(cable)
            && (status.state == CableStatus::State::Writing || status.state == CableStatus::State::Verifying
                || status.state == CableStatus::State::Reading);
        shown[cable] = status.state;
        status.percent = 0;
        if (!sameStep)
            report(
                QStringLiteral("%1: %2").arg(plan->cables.at(cable).port, FleetWording::statusText(status, &english)));
    });
    bool jsonOut = command.json;
    QObject::connect(&job, &FleetJob::rowLogged, [&](const FleetRow &row) {
        // Each row always goes to err. The JSON line goes to standard output only while jsonOut
        // holds.
        std::fputs(qPrintable(rowLine(row)), m_err);
        const QByteArray line =
            QJsonDocument(row.json(FleetWording::logMessage(row))).toJson(QJsonDocument::Compact) + '\n';
        // A standard output that fails ends the lines, not the job: the log has every row.
        if (jsonOut && !writeOut(line, QStringLiteral("the row's JSON line")))
            jsonOut = false;
    });
    QObject::connect(&job, &FleetJob::radioSignalled, [&] {
        if (bell)
            std::fputs("\a", m_err);
    });
    QEventLoop loop;
    // The loop runs until the job signals that it has finished. The interrupt handler below only
    // stops the job, which then finishes and quits the loop.
    QObject::connect(&job, &FleetJob::finished, &loop, &QEventLoop::quit);
    bool interrupted = false;
    const InterruptWatcher interrupts;
    QObject::connect(&interrupts, &InterruptWatcher::interrupted, [&] {
        interrupted = true;
        job.stop();
    });
    report(QStringLiteral("Writing %1 (%2) to every radio on %3 cable(s); log %4, kept copies in %5. Swap the radios "
                          "when told; Ctrl+C ends the job.")
               .arg(CliInput::nameOf(plan->programming.file), bandText(plan->programming.band))
               .arg(plan->cables.size())
               .arg(plan->log, plan->folder));
    // A failure reported by start ends the command before any loop runs.
    if (const std::optional<FileFailure> failure = job.start())
        return fail(
            ExitStatus::FileFailed,
            QStringLiteral("%1: %2").arg(failure->path, FileWording::reasonText(*failure, &Message::inEnglish)));
    // The job may already be over when start returns. Its finished signal would then have fired
    // with no loop to quit, and exec would wait for ever.
    if (job.isRunning())
        loop.exec();
    reportFleetEnd(job);
    // A file failure during the job outranks an interrupt and every row result.
    if (job.failure())
        return fail(ExitStatus::FileFailed,
                    QStringLiteral("the job ended: %1: %2")
                        .arg(job.failure()->path, FileWording::reasonText(*job.failure(), &Message::inEnglish)));
    if (interrupted)
        return ExitStatus::Interrupted;
    // Without a file failure or an interrupt, the exit status comes from the ledger's overall
    // standing. Standing::Other and anything unlisted give RadioFailed.
    switch (job.ledger().standing()) {
    case FleetLedger::Standing::AllDone: return ExitStatus::Success;
    case FleetLedger::Standing::NeedsAttention: return ExitStatus::CutOff;
    case FleetLedger::Standing::VerifyFailed: return ExitStatus::Different;
    case FleetLedger::Standing::BandMismatch: return ExitStatus::Refused;
    case FleetLedger::Standing::StoppedAnswering: return ExitStatus::NoAnswer;
    case FleetLedger::Standing::CableBusy: return ExitStatus::PortBusy;
    case FleetLedger::Standing::Other: break;
    }
    return ExitStatus::RadioFailed;
}

void CliRunner::reportFleetEnd(const FleetJob &job)
{
    const FleetLedger &ledger = job.ledger();
    QStringList counts;
    const QMap<FleetResult, int> byResult = ledger.counts();
    // The ledger's counts are keyed by result, so the summary names the results in key order, each
    // with its count.
    for (auto count = byResult.cbegin(); count != byResult.cend(); ++count)
        counts << QStringLiteral("%1 %2").arg(fleetResultName(count.key())).arg(count.value());
    report(QStringLiteral("The job ended with %1 row(s)%2%3.")
               .arg(ledger.rows().size())
               .arg(counts.isEmpty() ? QString() : QStringLiteral(": "), counts.join(QStringLiteral(", "))));
    // Failed rows are listed first, then the rows that need attention, each as one trimmed row
    // line.
    for (const FleetRow &row : ledger.failedRows())
        report(QStringLiteral("Failed: ") + rowLine(row).trimmed());
    for (const FleetRow &row : ledger.needsAttention())
        report(QStringLiteral("Needs attention: ") + rowLine(row).trimmed());
}
