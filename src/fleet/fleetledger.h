#pragma once

#include "fleet/fleetrow.h"

#include <QList>
#include <QMap>

// What a fleet job knows of the radios it has met: its rows, and the rules that read them. It
// decides whether a radio just read needs a write, keeps the list of radios that need attention,
// counts the results and gives the job's exit status. No I/O: the job logs the rows it records.
class FleetLedger
{
public:
    // What to do with a radio whose memory has just been read.
    struct Verdict
    {
        enum class Action { Write, SameRadio, AlreadyDone };
        Action action = Action::Write;
        int matchedRow = 0; // the row the radio was recognised by; 0 when none
        int closesRow = 0;  // an open row of this radio (cut off, or written and not verified) a write settles
    };

    // cable: the cable's index in the job. holdsProgramming: the radio's memory already equals
    // the programming in every block a write sends. again: radios already done are written too.
    Verdict verdict(const Fingerprint &fingerprint, int cable, bool holdsProgramming, bool again) const;

    // Numbers and takes in a row logged on a cable; gives its number.
    int record(FleetRow row, int cable);

    const QList<FleetRow> &rows() const { return m_rows; }
    // The rows whose radios still need attention, oldest first: a write cut off, a write not
    // verified (another radio answered the read back), a verify that failed twice, a radio that
    // stopped answering after it was written to; none once a later row of the radio settled it.
    QList<FleetRow> needsAttention() const;
    // The rows that did not end with the radio done, in order.
    QList<FleetRow> failedRows() const;
    // How many rows ended with each result.
    QMap<FleetResult, int> counts() const;
    int doneCount() const;

    // How the job stands, the first that applies: every radio met done; else a radio still
    // needs attention, a verify failed, a band mismatch left a radio unwritten, a radio stopped
    // answering (or its cable went away), a cable stayed busy. A row a later one settled counts
    // as done. The command-line tool's exit status says this.
    enum class Standing { AllDone, NeedsAttention, VerifyFailed, BandMismatch, StoppedAnswering, CableBusy, Other };
    Standing standing() const;

private:
    // Whether a row leaves its radio in need of attention until a later row settles it.
    static bool opensAttention(const FleetRow &row);

    QList<FleetRow> m_rows;
    QList<int> m_cableOfRow;
    QMap<int, int> m_lastDoneOnCable; // cable -> the row of the radio done last on it
    QList<int> m_settled;             // rows a later row closed
};
