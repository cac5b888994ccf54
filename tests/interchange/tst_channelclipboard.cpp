/*
 * Tests the channel clipboard: copying chosen rows into an exact format, tab-separated grid text
 * and CSV; reading the exact format back and refusing damaged payloads or slots that typing could
 * not give; pasting text from other programs at a cell; typing one value into a cell; and telling
 * whether clipboard text is a single value. Each test builds an EditorState, mostly on band 0,
 * acts through ChannelClipboard, and compares results through rowPicture, which renders a channel
 * as its English grid cells joined by "|", and skippedOf, which renders each refused record as
 * "line:reason:column".
 */
#include "interchange/channelclipboard.h"

#include "i18n/celltexts.h"
#include "image/codec.h"
#include "rules/channelrules.h"
#include "storage/datafile.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "common/richstates.h"

using Column = EditorState::Column;
using ChannelList::Entry;
using Reason = CsvChannelTable::SkippedRow::Reason;

namespace {

// English cell texts, built once and used by rowPicture and by the copies made in English.
const CellTexts English = CellTexts::forLanguage(Language::English);
// The English grid words handed to pasteText, refusedSlot and typeValue; tests of other languages
// call gridWords with their own mode instead.
const ChannelClipboard::GridWords Words = gridWords(Language::English);

// The grid's cells of state in a language, as the window copies them.
ChannelClipboard::ShownCell shownIn(const EditorState &state, const CellTexts &texts)
{
    // The lambda holds state by reference, so the cells follow later changes to it and the state
    // must outlive the returned function; texts is captured by value.
    return [&state, texts](int row, int column) { return cellText(state, row, column, texts); };
}
// Band index used by these tests; typeValue is given Bands::limitsOfBand(0) to match it.
constexpr int Band400To500 = 0;

// A channel as the English grid shows it, its cells between "|"; "-" for an empty channel.
QString rowPicture(const std::optional<Channel> &channel)
{
    // An absent channel gives "-", while a present channel gives eight cells even when they are
    // empty, so the two stay apart.
    if (!channel)
        return "-";
    // Putting the channel into row 1 of a fresh state lets cellText render it wherever it came
    // from.
    EditorState state;
    state.channel(1) = channel;
    QStringList cells;
    // Walks the Column values from RxFrequency to Scan in turn, so it relies on those being
    // consecutive; Channel1 below is one result.
    for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
        cells << cellText(state, 1, field, English);
    return cells.join('|');
}

// "line:reason:column", the reason by its number.
QStringList skippedOf(const CsvChannelTable::Rows &rows)
{
    QStringList skipped;
    for (const auto &row : rows.skipped)
        skipped << QStringLiteral("%1:%2:%3").arg(row.line).arg(int(row.reason)).arg(row.column);
    return skipped;
}

// A state with only the band set and every channel left at its default.
EditorState bandState(int band)
{
    EditorState state;
    state.currentBand = band;
    return state;
}

// Channel1 is how pasteText's channel 1 shows; Channel2 is how Channel::on at 450 MHz shows, with
// TX equal to RX, both tones Off and the default power, lock, bandwidth and scan cells.
const QString Channel1 = "436.12500|88.5|441.12500|D023N|Low|Carrow|Narrow|No";
const QString Channel2 = "450.00000|Off|450.00000|Off|Hight|Off|Wide|Have";

} // namespace

class TestChannelClipboard : public QObject
{
    Q_OBJECT

private slots:
    // What the own format carries comes back exactly: every field, a frequency of odd digits,
    // what the tone cells fall back on, empty slots between.
    void exactRoundTrip()
    {
        // The rich state is then varied: channel 2's RX is set from raw bytes, channel 3 gets a TX
        // tone fallback, and channel 5 is cleared so the selection holds an empty slot.
        EditorState state = richChannels(Band400To500);
        state.channel(2)->rx = Frequency::ofBytes({0x43, 0x6A, 0x12, 0x50});
        state.toneFallback(3, Column::TxTone) = tone(u"D754I");
        ChannelRules::clearChannel(state, 5);
        // The rows skip 4 and include the last channel, 16; decoding the exact bytes must give the
        // same entry list as entriesOf, wrapped in optional because decoding can fail.
        const QList<int> rows {1, 2, 3, 5, 16};
        const auto copied = ChannelClipboard::copy(state, rows, shownIn(state, English));
        QCOMPARE(ChannelClipboard::entriesOfExact(copied.exact), std::optional(ChannelList::entriesOf(state, rows)));
    }

    // Bytes under the format's name that are not the format whole are no channels.
    void exactRefusesDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Every damaged row below is a text edit of this valid payload for channel 1, so each
        // replaced key must occur in it for the edit to have any effect.
        const QByteArray good = ChannelClipboard::exactOf(ChannelList::entriesOf(richChannels(Band400To500), {1}));
        QTest::newRow("good, as a check") << good;
        QTest::newRow("not JSON") << QByteArray("436.125");
        // Only the version value changes.
        QTest::newRow("another version") << QByteArray(good).replace("\"qv540Channels\":1", "\"qv540Channels\":2");
        QTest::newRow("no slots") << QByteArray(R"({"qv540Channels":1,"slots":[]})");
        // Puts "ffffffff" in as the rx value and keeps the old value under an extra key "x".
        QTest::newRow("RX none") << QByteArray(good).replace(R"("rx":")", R"("rx":"ffffffff","x":")");
        // An rx value of a single hex digit.
        QTest::newRow("short hex") << QByteArray(good).replace(R"("rx":")", R"("rx":"4","x":")");
        // Prefixes the RX tone's code with an X.
        QTest::newRow("tone code") << QByteArray(good).replace(R"("rxTone":")", R"("rxTone":"X)");
        // A number where the scan flag holds a boolean.
        QTest::newRow("flag not bool") << QByteArray(good).replace(R"("scan":true)", R"("scan":1)");
        // Seventeen slots holding only fallbacks, one more than the sixteen channels.
        QByteArray seventeen = R"({"qv540Channels":1,"slots":[)";
        for (int i = 0; i < 17; ++i)
            seventeen += QByteArray(i ? "," : "") + R"({"fallbacks":["",""]})";
        QTest::newRow("seventeen slots") << seventeen + "]}";
    }
    void exactRefusesDamage()
    {
        QFETCH(QByteArray, bytes);
        // Only the row tagged "good, as a check" may decode; every other tag must give nullopt, so
        // the tag text has to match exactly.
        QCOMPARE(ChannelClipboard::entriesOfExact(bytes).has_value(),
                 QByteArray(QTest::currentDataTag()) == "good, as a check");
    }

    // A slot of the own format is taken only with values typing could give.
    void refusedSlot_data()
    {
        // clang-format off
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Such as "4:TX frequency": the reason's number, then the column refusedSlot names.
        QTest::addColumn<QString>("refused"); // "reason:column", empty when taken
        // With an empty field nothing is changed, and the 436.12500 channel with RX tone 88.5 must
        // be taken.
        QTest::newRow("as typed")             << ""       << ""          << "";
        QTest::newRow("TX of letters")        << "tx"     << "43A.B0000" << "4:TX frequency";
        QTest::newRow("RX off the raster")    << "rx"     << "436.12340" << "11:RX frequency";
        QTest::newRow("tone 0.0 Hz")          << "rxTone" << "0.0"       << "7:QT/DQT";
        QTest::newRow("tone 999.9 Hz")        << "txTone" << "999.9"     << "7:QT/DQT";
        QTest::newRow("tone 188.5 Hz, typed") << "txTone" << "188.5"     << "";
        // "-" leaves the channel with no TX; a receive-only slot is taken.
        QTest::newRow("no TX")                << "tx"     << "-"         << "";
        // 146.52 MHz lies outside band 0 yet no problem is expected: band limits are not what
        // refusedSlot judges.
        QTest::newRow("another band")         << "rx"     << "146.52000" << "";
        // clang-format on
    }
    void refusedSlot()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refused);
        Channel channel = Channel::on(mhz(u"436.12500"));
        channel.rxTone = tone(u"88.5");
        if (field == "tx") // a field of other than decimal digits, as a crafted payload or a radio holds
            channel.tx = value == "-" ? Frequency() : Frequency::ofBytes(frequencyBytes(value));
        if (field == "rx")
            channel.rx = mhz(value);
        if (field == "rxTone" || field == "txTone")
            (field == "rxTone" ? channel.rxTone : channel.txTone) = Tone::ctcss(int(value.toDouble() * 10));
        // The line number 3 passed here comes back in the problem, which the check after the
        // comparison holds to.
        const auto problem = ChannelClipboard::refusedSlot(ChannelList::entryOfRead(channel), 3, Words);
        QCOMPARE(problem ? QStringLiteral("%1:%2").arg(int(problem->reason)).arg(problem->column) : QString(), refused);
        if (problem)
            QCOMPARE(problem->line, 3);
    }

    // A copy's text is the grid's cells, tab-separated, a line a channel; its CSV the export's.
    void copiedText()
    {
        EditorState state = bandState(Band400To500);
        // Channel 2 holds Channel1's values and channel 3 stays empty, so the copy covers one
        // filled and one empty row.
        state.channel(2) = makeChannel(u"436.12500", u"88.5", u"441.12500", u"D023N", Power::Low, BusyLock::Carrier,
                                       Bandwidth::Narrow, false);
        const auto copied =
            ChannelClipboard::copy(state, {2, 3}, shownIn(state, CellTexts::forLanguage(Language::Simplified)));
        QCOMPARE(copied.text, QString("436.12500\t88.5\t441.12500\tD023N\t低\t载波\t窄带\t无\n\t\t\t\t\t\t\t\n"));
        // CSV lines end in "\r\n" and SkipEmptyParts drops the piece after the last one, so there
        // is a header and one row: the empty channel 3 has no CSV line.
        const QStringList csvLines = copied.csv.split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(csvLines.size(), 2);
        QVERIFY(csvLines[0].startsWith("Location,Name,Frequency,"));
        // Location is channel number 2, the name is empty, the frequency has six decimals, and TX
        // 5 MHz above RX gives "+" with 5.000000.
        QVERIFY(csvLines[1].startsWith("2,,436.125000,+,5.000000,"));
    }

    // Text from other programs pasted at a cell of channel 2 of "A.C" (channel 1 Channel1,
    // channel 3 Channel2): the channels from 2 on afterwards, and the records refused.
    void pasteText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        // The rowPicture of channels 2, 3 and 4 after the paste, "-" for an empty one.
        QTest::addColumn<QStringList>("channels"); // channels 2 to 4
        // skippedOf's "line:reason:column" for each refused record.
        QTest::addColumn<QStringList>("skipped");

        // What 436.125 typed alone into an empty channel becomes: TX follows RX and the other
        // cells take their defaults.
        const QString three = "436.12500|Off|436.12500|Off|Hight|Off|Wide|Have";
        const QString exported = "Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\tDtcsCode\tDtcsPolarity\tMode\tPower\tBusyLock\tSkip\n";
        // The second line's TX cell is empty, so channel 3 ends receive-only and its TX tone cell
        // then shows empty, though "Off" was pasted.
        QTest::newRow("grid, English") << "436.12500\t88.5\t441.12500\tD023N\tLow\tCarrow\tNarrow\tNo\n450\tOff\t\tOff\tHight\tOff\tWide\tHave\n"
                                       << 1 << QStringList {Channel1, "450.00000|Off|||Hight|Off|Wide|Have", "-"} << QStringList {};
        // CR LF line ends are taken like LF.
        QTest::newRow("grid, Simplified") << "436.12500\t88.5\t441.12500\tD023N\t低\t载波\t窄带\t无\r\n450\t关闭\t450\t关闭\t高\t关闭\t宽带\t有\r\n"
                                          << 1 << QStringList {Channel1, Channel2, "-"} << QStringList {};
        // The last line has no line end and is still read.
        QTest::newRow("grid, Traditional") << "436.12500\t88.5\t441.12500\tD023N\t低\t載波\t窄帶\t無\n450\t關閉\t450\t關閉\t高\t關閉\t寬帶\t有"
                                           << 1 << QStringList {Channel1, Channel2, "-"} << QStringList {};
        // Comma-separated cells with the CSV export's words (1.0W, carrier, NFM, S) are taken in
        // grid columns; empty tone cells give Off.
        QTest::newRow("grid, CSV words, commas") << "436.125,88.5,441.125,D023N,1.0W,carrier,NFM,S\n450,,450,,High,off,FM,\n"
                                                 << 1 << QStringList {Channel1, Channel2, "-"} << QStringList {};
        // An RX alone on empty channel 2 makes TX equal to it, the empty line leaves channel 3 as
        // it was, and 440 lands on empty channel 4.
        QTest::newRow("RX only: TX = RX") << "436.125\n\n440\n" << 1
                                          << QStringList {three, Channel2, "440.00000|Off|440.00000|Off|Hight|Off|Wide|Have"} << QStringList {};
        // Channel 3's RX becomes 440 while its TX stays 450, as typing into the RX cell does.
        QTest::newRow("RX of a channel: as typed") << "\n440\n" << 1
                                          << QStringList {"-", "440.00000|Off|450.00000|Off|Hight|Off|Wide|Have", "-"} << QStringList {};
        // A line of eight blank cells leaves channel 2 empty and touches no later channel.
        QTest::newRow("a row of blanks empties a channel") << "\t\t\t\t\t\t\t\n" << 1 << QStringList {"-", Channel2, "-"} << QStringList {};
        QTest::newRow("tones at the QT/DQT cell") << "141.3\n146.2\n151.4\n" << int(Column::RxTone)
                                                  << QStringList {"-", "450.00000|146.2|450.00000|Off|Hight|Off|Wide|Have", "-"}
                                                  << QStringList {"1:3:", "3:3:"};
        // Blanks around cells are trimmed and lower-case DCS is taken; from the RX tone column the
        // three cells fill RX tone, TX frequency and TX tone.
        QTest::newRow("DCS as typed") << "\n d23n \t450\td23i\n" << int(Column::RxTone)
                                      << QStringList {"-", "450.00000|D023N|450.00000|D023I|Hight|Off|Wide|Have", "-"} << QStringList {};
        // "DCS 023" is no text typing takes: refused with reason 7 naming QT/DQT, channel 3
        // unchanged.
        QTest::newRow("what typing refuses, said") << "\nDCS 023\n" << int(Column::TxTone)
                                                   << QStringList {"-", Channel2, "-"} << QStringList {"2:7:QT/DQT"};
        // Like the tones: power alone on an empty channel is refused with reason 3, while channel
        // 3 takes Low.
        QTest::newRow("power column") << "Low\nLow\nHigh\n" << int(Column::Power)
                                      << QStringList {"-", "450.00000|Off|450.00000|Off|Low|Off|Wide|Have", "-"} << QStringList {"1:3:", "3:3:"};
        // A number in the power column is refused with reason 9, naming Power.
        QTest::newRow("a frequency in the power column") << "\n436.125\n" << int(Column::Power)
                                                         << QStringList {"-", Channel2, "-"} << QStringList {"2:9:Power"};
        // The quotes keep "88,5" one cell, and a decimal comma is not taken as a tone.
        QTest::newRow("88,5 in a tone column") << "\n\"88,5\"\tOff\n" << int(Column::RxTone)
                                               << QStringList {"-", Channel2, "-"} << QStringList {"2:7:QT/DQT"};
        QTest::newRow("a quoted multi-line cell") << "\n\"a\nb\"\tLow\n" << int(Column::Scan)
                                                  << QStringList {"-", Channel2, "-"} << QStringList {"2:9:"};
        // The quoted "Low\nHigh" is one cell, so the next line is record 2 and lands on channel 3
        // (Low, Carrow), not on channel 4; record 1 falls on empty channel 2 and is refused.
        QTest::newRow("a quoted multi-line cell is one row") << "\"Low\nHigh\"\tOff\nLow\tCarrow\n" << int(Column::Power)
                                                             << QStringList {"-", "450.00000|Off|450.00000|Off|Low|Carrow|Wide|Have", "-"}
                                                             << QStringList {"1:3:"};
        // Refused records still use up their channel: 146.5 out of band at channel 2 (reason 5),
        // "436.1x" at channel 3 (reason 4, RX frequency), so 440 lands on channel 4.
        QTest::newRow("refused rows keep their places") << "146.5\n436.1x\n440\n" << 1
                                                        << QStringList {"-", Channel2, "440.00000|Off|440.00000|Off|Hight|Off|Wide|Have"}
                                                        << QStringList {"1:5:", "2:4:RX frequency"};
        // Each record that breaks a rule is refused whole: a 300.0 Hz tone (7, QT/DQT), power
        // "Medium" (9, Power), and a tone with no RX on empty channel 4 (3).
        QTest::newRow("rows breaking rules") << "450\t300.0\n450\tOff\t450\tOff\tMedium\n\tOff\n" << 1
                                             << QStringList {"-", Channel2, "-"} << QStringList {"1:7:QT/DQT", "2:9:Power", "3:3:"};
        // A TX of 520 outside band 0 gives reason 6 with no column, and channel 3 keeps its old
        // values.
        QTest::newRow("TX out of band") << "\n450\t\t520\n" << 1 << QStringList {"-", Channel2, "-"} << QStringList {"2:6:"};
        QTest::newRow("header, tabs") << exported + "1\t\t436.125\t+\t5\tDTCS\t\t\t023\tNN\tNFM\t1W\tcarrier\tS\n7\tx\t146.000\t\t\t\t\t\t\t\tFM\tHigh\toff\t\n9\tx\t450.000\t\t\t\t\t\t\t\tFM\tHigh\toff\t\n"
                                      << 1 << QStringList {"436.12500|D023N|441.12500|D023N|Low|Carrow|Narrow|No", Channel2, Channel2} << QStringList {"3:5:Frequency"};
        // The English grid header is recognised and its names place the cells, so pasting at the
        // Power column still fills from the RX frequency.
        QTest::newRow("grid's header, English") << "RX frequency\tQT/DQT\tTX frequency\tQT/DQT\tPower\tForbid\tBand\tScan\n436.125\t88.5\t441.125\tD023N\tLow\tCarrow\tNarrow\tNo\n"
                                                << int(Column::Power) << QStringList {Channel1, Channel2, "-"} << QStringList {};
        // A Simplified header with a channel column first: the leading number cell is not taken as
        // a field.
        QTest::newRow("grid's header, Simplified, numbered") << "信道\t接收频率\t亚音频\t发射频率\t亚音频\t功率\t禁发\t宽\\窄带\t扫描添加\n2\t436.125\t88.5\t441.125\tD023N\t低\t载波\t窄带\t无\n"
                                                             << 1 << QStringList {Channel1, Channel2, "-"} << QStringList {};
        // A Traditional header naming only TX frequency and power: the blank line leaves channel 2
        // empty, and "440 低" sets just those two fields of channel 3.
        QTest::newRow("grid's header, Traditional, two columns") << "發射頻率\t功率\n\n440\t低\n" << int(Column::RxTone)
                                                                 << QStringList {"-", "450.00000|Off|440.00000|Off|Low|Off|Wide|Have", "-"} << QStringList {};
        // Two headers both named QT/DQT take RX tone then TX tone in the order they appear; 67
        // shows as "67.0".
        QTest::newRow("grid's header, tones in their order") << "QT/DQT\tQT/DQT\tRX frequency\n67\tD023N\t436.125\n" << 1
                                                             << QStringList {"436.12500|67.0|436.12500|D023N|Hight|Off|Wide|Have", Channel2, "-"} << QStringList {};
        // Leading channel numbers such as "01" are dropped, and the row of blanks empties channel
        // 3, which held Channel2.
        QTest::newRow("channel numbers first") << "01\t436.12500\t88.5\t441.12500\tD023N\tLow\tCarrow\tNarrow\tNo\n02\t\t\t\t\t\t\t\t\n" << 1
                                               << QStringList {Channel1, "-", "-"} << QStringList {};
        // A comma header of CSV names places the cells: Frequency sets RX with TX following, NFM
        // gives Narrow.
        QTest::newRow("header, commas") << "Frequency,Mode\n436.125,NFM\n"
                                        << 1 << QStringList {"436.12500|Off|436.12500|Off|Hight|Off|Narrow|Have", Channel2, "-"} << QStringList {};
        // clang-format on
    }
    void pasteText()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, skipped);
        EditorState state = bandState(Band400To500);
        state.channel(1) = makeChannel(u"436.12500", u"88.5", u"441.12500", u"D023N", Power::Low, BusyLock::Carrier,
                                       Bandwidth::Narrow, false);
        state.channel(3) = Channel::on(mhz(u"450.00000"));
        const auto first = state.channel(1);
        // Pasting starts at channel 2 and the given column; none of these texts may fail as a
        // whole.
        const auto rows = ChannelClipboard::pasteText(state, 2, column, text, Words);
        QCOMPARE(rows.failure, CsvChannelTable::Import::Failure::None);
        // A paste never writes above its starting channel.
        QCOMPARE(state.channel(1), first);
        QStringList after;
        for (int row = 2; row <= 4; ++row)
            after << rowPicture(state.channel(row));
        QCOMPARE(skippedOf(rows), skipped);
        QCOMPARE(after, channels);
    }

    // A text that would go past channel 16 fills up to it; the rows past it are reported.
    void pasteTextPastChannel16()
    {
        EditorState state = bandState(Band400To500);
        // From channel 15: 450 lands on 15, 436.125 on 16, 440 has no channel left and is reported
        // as "3:10:", and the trailing blank line brings no report.
        const auto rows = ChannelClipboard::pasteText(state, 15, Column::RxFrequency, u"450\n436.125\n440\n\n", Words);
        QCOMPARE(rowPicture(state.channel(16)), QString("436.12500|Off|436.12500|Off|Hight|Off|Wide|Have"));
        QCOMPARE(skippedOf(rows), QStringList {"3:10:"});
    }

    // What the grid copies, pasted back in any language, is the same channels, receive-only ones
    // too: every channel of the programmings and of every data file the tests and examples hold.
    void copiedTextPastesBack_data()
    {
        QTest::addColumn<QString>("path");
        // An empty path stands for the rich channels themselves.
        QTest::newRow("rich channels") << QString();
        QDir inputs(QStringLiteral(QV540_SOURCE_DIR "/tests/golden/inputs"));
        // Every .DAT file of the golden inputs, in name order, becomes a row of its own.
        for (const QString &name : inputs.entryList({"*.DAT"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << inputs.filePath(name);
        QTest::newRow("sample.DAT") << QStringLiteral(QV540_SOURCE_DIR "/examples/sample.DAT");
    }
    void copiedTextPastesBack()
    {
        QFETCH(QString, path);
        EditorState state = richChannels(Band400To500);
        // A file's decoded channels replace the rich state entirely; the image must decode.
        if (!path.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const auto image = DataFile::imageOfContents(file.readAll());
            QVERIFY(image);
            state = EditorState();
            decodeImage(*image, state);
        }
        const QList<int> rows {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        // The copy is made and pasted back in each of the three languages, with that language's
        // words.
        for (LanguageMode mode : {Language::Simplified, Language::English, Language::Traditional}) {
            const auto copied = ChannelClipboard::copy(state, rows, shownIn(state, CellTexts::forLanguage(mode)));
            EditorState pasted = state;
            // Every channel is cleared and refilled with a 450 MHz filler, so an empty source
            // channel must be emptied by its blank row and a refused one leaves the filler
            // visible.
            ChannelRules::clearAllChannels(pasted);
            for (int row = 1; row <= ChannelCount; ++row) // a channel to replace in every row
                pasted.channel(row) = Channel::on(mhz(u"450.00000"));
            const Channel filler = *pasted.channel(1);
            const auto report =
                ChannelClipboard::pasteText(pasted, 1, Column::RxFrequency, copied.text, gridWords(mode));
            // A channel no typing makes (digits that are no digits, a tone off the list) is refused
            // and said; any other comes back as it was, never changed without a word.
            int refused = 0;
            for (int row = 1; row <= ChannelCount; ++row) {
                // A row still holding the filler where the source differs counts as refused; a
                // source channel equal to the filler cannot be told apart and is compared instead.
                if (pasted.channel(row) == filler && state.channel(row) != filler) {
                    ++refused;
                    continue;
                }
                // The shown cells are compared first for a readable failure, then the whole
                // Channel values.
                QCOMPARE(rowPicture(pasted.channel(row)), rowPicture(state.channel(row)));
                QCOMPARE(pasted.channel(row), state.channel(row));
            }
            // Each refused channel must appear in the report's count.
            QCOMPARE(report.skippedCount, refused);
            // The rich channels and the example file must come back with nothing refused; golden
            // inputs may hold channels no typing makes.
            if (path.isEmpty() || path.endsWith("examples/sample.DAT"))
                QCOMPARE(refused, 0);
        }
    }
    // One value typed into a cell of channel 1 (436.125, 67.0, high power) or of empty channel 2.
    void typeValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cells"); // the row afterwards
        // Stored as the int of ChannelClipboard::TypedValue.
        QTest::addColumn<int>("outcome");   // TypedValue
        using Typed = ChannelClipboard::TypedValue;
        // Channel 1 as it shows before typing, expected unchanged whenever a value is not taken.
        const QString one = "436.12500|67.0|436.12500|Off|Hight|Off|Wide|Have";
        // clang-format off
        QTest::newRow("TX frequency, raster") << 1 << int(Column::TxFrequency) << " 441.1234 " << "436.12500|67.0|441.12000|Off|Hight|Off|Wide|Have" << int(Typed::Taken);
        // 520 lies outside band 0: OutOfBand, row unchanged.
        QTest::newRow("out of band")          << 1 << int(Column::RxFrequency) << "520" << one << int(Typed::OutOfBand);
        QTest::newRow("tone typed")           << 1 << int(Column::TxTone) << "d23n" << "436.12500|67.0|436.12500|D023N|Hight|Off|Wide|Have" << int(Typed::Taken);
        // The Traditional word for Off is taken although Words is English.
        QTest::newRow("Off in Traditional")   << 1 << int(Column::RxTone) << "關閉" << "436.12500|Off|436.12500|Off|Hight|Off|Wide|Have" << int(Typed::Taken);
        QTest::newRow("list item, Chinese")   << 1 << int(Column::Power) << "低" << "436.12500|67.0|436.12500|Off|Low|Off|Wide|Have" << int(Typed::Taken);
        // A decimal comma is not taken as a tone: Unknown.
        QTest::newRow("88,5 as a tone")       << 1 << int(Column::RxTone) << "88,5" << one << int(Typed::Unknown);
        QTest::newRow("unknown item")         << 1 << int(Column::Power) << "Medium" << one << int(Typed::Unknown);
        // A number typed into any cell of an empty row becomes its RX, with TX following.
        QTest::newRow("empty row: RX only")   << 2 << int(Column::Power) << "450" << "450.00000|Off|450.00000|Off|Hight|Off|Wide|Have" << int(Typed::Taken);
        // clang-format on
    }
    void typeValue()
    {
        QFETCH(int, row);
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(QString, cells);
        QFETCH(int, outcome);
        EditorState state = bandState(Band400To500);
        state.channel(1) =
            makeChannel(u"436.12500", u"67.0", u"436.12500", u"", Power::High, BusyLock::Off, Bandwidth::Wide, true);
        // The band's limits come in from outside, here band 0's.
        const auto typed = ChannelClipboard::typeValue(state, row, field, value, Bands::limitsOfBand(0), Words);
        QCOMPARE(int(typed), outcome);
        QCOMPARE(rowPicture(state.channel(row)), cells);
    }

    void singleValue()
    {
        // One value after trimming blanks and a final line end.
        QCOMPARE(ChannelClipboard::singleValue(u"436.125\n"), std::optional<QString>("436.125"));
        QCOMPARE(ChannelClipboard::singleValue(u" 高 "), std::optional<QString>("高"));
        // A tab, a second line, or two commas mean several values and give nullopt.
        QCOMPARE(ChannelClipboard::singleValue(u"436.125\t88.5"), std::nullopt);
        QCOMPARE(ChannelClipboard::singleValue(u"436.125\n440"), std::nullopt);
        QCOMPARE(ChannelClipboard::singleValue(u"436,125,1"), std::nullopt);
        // A single comma is left inside one value.
        QCOMPARE(ChannelClipboard::singleValue(u"88,5"), std::optional<QString>("88,5")); // a decimal comma
    }
};

QTEST_MAIN(TestChannelClipboard)
#include "tst_channelclipboard.moc"
