#include "fleet/fleetledger.h"

#include <algorithm>

namespace {

// A write that reached its last block, whether or not it was verified.
bool wroteWhole(const FleetRow &row)
{
    return row.blocksTotal > 0 && row.blocksDone == row.blocksTotal;
}

} // namespace

FleetLedger::Verdict FleetLedger::verdict(const Fingerprint &fingerprint, int cable, bool holdsProgramming,
                                          bool again) const
{
    Verdict verdict;
    // The newest open row of this radio, which a write (or finding it done) settles.
    for (const FleetRow &row : m_rows)
        if (row.fingerprint == fingerprint && opensAttention(row) && !m_settled.contains(row.row))
            verdict.closesRow = row.row;
    if (again || !holdsProgramming)
        return verdict;
    // A cut-off radio is written again whatever it holds: its memory is half of two programmings.
    const bool cutOff = verdict.closesRow && m_rows.at(verdict.closesRow - 1).result == FleetResult::CutOff;
    if (cutOff)
        return verdict;
    const int last = m_lastDoneOnCable.value(cable);
    if (last && m_rows.at(last - 1).fingerprint == fingerprint) {
        verdict.action = Verdict::Action::SameRadio;
        verdict.matchedRow = last;
        return verdict;
    }
    for (const FleetRow &row : m_rows) {
        // A radio written whole and then swapped before its read back is verified now.
        const bool written = isDone(row.result) || (row.result == FleetResult::Swapped && wroteWhole(row));
        if (written && row.fingerprint == fingerprint) {
            verdict.action = Verdict::Action::AlreadyDone;
            verdict.matchedRow = row.row;
        }
    }
    return verdict;
}

int FleetLedger::record(FleetRow row, int cable)
{
    row.row = int(m_rows.size()) + 1;
    if (row.closesRow && isDone(row.result))
        m_settled.append(row.closesRow);
    if (isDone(row.result))
        m_lastDoneOnCable.insert(cable, row.row);
    m_rows.append(row);
    m_cableOfRow.append(cable);
    return row.row;
}

bool FleetLedger::opensAttention(const FleetRow &row)
{
    switch (row.result) {
    case FleetResult::CutOff:
    case FleetResult::Swapped: return true;
    case FleetResult::NoAnswer:
    case FleetResult::NotThere: return row.blocksDone > 0; // it fell silent after it was written to
    default: return false;
    }
}

QList<FleetRow> FleetLedger::needsAttention() const
{
    QList<FleetRow> open;
    std::copy_if(m_rows.cbegin(), m_rows.cend(), std::back_inserter(open),
                 [this](const FleetRow &row) { return opensAttention(row) && !m_settled.contains(row.row); });
    return open;
}

QList<FleetRow> FleetLedger::failedRows() const
{
    QList<FleetRow> failed;
    std::copy_if(m_rows.cbegin(), m_rows.cend(), std::back_inserter(failed),
                 [](const FleetRow &row) { return !isDone(row.result); });
    return failed;
}

QMap<FleetResult, int> FleetLedger::counts() const
{
    QMap<FleetResult, int> counts;
    for (const FleetRow &row : m_rows)
        ++counts[row.result];
    return counts;
}

int FleetLedger::doneCount() const
{
    return int(std::count_if(m_rows.cbegin(), m_rows.cend(), [](const FleetRow &row) { return isDone(row.result); }));
}

FleetLedger::Standing FleetLedger::standing() const
{
    // A row a later one settled ended well after all.
    QList<FleetResult> unresolved;
    for (const FleetRow &row : m_rows)
        if (!isDone(row.result) && !m_settled.contains(row.row))
            unresolved.append(row.result);
    if (unresolved.isEmpty())
        return Standing::AllDone;
    if (!needsAttention().isEmpty())
        return Standing::NeedsAttention;
    const QList<std::pair<FleetResult, Standing>> order {
        {FleetResult::Differs, Standing::VerifyFailed},      {FleetResult::BandMismatch, Standing::BandMismatch},
        {FleetResult::NoAnswer, Standing::StoppedAnswering}, {FleetResult::NotThere, Standing::StoppedAnswering},
        {FleetResult::PortBusy, Standing::CableBusy},
    };
    for (const auto &[result, standing] : order)
        if (unresolved.contains(result))
            return standing;
    return Standing::Other;
}
