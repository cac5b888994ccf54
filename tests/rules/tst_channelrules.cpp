/*
 * Exercises the channel-grid rules on an EditorState. It covers frequency edits lowered onto a 5
 * kHz or 6.25 kHz raster and checked against a band, typed and picked tones (hertz values and DCS
 * codes) with their fallback item, option picks, key filtering, cell texts per language, clearing,
 * and the band list. Most tests start from stateWithChannel and read results back through cellText
 * via cell and rowCells. They therefore check what the grid shows rather than the stored fields.
 */
#include "i18n/celltexts.h"
#include "image/tonelist.h"
#include "rules/channelrules.h"

#include <QTest>

#include "common/richstates.h"

using namespace ChannelRules;
using Column = EditorState::Column;

namespace {

const CellTexts English = CellTexts::forLanguage(Language::English);
const CellTexts Simplified = CellTexts::forLanguage(Language::Simplified);
// Limits in whole MHz. frequencyEdit shows that 500 itself is refused, so this band covers 400 up
// to but not including 500.
const Bands::Limits Band400To500 {400, 500};

// A grid cell as the window shows it.
QString cell(const EditorState &state, int row, int column, const CellTexts &texts = English)
{
    return cellText(state, row, column, texts);
}

QStringList rowCells(const EditorState &state, int row, const CellTexts &texts = English)
{
    QStringList cells;
    // Columns run 1 to 8: RX frequency, RX tone, TX frequency, TX tone, power, busy lock,
    // bandwidth and scan, as the expected rows in the tests show.
    for (int column = 1; column <= 8; ++column)
        cells << cell(state, row, column, texts);
    return cells;
}

// The tone list item a tone cell falls back on, or the list item an option cell shows.
int item(const EditorState &state, int column, int row)
{
    // Tone columns have no option item. Their item is the tone list index of the fallback, which a
    // refused or emptied tone cell shows, for example 88.5 after pickTone with index 9.
    if (column == Column::RxTone || column == Column::TxTone)
        return ToneList::indexOf(state.toneFallback(row, column));
    return optionItem(*state.channel(row), column);
}

// Channel 1 as a user made it: 436.12500 with tones, low power, lockout on, narrow, no scan.
EditorState stateWithChannel()
{
    EditorState state;
    // Typed through the rules, so TX gets a copy of RX and the other cells get their defaults
    // before the lines below change them.
    endFrequencyEdit(state, 1, Column::RxFrequency, u"436.125", Band400To500);
    // Set directly on the channel, bypassing the raster and band checks.
    state.channel(1)->tx = mhz(u"446.12500");
    pickTone(state, 1, Column::RxTone, 9); // 88.5
    // Set straight on the channel rather than picked, so TX's fallback item stays 0.
    // refusedToneWithoutPickGivesOff relies on this.
    state.channel(1)->txTone = tone(u"D023N");
    pickOption(state, 1, Column::Power, 0);
    pickOption(state, 1, Column::BusyLock, 1);
    pickOption(state, 1, Column::Bandwidth, 0);
    pickOption(state, 1, Column::Scan, 0);
    return state;
}

} // namespace

class TestChannelRules : public QObject
{
    Q_OBJECT

private slots:
    void newChannel()
    {
        EditorState state;
        // 438.12345 is 438123.45 kHz, which is 3.45 kHz above the 5 kHz step 438.120 and 4.70 kHz
        // above the 6.25 kHz step 438.11875. The nearer 5 kHz step is kept, and TX gets the same
        // value.
        QCOMPARE(endFrequencyEdit(state, 3, Column::RxFrequency, u"438.12345", Band400To500), FrequencyEdit::Stored);
        QCOMPARE(rowCells(state, 3),
                 (QStringList {"438.12000", "Off", "438.12000", "Off", "Hight", "Off", "Wide", "Have"}));
        // Both tones default to list item 0. Power, bandwidth and scan default to item 1, and busy
        // lock to item 0, matching the texts checked above.
        const QList<int> options {item(state, 2, 3), item(state, 4, 3), item(state, 5, 3),
                                  item(state, 6, 3), item(state, 7, 3), item(state, 8, 3)};
        QCOMPARE(options, (QList<int> {0, 0, 1, 0, 1, 1}));
    }

    void frequencyEdit_data()
    {
        // clang-format off
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<FrequencyEdit>("outcome");
        QTest::addColumn<QString>("cell"); // the edited cell afterwards
        const int rx = Column::RxFrequency, tx = Column::TxFrequency;
        QTest::newRow("5 kHz raster kept") << 400 << 500 << rx << "438.12500" << FrequencyEdit::Stored << "438.12500";
        // 438126 kHz lies 1 kHz above 438.125, which is a step of both rasters, so the tie gives
        // the same frequency either way.
        QTest::newRow("both remainders 100") << 400 << 500 << rx << "438.12600" << FrequencyEdit::Stored << "438.12500";
        // 438007 kHz is 2 kHz above the 5 kHz step 438.005 but only 0.75 kHz above the 6.25 kHz
        // step 438.00625, so the smaller remainder wins.
        QTest::newRow("6.25 kHz nearer") << 400 << 500 << rx << "438.00700" << FrequencyEdit::Stored << "438.00625";
        QTest::newRow("6.25 kHz raster kept") << 400 << 500 << rx << "438.00625" << FrequencyEdit::Stored << "438.00625";
        QTest::newRow("10 kHz kept") << 400 << 500 << rx << "438.01000" << FrequencyEdit::Stored << "438.01000";
        QTest::newRow("rounded to 10 Hz first") << 136 << 174 << rx << "145.0271" << FrequencyEdit::Stored << "145.02500";
        // Rounded once to 10 Hz this is 499.99499. It is 4.99 kHz above 499.990 and 1.24 kHz above
        // 499.99375, so the 6.25 kHz step wins. Rounding first to whole hertz and then to 10 Hz
        // would give 499.99500 instead.
        QTest::newRow("rounded once") << 400 << 500 << rx << "499.994994997" << FrequencyEdit::Stored << "499.99375";
        QTest::newRow("whole MHz") << 400 << 500 << tx << "450" << FrequencyEdit::Stored << "450.00000";
        // 173999.99 kHz is 4.99 kHz above 173.995 and 6.24 kHz above 173.99375, so the 5 kHz step
        // is taken.
        QTest::newRow("below the edge of 136-174") << 136 << 174 << rx << "173.99999" << FrequencyEdit::Stored << "173.99500";
        // The band's upper limit is excluded. A refused edit leaves the cell at the channel's
        // existing 436.12500.
        QTest::newRow("upper limit is outside") << 400 << 500 << rx << "500" << FrequencyEdit::OutOfBand << "436.12500";
        QTest::newRow("just below the band") << 400 << 500 << rx << "399.99999" << FrequencyEdit::OutOfBand << "436.12500";
        QTest::newRow("174 in 136-174") << 136 << 174 << tx << "174.00000" << FrequencyEdit::OutOfBand << "446.12500";
        QTest::newRow("lone point") << 400 << 500 << rx << "." << FrequencyEdit::Unchanged << "436.12500";
        QTest::newRow("two points") << 400 << 500 << rx << "43.6.1" << FrequencyEdit::Unchanged << "436.12500";
        // Exponent notation is not read as a number, even though 4e2 would be 400 and inside the
        // band.
        QTest::newRow("pasted letters") << 400 << 500 << rx << "4e2" << FrequencyEdit::Unchanged << "436.12500";
        // An overlong digit string still counts as a number, and is reported as out of band rather
        // than as unreadable text.
        QTest::newRow("huge pasted number") << 400 << 500 << rx << QString(30, '9') << FrequencyEdit::OutOfBand << "436.12500";
        QTest::newRow("fourteen digits") << 400 << 500 << rx << "60602599602599" << FrequencyEdit::OutOfBand << "436.12500";
        // 499.999996 rounds to 500.00000 at 10 Hz, which is the excluded upper limit, so the band
        // is checked after rounding.
        QTest::newRow("rounds up onto the top") << 400 << 500 << rx << "499.999996" << FrequencyEdit::OutOfBand << "436.12500";
        // An emptied TX cell leaves TX as it was, while an emptied RX cell erases the whole
        // channel.
        QTest::newRow("emptied TX") << 400 << 500 << tx << "" << FrequencyEdit::Unchanged << "446.12500";
        QTest::newRow("emptied RX") << 400 << 500 << rx << "" << FrequencyEdit::Erased << "";
        // clang-format on
    }
    void frequencyEdit()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(FrequencyEdit, outcome);
        QFETCH(QString, cell);
        EditorState state = stateWithChannel();
        const QStringList before = rowCells(state, 1);
        // Every row edits channel 1 of stateWithChannel, whose RX is 436.12500 and TX is
        // 446.12500; these are the texts the refused rows expect.
        QCOMPARE(endFrequencyEdit(state, 1, column, typed, {low, high}), outcome);
        QCOMPARE(::cell(state, 1, column), cell);
        QStringList expected = before;
        // An erased channel shows eight empty cells, so for that outcome the expected row is
        // rebuilt rather than patched.
        if (outcome == FrequencyEdit::Erased)
            expected = QStringList(8, QString());
        else
            expected[column - 1] = cell;
        QCOMPARE(rowCells(state, 1), expected); // an existing channel keeps everything else
    }

    // What the window says of a typed frequency: lowered onto the raster, or kept as rounded.
    void loweredOntoTheRaster_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("lowered");
        // 438.123 goes down to 438.120. lowersOntoRaster reports whether the raster step, not the
        // 10 Hz rounding, changed the typed value.
        QTest::newRow("5 kHz below") << "438.123" << true;
        QTest::newRow("6.25 kHz nearer") << "438.00700" << true;
        QTest::newRow("on the 6.25 kHz raster") << "438.00625" << false;
        QTest::newRow("whole MHz") << "450" << false;
        // 438.000001 changes only through the 10 Hz rounding to 438.00000, so it counts as not
        // lowered.
        QTest::newRow("rounded to 10 Hz only") << "438.000001" << false;
        QTest::newRow("rounded once, then lowered") << "499.994994997" << true;
        // Text that is not a frequency, including empty text, is never reported as lowered.
        QTest::newRow("no frequency") << "4e2" << false;
        QTest::newRow("empty") << "" << false;
    }
    void loweredOntoTheRaster()
    {
        QFETCH(QString, typed);
        QFETCH(bool, lowered);
        QCOMPARE(ChannelRules::lowersOntoRaster(typed), lowered);
    }

    void erasedChannelForgetsItsTones()
    {
        EditorState state = stateWithChannel();
        endFrequencyEdit(state, 1, Column::RxFrequency, u"", Band400To500);
        // Erasing through an emptied RX resets both tone fallbacks to item 0, not just the shown
        // cells.
        for (int column : {Column::RxTone, Column::TxTone})
            QCOMPARE(item(state, column, 1), 0);
    }

    void toneEdit_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell"); // the cell afterwards; it showed D023N, last picked 88.5
        QTest::newRow("whole hertz") << "85" << "85.0";
        QTest::newRow("one decimal") << "88.5" << "88.5";
        QTest::newRow("lowest") << "67" << "67.0";
        QTest::newRow("highest") << "254.1" << "254.1";
        // Hertz tones keep one decimal, so 88.55 rounds to 88.6. The "lowest" and "highest" rows
        // mark the accepted ends, 67.0 and 254.1.
        QTest::newRow("two decimals round") << "88.55" << "88.6";
        QTest::newRow("number then letters") << "100.0N" << "100.0";
        // A refused or emptied hertz text shows the fallback, 88.5 from stateWithChannel's pick,
        // not the previous D023N.
        QTest::newRow("too high") << "300" << "88.5";
        QTest::newRow("just too high") << "254.15" << "88.5";
        QTest::newRow("too low") << "50" << "88.5";
        QTest::newRow("emptied") << "" << "88.5";
        QTest::newRow("lone point") << "." << "88.5";
        // DCS codes are padded to three digits and take N or I. D999I is held at D777I.
        QTest::newRow("DCS padded") << "D23N" << "D023N";
        QTest::newRow("DCS one digit") << "D7I" << "D007I";
        QTest::newRow("DCS above 777") << "D999I" << "D777I";
        // A malformed DCS code leaves the cell at D023N instead of falling back to 88.5.
        QTest::newRow("DCS not octal") << "D089N" << "D023N";
        QTest::newRow("DCS four digits") << "D0023N" << "D023N";
        QTest::newRow("DCS with point") << "D12.5N" << "D023N";
        QTest::newRow("DCS without letter") << "D23" << "D023N";
        QTest::newRow("DCS letter only") << "DN" << "D023N";
        // Lower-case letters are refused here like a bad hertz text, so the cell falls back to
        // 88.5.
        QTest::newRow("pasted lower case") << "d23n" << "88.5";
        // Only this row passes true as the last argument of endToneEdit; with it, the cell keeps
        // D023N.
        QTest::newRow("Off item selected") << "Off" << "D023N";
        // clang-format on
    }
    void toneEdit()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        EditorState state = stateWithChannel();
        state.channel(1)->rxTone = tone(u"D023N");
        // The last argument is true only when the typed text equals the English Off text.
        endToneEdit(state, 1, Column::RxTone, typed, typed == English.toneOff);
        QCOMPARE(::cell(state, 1, Column::RxTone), cell);
        QCOMPARE(item(state, Column::RxTone, 1), 9); // typing never changes the remembered item
    }

    void refusedToneWithoutPickGivesOff()
    {
        EditorState state = stateWithChannel();
        // The TX tone was set directly and never picked, so its fallback is item 0, which shows as
        // the language's Off text.
        endToneEdit(state, 1, Column::TxTone, u"300", false);
        QCOMPARE(cell(state, 1, Column::TxTone, Simplified), QString("关闭"));
    }

    void pickedTone()
    {
        EditorState state = stateWithChannel();
        // 163 is the list index of D047I, as the last line checks in both directions.
        pickTone(state, 1, Column::TxTone, 163);
        QCOMPARE(cell(state, 1, Column::TxTone), QString("D047I"));
        QCOMPARE(item(state, Column::TxTone, 1), 163);
        pickTone(state, 1, Column::TxTone, 0);
        QCOMPARE(cell(state, 1, Column::TxTone, Simplified), QString("关闭"));
        // Size counts item 0, the Off item shown by picking index 0, on top of toneTexts().
        QCOMPARE(ToneList::toneTexts().size() + 1, ToneList::Size);
        QCOMPARE(ToneList::indexOf(tone(u"D047I")), 163);
    }

    // A value entered into a tone cell (RX tone D023N, falling back on 88.5): a text that is no
    // tone is refused, for the grid to say, whatever the cell then shows.
    void enteredTone_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("item"); // -1: none picked
        QTest::addColumn<CellEdit>("outcome");
        QTest::addColumn<QString>("cell");
        QTest::newRow("typed")           << "100"   << -1  << CellEdit::Stored      << "100.0";
        // D23N normalises to the D023N already stored, so nothing changes.
        QTest::newRow("the same")        << "D23N"  << -1  << CellEdit::Unchanged   << "D023N";
        // An emptied tone is a stored change to the fallback, unlike a refused text.
        QTest::newRow("emptied")         << ""      << -1  << CellEdit::Stored      << "88.5";
        QTest::newRow("too high")        << "300"   << -1  << CellEdit::ToneRefused << "88.5";
        QTest::newRow("DCS not octal")   << "D089N" << -1  << CellEdit::ToneRefused << "D023N";
        // A refused text returns ToneRefused. The cell still shows whatever the tone rules leave,
        // either the fallback or the previous code.
        QTest::newRow("no tone key")     << "xyz"   << -1  << CellEdit::ToneRefused << "88.5";
        // A picked item wins over the entry text: index 163 stores D047I.
        QTest::newRow("picked")          << ""      << 163 << CellEdit::Stored      << "D047I";
        // clang-format on
    }
    void enteredTone()
    {
        QFETCH(QString, text);
        QFETCH(int, item);
        QFETCH(CellEdit, outcome);
        QFETCH(QString, cell);
        EditorState state = stateWithChannel();
        state.channel(1)->rxTone = tone(u"D023N");
        // A negative item in the data row means no list item was picked.
        const CellEntry entry {text, item < 0 ? std::nullopt : std::optional(item)};
        QCOMPARE(enterValue(state, 1, Column::RxTone, entry, Band400To500), outcome);
        QCOMPARE(::cell(state, 1, Column::RxTone), cell);
    }

    void keys_data()
    {
        // clang-format off
        QTest::addColumn<QChar>("key");
        QTest::addColumn<bool>("frequency");
        QTest::addColumn<QString>("tone"); // what reaches the tone editor; empty: nothing
        QTest::addColumn<QString>("opens"); // typed on a closed frequency cell, then a tone cell
        // For each key: whether frequencies allow it, what toneKey yields, and the texts a closed
        // RX frequency cell and a closed TX tone cell open with.
        QTest::newRow("digit") << QChar('7') << true << "7" << "77";
        // Point and backspace pass both key filters yet open neither closed cell.
        QTest::newRow("point") << QChar('.') << true << "." << "";
        QTest::newRow("backspace") << QChar(8) << true << QString(QChar(8)) << "";
        // d is upper-cased for tones but refused in frequencies, so only the tone cell opens, with
        // D.
        QTest::newRow("d") << QChar('d') << false << "D" << "-D";
        QTest::newRow("n") << QChar('n') << false << "N" << "";
        QTest::newRow("I") << QChar('I') << false << "I" << "";
        QTest::newRow("letter") << QChar('x') << false << "" << "";
        QTest::newRow("enter") << QChar(13) << false << "" << "";
        QTest::newRow("minus") << QChar('-') << false << "" << "";
        // A full-width digit counts as a digit nowhere.
        QTest::newRow("wide digit") << QChar(0xFF11) << false << "" << "";
        // clang-format on
    }
    void keys()
    {
        QFETCH(QChar, key);
        QFETCH(bool, frequency);
        QFETCH(QString, tone);
        QFETCH(QString, opens);
        QCOMPARE(frequencyKeyAllowed(key), frequency);
        const auto toneResult = toneKey(key);
        QCOMPARE(toneResult ? QString(*toneResult) : QString(), tone);
        QString opened; // "-" where a cell opens nothing, unless neither does
        for (int column : {Column::RxFrequency, Column::TxTone})
            opened += editorTextOfKeyOnCell(key, column).value_or(QStringLiteral("-"));
        QCOMPARE(opened == "--" ? QString() : opened, opens);
        // An option column such as Power never opens an editor from a key.
        QVERIFY(!editorTextOfKeyOnCell(key, Column::Power));
    }

    // The cells in each language: the no-tone and option items are the language's.
    void cellsInEveryLanguage()
    {
        EditorState state = stateWithChannel();
        // TX tone is picked to item 0 so that its cell shows the Off text in each language.
        pickTone(state, 1, Column::TxTone, 0);
        // Frequencies and the 88.5 tone read the same in every language; only the Off and option
        // texts change.
        QCOMPARE(rowCells(state, 1, Simplified),
                 (QStringList {"436.12500", "88.5", "446.12500", "关闭", "低", "载波", "窄带", "无"}));
        const CellTexts traditional = CellTexts::forLanguage(Language::Traditional);
        QCOMPARE(cell(state, 1, Column::TxTone, traditional), QString("關閉"));
        QCOMPARE(cell(state, 1, Column::BusyLock, traditional), QString("載波"));
        QCOMPARE(rowCells(state, 1),
                 (QStringList {"436.12500", "88.5", "446.12500", "Off", "Low", "Carrow", "Narrow", "No"}));
        // An unused row stays blank.
        QCOMPARE(rowCells(state, 2), QStringList(8, QString()));
    }

    void clearing()
    {
        EditorState state = stateWithChannel();
        // Channel 3 is created so that clearing is shown to reach rows beyond the first.
        endFrequencyEdit(state, 3, Column::RxFrequency, u"440", Band400To500);
        clearAllChannels(state);
        QCOMPARE(rowCells(state, 1), QStringList(8, QString()));
        QCOMPARE(rowCells(state, 3), QStringList(8, QString()));
        // A channel typed after clearing gets default options and tones, not channel 1's earlier
        // lockout or tone.
        endFrequencyEdit(state, 1, Column::RxFrequency, u"440", Band400To500);
        QCOMPARE(cell(state, 1, Column::BusyLock), QString("Off")); // a new channel is fresh
        QCOMPARE(item(state, Column::RxTone, 1), 0);
    }

    void bandLimits()
    {
        // limitsOf looks a band up by its item text, so the item list and the limits must stay in
        // step.
        const QStringList bands = Bands::items();
        QCOMPARE(bands.size(), 7);
        QCOMPARE(Bands::limitsOf(bands[0]).low, 400);
        QCOMPARE(Bands::limitsOf(bands[5]).high, 174);
        QCOMPARE(Bands::limitsOf(bands[6]).low, 600);
    }
};

// Runs without a QApplication, so none of these rules can rely on one.
QTEST_APPLESS_MAIN(TestChannelRules)
#include "tst_channelrules.moc"
