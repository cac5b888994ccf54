/*
 * Checks what a FleetLedger decides from fleet rows recorded in order. Each case lists past rows
 * as Past entries, and ledgerOf records them with their cable. The test then asks either for the
 * verdict on RadioA on cable 0, or for the whole ledger's standing and the rows that need
 * attention. The expected values show that row numbers in matchedRow, closesRow and needsAttention
 * are one-based, with 0 meaning no row.
 */
#include "fleet/fleetledger.h"

#include <QTest>

// What a fleet job decides from its rows: which radio is written, which is left as done, which
// needs attention, and how the job stands at its end.
class TestFleetLedger : public QObject
{
    Q_OBJECT

private slots:
    void verdict_data();
    void verdict();
    void standing_data();
    void standing();
    void aWriteSettlesTheRowItClosesOnly();
};

namespace {

using Action = FleetLedger::Verdict::Action;
using Standing = FleetLedger::Standing;

// RadioA is the radio every verdict case asks about; RadioB stands for any other radio met by the
// job.
const Fingerprint RadioA {208, 92, 2};
const Fingerprint RadioB {201, 90, 2};

// A row on a cable: the fingerprint, the result, blocks written of 46.
struct Past
{
    Fingerprint fingerprint;
    FleetResult result;
    // Cable 0 is the cable the verdict cases ask about, so a row left at this default was recorded
    // on the same cable.
    int cable = 0;
    // 46 is a whole write, so only a smaller count records a partial one.
    int blocksDone = 46;
    // 0 closes no row; otherwise it is the one-based number of the earlier row that this row
    // settles.
    int closesRow = 0;
};

FleetLedger ledgerOf(const QList<Past> &past)
{
    FleetLedger ledger;
    for (const Past &p : past) {
        FleetRow row;
        row.fingerprint = p.fingerprint;
        row.result = p.result;
        row.blocksDone = p.blocksDone;
        // Every row gets the same total of 46, matching blocksDone's default.
        row.blocksTotal = 46;
        row.closesRow = p.closesRow;
        // Recording in list order sets each row's number and decides which row was last on each
        // cable.
        ledger.record(row, p.cable);
    }
    return ledger;
}

} // namespace

// Registered so that QList<Past> can serve as a data column.
Q_DECLARE_METATYPE(QList<Past>)

void TestFleetLedger::verdict_data()
{
    QTest::addColumn<QList<Past>>("past");
    QTest::addColumn<bool>("holds"); // the radio on cable 0 already holds the programming
    // When true, the radio is written even though a done row matches it, as the "again writes it"
    // case shows.
    QTest::addColumn<bool>("again");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("matchedRow");
    QTest::addColumn<int>("closesRow");

    const QList<Past> aDoneHere {{RadioA, FleetResult::Ok}};
    // clang-format off
    QTest::newRow("a radio never met") << QList<Past> {} << true << false << int(Action::Write) << 0 << 0;
    // Row 1 is still the last row on cable 0, so RadioA counts as the same radio left attached.
    QTest::newRow("the radio just done, back on its cable") << aDoneHere << true << false << int(Action::SameRadio) << 1 << 0;
    QTest::newRow("done on another cable") << QList<Past> {{RadioA, FleetResult::Ok, 1}} << true << false
                                           << int(Action::AlreadyDone) << 1 << 0;
    // RadioB was on cable 0 after RadioA, so RadioA's Ok row makes it already done rather than the
    // same radio.
    QTest::newRow("done here before another radio") << QList<Past> {{RadioA, FleetResult::Ok}, {RadioB, FleetResult::Ok}}
                                                    << true << false << int(Action::AlreadyDone) << 1 << 0;
    QTest::newRow("its fingerprint, not the programming: another radio aligned alike")
        << aDoneHere << false << false << int(Action::Write) << 0 << 0;
    QTest::newRow("the programming, another fingerprint") << QList<Past> {{RadioB, FleetResult::Ok}} << true << false
                                                          << int(Action::Write) << 0 << 0;
    QTest::newRow("again writes it") << aDoneHere << true << true << int(Action::Write) << 0 << 0;
    QTest::newRow("left with another band") << QList<Past> {{RadioA, FleetResult::BandMismatch, 0, 0}} << true << false
                                            << int(Action::Write) << 0 << 0;
    // A cut-off radio is written anew even with 45 of 46 blocks in, and that write closes row 1.
    QTest::newRow("cut off earlier: written whatever it holds")
        << QList<Past> {{RadioA, FleetResult::CutOff, 0, 45}} << true << false << int(Action::Write) << 0 << 1;
    // A swapped row is settled by what the radio holds now: AlreadyDone if it holds the
    // programming, Write if not; either way row 1 is closed.
    QTest::newRow("swapped before its read back, back now holding it")
        << QList<Past> {{RadioA, FleetResult::Swapped}} << true << false << int(Action::AlreadyDone) << 1 << 1;
    QTest::newRow("swapped before its read back, back without it")
        << QList<Past> {{RadioA, FleetResult::Swapped}} << false << false << int(Action::Write) << 0 << 1;
    // Row 2 closed row 1, so row 2 is the match and nothing is left to close.
    QTest::newRow("cut off, then written: nothing left open")
        << QList<Past> {{RadioA, FleetResult::CutOff, 0, 12}, {RadioA, FleetResult::Ok, 0, 46, 1}} << true << false
        << int(Action::SameRadio) << 2 << 0;
    // clang-format on
}

void TestFleetLedger::verdict()
{
    QFETCH(QList<Past>, past);
    QFETCH(bool, holds);
    QFETCH(bool, again);
    // Every verdict case asks about RadioA on cable 0.
    const FleetLedger::Verdict verdict = ledgerOf(past).verdict(RadioA, 0, holds, again);
    QTEST(int(verdict.action), "action");
    QTEST(verdict.matchedRow, "matchedRow");
    QTEST(verdict.closesRow, "closesRow");
}

void TestFleetLedger::standing_data()
{
    QTest::addColumn<QList<Past>>("past");
    QTest::addColumn<int>("standing");
    QTest::addColumn<int>("attention"); // rows that need attention

    // clang-format off
    QTest::newRow("no radio") << QList<Past> {} << int(Standing::AllDone) << 0;
    QTest::newRow("done, same, already done")
        << QList<Past> {{RadioA, FleetResult::Ok}, {RadioA, FleetResult::SameRadio}, {RadioA, FleetResult::AlreadyDone, 1}}
        << int(Standing::AllDone) << 0;
    // The open cut-off row outranks RadioB's Differs, so one row is listed for attention.
    QTest::newRow("cut off and never back") << QList<Past> {{RadioA, FleetResult::CutOff, 0, 20}, {RadioB, FleetResult::Differs}}
                                            << int(Standing::NeedsAttention) << 1;
    QTest::newRow("cut off, then written") << QList<Past> {{RadioA, FleetResult::CutOff, 0, 20}, {RadioA, FleetResult::Ok, 0, 46, 1}}
                                           << int(Standing::AllDone) << 0;
    // A failed verify outranks a band mismatch that came before it.
    QTest::newRow("a verify failed before a wrong band")
        << QList<Past> {{RadioB, FleetResult::BandMismatch, 0, 0}, {RadioA, FleetResult::Differs}}
        << int(Standing::VerifyFailed) << 0;
    // A band mismatch outranks an earlier silence.
    QTest::newRow("a wrong band before a silence")
        << QList<Past> {{RadioB, FleetResult::NoAnswer, 0, 0}, {RadioA, FleetResult::BandMismatch, 0, 0}}
        << int(Standing::BandMismatch) << 0;
    // A silence with no block written stops the job; the same silence with all 46 written needs
    // attention instead.
    QTest::newRow("silent before anything was written") << QList<Past> {{RadioB, FleetResult::NoAnswer, 0, 0}}
                                                        << int(Standing::StoppedAnswering) << 0;
    QTest::newRow("silent after its write") << QList<Past> {{RadioB, FleetResult::NoAnswer, 0, 46}}
                                            << int(Standing::NeedsAttention) << 1;
    QTest::newRow("swapped, then found done") << QList<Past> {{RadioA, FleetResult::Swapped}, {RadioA, FleetResult::AlreadyDone, 0, 46, 1}}
                                              << int(Standing::AllDone) << 0;
    // A busy port gives its own standing rather than attention.
    QTest::newRow("a busy cable") << QList<Past> {{RadioA, FleetResult::PortBusy, 0, 0}} << int(Standing::CableBusy) << 0;
    // clang-format on
}

void TestFleetLedger::standing()
{
    QFETCH(QList<Past>, past);
    const FleetLedger ledger = ledgerOf(past);
    QTEST(int(ledger.standing()), "standing");
    QTEST(int(ledger.needsAttention().size()), "attention");
}

void TestFleetLedger::aWriteSettlesTheRowItClosesOnly()
{
    // Two radios cut off; the first comes back and is written: the second still needs attention.
    const FleetLedger ledger = ledgerOf({{RadioA, FleetResult::CutOff, 0, 10},
                                         {RadioB, FleetResult::CutOff, 1, 30},
                                         {RadioA, FleetResult::Ok, 0, 46, 1}});
    // Row 3 closes row 1, so only RadioB's row 2 is still open.
    QCOMPARE(ledger.needsAttention().size(), 1);
    QCOMPARE(ledger.needsAttention().first().row, 2);
    // Closing a row leaves its logged result alone, so both cut-off rows still count as failed.
    QCOMPARE(ledger.failedRows().size(), 2); // the rows stay as they were logged
    QCOMPARE(ledger.counts().value(FleetResult::CutOff), 2);
}

// No widget is involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestFleetLedger)
#include "tst_fleetledger.moc"
