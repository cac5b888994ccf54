/*
 * Checks the channel-table rules in ChannelList against a 16-row table written as a text picture:
 * one character per row, a character for each channel and a dot for each empty row. tableOf builds
 * an EditorState from a picture and pictureOf reads one back. Most tests are data-driven: each row
 * of a _data table gives a starting picture, the rows to act on and an argument. The matching slot
 * runs the operation on a fresh state and compares the picture it leaves and what the call
 * returned. Rows are numbered 1 to 16 throughout. Other slots set channel fields directly to check
 * sorting by column, duplicates, fill-down, TX offsets, placing entries and what a moved channel
 * keeps.
 */
#include "rules/channellist.h"

#include <QTest>

#include "common/channelpictures.h"
#include "common/richstates.h"

namespace {

// Turns the rows a move reports into the text the data tables expect. No value becomes "none", so
// a refused move is told apart from one that reports no rows, and rows are joined by single
// spaces, as in "2 3".
QString rowsText(const std::optional<QList<int>> &rows)
{
    if (!rows)
        return "none";
    QStringList numbers;
    for (int row : *rows)
        numbers << QString::number(row);
    return numbers.join(' ');
}

} // namespace

// Each private slot is a test; a slot with a _data partner runs once per row of that table.
class TestChannelList : public QObject
{
    Q_OBJECT

private slots:
    // Each operation on a picture of the table: what it leaves, and what it answers (the rows
    // the channels stand at afterwards, whether an insert was taken, how many were placed).
    void operations_data()
    {
        // clang-format off
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("operation");
        // Row numbers to act on, from 1; for insertN the single entry is instead the count of
        // empty rows to insert.
        QTest::addColumn<QList<int>>("rows");
        // Insert row for insert and insertN, step for move (-1 up, 1 down), target row for moveTo;
        // unused otherwise.
        QTest::addColumn<int>("argument");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("answer");

        // Clearing rows 2 and 5 empties B and E and moves nothing else.
        QTest::newRow("clear several")        << "ABCDEFGH........" << "clear"  << QList<int>{2, 5} << 0  << "A.CD.FGH........" << "";
        QTest::newRow("insert in the middle") << "ABCDEFGH........" << "insert" << QList<int>{}     << 3  << "AB.CDEFGH......." << "taken";
        // An insert shifts every row from the insert row down by one, so it needs row 16 free; at
        // 16 nothing shifts and it is taken with no visible change.
        QTest::newRow("insert at 16")         << "ABCDEFGHIJKLMNO." << "insert" << QList<int>{}     << 16 << "ABCDEFGHIJKLMNO." << "taken";
        QTest::newRow("insert when 16 holds") << "A..............P" << "insert" << QList<int>{}     << 1  << "A..............P" << "refused";
        // Three empty rows at row 2 push B to H down three places.
        QTest::newRow("insert three")         << "ABCDEFGH........" << "insertN" << QList<int>{3}   << 2  << "A...BCDEFGH....." << "taken";
        QTest::newRow("insert three at 14")   << "ABCDEFGH........" << "insertN" << QList<int>{3}   << 14 << "ABCDEFGH........" << "taken";
        // Three rows at 1 would push N from row 14 past 16, so the insert is refused and the table
        // left as it was; at 15 the three rows would end at 17 and are refused too.
        QTest::newRow("insert three, 14 holds") << "A............N.." << "insertN" << QList<int>{3} << 1  << "A............N.." << "refused";
        QTest::newRow("insert three at 15")   << "A..............." << "insertN" << QList<int>{3}   << 15 << "A..............." << "refused";
        // Every non-empty cell, the # one included, moves up in its order and the empty rows
        // gather at the end.
        QTest::newRow("close gaps")           << ".B.#..C.A......P" << "closeGaps" << QList<int>{} << 0 << "B#CAP..........." << "";
        QTest::newRow("close no gap")         << "ABC............." << "closeGaps" << QList<int>{} << 0 << "ABC............." << "";
        // Removing rows 1 and 3 pulls every later row up, so P goes from 16 to 14 and two empty
        // rows appear at the end.
        QTest::newRow("remove and move up")   << "ABCDEFGH.......P" << "remove" << QList<int>{1, 3} << 0  << "BDEFGH.......P.." << "";
        QTest::newRow("remove all")           << "ABCDEFGHIJKLMNOP" << "remove" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16} << 0 << "................" << "";
        QTest::newRow("move one up")          << "ABCD............" << "move"   << QList<int>{3}    << -1 << "ACBD............" << "2";
        QTest::newRow("move a group up")      << "ABCD............" << "move"   << QList<int>{3, 4} << -1 << "ACDB............" << "2 3";
        // Rows 1 and 3 each swap with the row below, and the answer gives where they landed, 2 and
        // 4.
        QTest::newRow("move apart rows down") << "ABCDE..........." << "move"   << QList<int>{1, 3} << 1  << "BADCE..........." << "2 4";
        // One selected row at the edge refuses the whole move, row 3 included, and the answer is
        // none rather than an empty list.
        QTest::newRow("move up at the top")   << "ABCD............" << "move"   << QList<int>{1, 3} << -1 << "ABCD............" << "none";
        QTest::newRow("move down at 16")      << "ABCDEFGHIJKLMNOP" << "move"   << QList<int>{16}   << 1  << "ABCDEFGHIJKLMNOP" << "none";
        // An empty row is swapped like any other: moving 14 and 15 down sends the empty row 16 up
        // to 14.
        QTest::newRow("move the last down")   << "ABCDEFGHIJKLMNO." << "move"   << QList<int>{14, 15} << 1 << "ABCDEFGHIJKLM.NO" << "15 16";
        // Letters follow RX frequency, A lowest, so sorting gives letter order; the # cell comes
        // after the letters and the empty rows go last.
        QTest::newRow("sort all")             << "D.B#CA.........." << "sort"   << QList<int>{}     << 0  << "ABCD#..........." << "";
        // A single selected row sorts the whole table.
        QTest::newRow("sort one is sort all") << "DCBA............" << "sort"   << QList<int>{2}    << 0  << "ABCD............" << "";
        // Only rows 1, 2 and 4 take part: their D, C and A are sorted back into those rows while B
        // stays at row 3.
        QTest::newRow("sort the selected")    << "DCBA............" << "sort"   << QList<int>{1, 2, 4} << 0 << "ACBD............" << "";
        // Within rows 1 to 3 the empty rows follow C; row 4, outside the selection, keeps A.
        QTest::newRow("sort empties last")    << ".C.A............" << "sort"   << QList<int>{1, 2, 3} << 0 << "C..A............" << "";
        // The dropped block lands from the target row down in its own order, and the rows it came
        // from are left empty.
        QTest::newRow("drop further down")    << "ABCD............" << "moveTo" << QList<int>{1, 2} << 6  << "..CD.AB........." << "6 7";
        // B and C land at rows 3 and 4, taking the places of C and D, and row 2 is left empty.
        QTest::newRow("drop onto itself")     << "ABCD............" << "moveTo" << QList<int>{2, 3} << 3  << "A.BC............" << "3 4";
        // Two rows dropped at 16 would need a row 17, so nothing moves and the answer is none.
        QTest::newRow("drop past 16")         << "ABCD............" << "moveTo" << QList<int>{1, 2} << 16 << "ABCD............" << "none";
        // clang-format on
    }
    void operations()
    {
        QFETCH(QString, before);
        QFETCH(QString, operation);
        QFETCH(QList<int>, rows);
        QFETCH(int, argument);
        QFETCH(QString, after);
        QFETCH(QString, answer);

        EditorState state = tableOf(before);
        // Stays empty for operations that return nothing, matching the empty answer in those data
        // rows.
        QString answered;
        if (operation == "clear")
            ChannelList::clear(state, rows);
        else if (operation == "insert")
            answered = ChannelList::insertEmpty(state, argument) ? "taken" : "refused";
        else if (operation == "insertN")
            answered = ChannelList::insertEmpty(state, argument, rows.first()) ? "taken" : "refused";
        else if (operation == "closeGaps")
            ChannelList::closeGaps(state);
        else if (operation == "remove")
            ChannelList::remove(state, rows);
        else if (operation == "move")
            answered = rowsText(ChannelList::move(state, rows, argument));
        else if (operation == "sort")
            ChannelList::sortByRxFrequency(state, rows);
        else if (operation == "moveTo")
            answered = rowsText(ChannelList::moveTo(state, rows, argument));
        QCOMPARE(pictureOf(state), after);
        QCOMPARE(answered, answer);
    }

    // Moves that would change nothing, which the window greys: at an edge, or empty rows past
    // empty rows.
    void wouldMove_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("moves");
        // clang-format off
        QTest::newRow("1 up")              << "ABCD............" << QList<int>{1}     << -1 << false;
        QTest::newRow("1 down")            << "ABCD............" << QList<int>{1}     << 1  << true;
        QTest::newRow("16 down")           << "ABCD...........P" << QList<int>{16}    << 1  << false;
        QTest::newRow("16 up")             << "ABCD...........P" << QList<int>{16}    << -1 << true;
        // Row 1 at the top makes the whole selection unmovable, as with move.
        QTest::newRow("1 and 5 up")        << "ABCDE..........." << QList<int>{1, 5}  << -1 << false;
        QTest::newRow("2 and 5 up")        << "ABCDE..........." << QList<int>{2, 5}  << -1 << true;
        // Rows 8 and 9 are both empty, so a swap would change nothing.
        QTest::newRow("empty past empty")  << "ABCD............" << QList<int>{8}     << 1  << false;
        // Rows 1 and 2 hold the same channel, so swapping them leaves the table as it was.
        QTest::newRow("same channels")     << "AA.............." << QList<int>{1}     << 1  << false;
        QTest::newRow("nothing selected")  << "ABCD............" << QList<int>{}      << 1  << false;
        // clang-format on
    }
    void wouldMove()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, rows);
        QFETCH(int, step);
        QFETCH(bool, moves);
        QCOMPARE(ChannelList::wouldMove(tableOf(table), rows, step), moves);
    }

    // Sorting by each column both ways: the channels differ in every column, one place is empty
    // and stays last, channels of equal value keep their order, and those without a value there
    // (no TX frequency) come after the others either way.
    void sortByEachColumn_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QString>("after");
        // clang-format off
        const struct { int field; const char *ascending; const char *descending; } rows[] = {
            {EditorState::RxFrequency, "ABCD............", "DCBA............"},
            {EditorState::RxTone,      "DABC............", "CBAD............"},
            {EditorState::TxFrequency, "DABC............", "BADC............"},
            {EditorState::TxTone,      "ACBD............", "DBCA............"},
            {EditorState::Power,       "CBAD............", "ADCB............"},
            {EditorState::BusyLock,    "ABCD............", "CDAB............"},
            {EditorState::Bandwidth,   "ADCB............", "CBAD............"},
            {EditorState::Scan,        "ABCD............", "CDAB............"},
        };
        // clang-format on
        for (const auto &row : rows) {
            QTest::addRow("column %d ascending", row.field) << row.field << false << QString(row.ascending);
            QTest::addRow("column %d descending", row.field) << row.field << true << QString(row.descending);
        }
    }
    void sortByEachColumn()
    {
        QFETCH(int, field);
        QFETCH(bool, descending);
        QFETCH(QString, after);
        EditorState state;
        // clang-format off
        state.channel(1) = makeChannel(u"402.00000", u"D023N", u"",          u"88.5",  Power::Low,  BusyLock::Carrier, Bandwidth::Wide,   true);
        // Channel 1 above has no TX frequency, so C is last in both TxFrequency orders, DABC and
        // BADC. An empty RX tone, by contrast, sorts lowest: D first ascending, last descending.
        state.channel(2) = makeChannel(u"400.00000", u"67.0",  u"405.00000", u"",      Power::High, BusyLock::Off,     Bandwidth::Narrow, false);
        state.channel(4) = makeChannel(u"403.00000", u"",      u"401.00000", u"D023I", Power::High, BusyLock::Carrier, Bandwidth::Narrow, true);
        state.channel(5) = makeChannel(u"401.00000", u"88.5",  u"410.00000", u"D023N", Power::Low,  BusyLock::Off,     Bandwidth::Wide,   false);
        // clang-format on
        ChannelList::sortBy(state, {}, field, descending);
        QCOMPARE(pictureOf(state), after);
    }

    // Channels sharing RX frequency and RX tone are duplicates; another tone tells them apart.
    void duplicates()
    {
        EditorState state = tableOf("ABAC.A.B.......D");
        // Channel 6 shares A's RX frequency but not its tone, so only rows 1 and 3 pair up. B
        // pairs at rows 2 and 8, and C and D stand alone.
        state.channel(6)->rxTone = tone(u"88.5");
        QCOMPARE(ChannelList::duplicates(state), (QList<int> {1, 2, 3, 8}));
        QCOMPARE(ChannelList::duplicates(tableOf("ABC.............")), QList<int> {});
        using Groups = QList<QList<int>>;
        // Only groups holding a selected row come back, each whole: selecting 8 brings 2 with it,
        // and 16, with no partner, adds nothing.
        QCOMPARE(ChannelList::duplicateGroups(state, {8}), (Groups {{2, 8}}));
        QCOMPARE(ChannelList::duplicateGroups(state, {3, 8, 16}), (Groups {{1, 3}, {2, 8}}));
        QCOMPARE(ChannelList::duplicateGroups(state, {4, 6}), Groups {});
    }

    // A frequency filled down with a step, across the band's upper edge (500 MHz is outside):
    // each result through the band and raster rules, the empty rows starting channels as typing
    // does, the ones past the edge refused and left as they were.
    void fillDownFrequency()
    {
        EditorState state = tableOf("A..DE...........");
        state.channel(1)->rx = mhz(u"499.96250");
        const Bands::Limits band = Bands::limitsOfBand(0);
        // The step is in units of 10 Hz, so 1250 is 12.5 kHz. Rows 2 and 3 get 499.97500 and
        // 499.98750. Rows 4 and 5 would reach 500.00000 and 500.01250, outside band 0, so they
        // come back refused and keep 403 and 404 MHz.
        const QList<int> refused = ChannelList::fillDown(state, {1, 2, 3, 4, 5}, EditorState::RxFrequency, 1250, band);
        QCOMPARE(refused, (QList<int> {4, 5}));
        QCOMPARE(state.channel(2)->rx.text(), QString("499.97500"));
        QCOMPARE(state.channel(3)->rx.text(), QString("499.98750"));
        QCOMPARE(state.channel(4)->rx.text(), QString("403.00000"));
        QCOMPARE(state.channel(5)->rx.text(), QString("404.00000"));

        EditorState pmr = tableOf("A...............");
        pmr.channel(1)->rx = mhz(u"446.00625");
        // From 446.00625, two steps reach 446.03125 at row 3, which was empty until now.
        QVERIFY(ChannelList::fillDown(pmr, {1, 2, 3}, EditorState::RxFrequency, 1250, band).isEmpty());
        QCOMPARE(pmr.channel(3)->rx.text(), QString("446.03125"));
        QCOMPARE(pmr.channel(3)->tx.text(), QString("446.03125")); // a new channel, as typed
    }

    // A tone or an option filled down goes into the selected rows that hold a channel.
    void fillDownValue()
    {
        EditorState state = tableOf("AB.D............");
        state.channel(1)->rxTone = tone(u"D023N");
        state.channel(1)->power = Power::Low;
        const Bands::Limits band = Bands::limitsOfBand(0);
        // Step 0 goes with fields that are not frequencies. Row 3 stays empty, since only rows
        // holding a channel take the value, and nothing is refused.
        QVERIFY(ChannelList::fillDown(state, {1, 2, 3, 4}, EditorState::RxTone, 0, band).isEmpty());
        QVERIFY(ChannelList::fillDown(state, {1, 2, 3, 4}, EditorState::Power, 0, band).isEmpty());
        QCOMPARE(pictureOf(state), QString("AB.D............"));
        for (int row : {2, 4}) {
            QCOMPARE(state.channel(row)->rxTone, tone(u"D023N"));
            QCOMPARE(state.channel(row)->power, Power::Low);
        }
    }

    // TX as RX plus or minus an offset, or simplex; a TX frequency that would leave the band is
    // refused and kept.
    void txOffset_data()
    {
        QTest::addColumn<qint64>("offset");  // units of 10 Hz; -1: simplex
        QTest::addColumn<QStringList>("tx"); // channels 1, 2 and 4 afterwards
        QTest::addColumn<QList<int>>("refused");
        // clang-format off
        QTest::newRow("plus 5 MHz")   << qint64(500'000)  << QStringList {"405.00000", "406.00000", "408.00000"} << QList<int> {};
        // Channel 1's TX would be 399 MHz, outside band 0, so it is refused and stays empty; the
        // others become 400 and 402 MHz.
        QTest::newRow("minus 1 MHz")  << qint64(-100'000) << QStringList {"", "400.00000", "402.00000"} << QList<int> {1};
        QTest::newRow("plus 600 kHz") << qint64(60'000)   << QStringList {"400.60000", "401.60000", "403.60000"} << QList<int> {};
        // Simplex sets each TX equal to its RX, which shows the RX that tableOf gives A, B and D:
        // 400, 401 and 403 MHz.
        QTest::newRow("simplex")      << qint64(-1)       << QStringList {"400.00000", "401.00000", "403.00000"} << QList<int> {};
        // clang-format on
    }
    void txOffset()
    {
        QFETCH(qint64, offset);
        QFETCH(QStringList, tx);
        QFETCH(QList<int>, refused);
        EditorState state = tableOf("AB.D............");
        state.channel(1)->tx = Frequency(); // receive only
        state.channel(4)->tx = mhz(u"410.00000");
        // -1 in the data stands for simplex, passed as an empty optional.
        const std::optional<qint64> given = offset == -1 ? std::nullopt : std::optional(offset);
        QCOMPARE(ChannelList::setTxOffset(state, {1, 2, 3, 4}, given, Bands::limitsOfBand(0)), refused);
        // Row 3 is selected but empty, and stays empty.
        QCOMPARE(pictureOf(state), QString("AB.D............"));
        QCOMPARE((QStringList {state.channel(1)->tx.text(), state.channel(2)->tx.text(), state.channel(4)->tx.text()}),
                 tx);
    }

    // Slots placed from a row on: those past channel 16 are left out and counted out.
    void placeStopsAtSixteen()
    {
        EditorState state = tableOf("ABCD............");
        const QList<ChannelList::Entry> taken = ChannelList::entriesOf(state, {1, 2, 3});
        // Entries A, B and C placed from row 15 fill only rows 15 and 16. C is left out, and the
        // count placed, 2, is returned, while rows 1 to 4 keep their channels.
        QCOMPARE(ChannelList::place(state, 15, taken), 2);
        QCOMPARE(pictureOf(state), QString("ABCD..........AB"));
    }

    // A channel that moves keeps what its tone cells fall back on, and the channel's every field.
    void movedChannelKeepsEverything()
    {
        EditorState state = richChannels(5);
        // The fallback is set before the entry is taken, so the later comparisons cover it along
        // with the channel.
        state.toneFallback(4, EditorState::RxTone) = tone(u"88.5");
        const ChannelList::Entry fourth = ChannelList::entryAt(state, 4);
        ChannelList::move(state, {4}, -1);
        QCOMPARE(ChannelList::entryAt(state, 3), fourth);
        // Row 16 is cleared so the insert cannot be refused, since an insert needs the last row
        // free.
        ChannelList::clear(state, {16});
        QVERIFY(ChannelList::insertEmpty(state, 1));
        // Inserting at row 1 shifts the channel from row 3 down to 4, where it must still match.
        QCOMPARE(ChannelList::entryAt(state, 4), fourth);
        QCOMPARE(ChannelList::entryAt(state, 1), ChannelList::Entry {});
    }
};

// Builds a main that runs every slot with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestChannelList)
#include "tst_channellist.moc"
