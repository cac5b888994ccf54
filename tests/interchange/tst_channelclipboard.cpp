#include "interchange/channelclipboard.h"

#include "i18n/celltexts.h"
#include "rules/channelrules.h"

#include <QTest>

#include "common/richstates.h"

using Column = EditorState::Column;
using ChannelList::Entry;
using Reason = CsvChannelTable::SkippedRow::Reason;

namespace {

const CellTexts English = CellTexts::forLanguage(Language::English);
const ChannelClipboard::GridWords Words = gridWords(Language::English);

// The grid's cells of state in a language, as the window copies them.
ChannelClipboard::ShownCell shownIn(const EditorState &state, const CellTexts &texts)
{
    return [&state, texts](int row, int column) { return cellText(state, row, column, texts); };
}
constexpr int Band400To500 = 0;

// A channel as the English grid shows it, its cells between "|"; "-" for an empty channel.
QString rowPicture(const std::optional<Channel> &channel)
{
    if (!channel)
        return "-";
    EditorState state;
    state.channel(1) = channel;
    QStringList cells;
    for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
        cells << cellText(state, 1, field, English);
    return cells.join('|');
}

QStringList picturesOf(const CsvChannelTable::Rows &rows)
{
    QStringList pictures;
    for (const auto &channel : rows.channels)
        pictures << rowPicture(channel);
    return pictures;
}

// "line:reason:column", the reason by its number.
QStringList skippedOf(const CsvChannelTable::Rows &rows)
{
    QStringList skipped;
    for (const auto &row : rows.skipped)
        skipped << QStringLiteral("%1:%2:%3").arg(row.line).arg(int(row.reason)).arg(row.column);
    return skipped;
}

EditorState bandState(int band)
{
    EditorState state;
    state.currentBand = band;
    return state;
}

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
        EditorState state = richChannels(Band400To500);
        state.channel(2)->rx = Frequency::ofBytes({0x43, 0x6A, 0x12, 0x50});
        state.toneFallback(3, Column::TxTone) = tone(u"D754I");
        ChannelRules::clearChannel(state, 5);
        const QList<int> rows {1, 2, 3, 5, 16};
        const auto copied = ChannelClipboard::copy(state, rows, shownIn(state, English));
        QCOMPARE(ChannelClipboard::entriesOfExact(copied.exact), std::optional(ChannelList::entriesOf(state, rows)));
    }

    // Bytes under the format's name that are not the format whole are no channels.
    void exactRefusesDamage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = ChannelClipboard::exactOf(ChannelList::entriesOf(richChannels(Band400To500), {1}));
        QTest::newRow("good, as a check") << good;
        QTest::newRow("not JSON") << QByteArray("436.125");
        QTest::newRow("another version") << QByteArray(good).replace("\"qv540Channels\":1", "\"qv540Channels\":2");
        QTest::newRow("no slots") << QByteArray(R"({"qv540Channels":1,"slots":[]})");
        QTest::newRow("RX none") << QByteArray(good).replace(R"("rx":")", R"("rx":"ffffffff","x":")");
        QTest::newRow("short hex") << QByteArray(good).replace(R"("rx":")", R"("rx":"4","x":")");
        QTest::newRow("tone code") << QByteArray(good).replace(R"("rxTone":")", R"("rxTone":"X)");
        QTest::newRow("flag not bool") << QByteArray(good).replace(R"("scan":true)", R"("scan":1)");
        QByteArray seventeen = R"({"qv540Channels":1,"slots":[)";
        for (int i = 0; i < 17; ++i)
            seventeen += QByteArray(i ? "," : "") + R"({"fallbacks":["",""]})";
        QTest::newRow("seventeen slots") << seventeen + "]}";
    }
    void exactRefusesDamage()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(ChannelClipboard::entriesOfExact(bytes).has_value(),
                 QByteArray(QTest::currentDataTag()) == "good, as a check");
    }

    // A copy's text is the grid's cells, tab-separated, a line a channel; its CSV the export's.
    void copiedText()
    {
        EditorState state = bandState(Band400To500);
        state.channel(2) = makeChannel(u"436.12500", u"88.5", u"441.12500", u"D023N", Power::Low, BusyLock::Carrier,
                                       Bandwidth::Narrow, false);
        const auto copied =
            ChannelClipboard::copy(state, {2, 3}, shownIn(state, CellTexts::forLanguage(Language::Simplified)));
        QCOMPARE(copied.text, QString("436.12500\t88.5\t441.12500\tD023N\t低\t载波\t窄带\t无\n\t\t\t\t\t\t\t\n"));
        const QStringList csvLines = copied.csv.split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(csvLines.size(), 2);
        QVERIFY(csvLines[0].startsWith("Location,Name,Frequency,"));
        QVERIFY(csvLines[1].startsWith("2,,436.125000,+,5.000000,"));
    }

    // Text from other programs: what each row becomes, and the rows skipped.
    void rowsOfText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("room");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QStringList>("skipped");

        const QString exported = "Location\tName\tFrequency\tDuplex\tOffset\tTone\trToneFreq\tcToneFreq\tDtcsCode\tDtcsPolarity\tMode\tPower\tBusyLock\tSkip\n";
        QTest::newRow("grid, English") << "436.12500\t88.5\t441.12500\tD023N\tLow\tCarrow\tNarrow\tNo\n450\tOff\t\tOff\tHight\tOff\tWide\tHave\n"
                                       << 16 << QStringList {Channel1, Channel2} << QStringList {};
        QTest::newRow("grid, Simplified") << "436.12500\t88.5\t441.12500\tD023N\t低\t载波\t窄带\t无\r\n450\t关闭\t450\t关闭\t高\t关闭\t宽带\t有\r\n"
                                          << 16 << QStringList {Channel1, Channel2} << QStringList {};
        QTest::newRow("grid, Traditional") << "436.12500\t88.5\t441.12500\tD023N\t低\t載波\t窄帶\t無\n450\t關閉\t450\t關閉\t高\t關閉\t寬帶\t有"
                                           << 16 << QStringList {Channel1, Channel2} << QStringList {};
        QTest::newRow("grid, CSV words, commas") << "436.125,88.5,441.125,D023N,1.0W,carrier,NFM,S\n450,,,,High,off,FM,\n"
                                                 << 16 << QStringList {Channel1, Channel2} << QStringList {};
        QTest::newRow("grid, short rows and a blank one") << "450\n\n436.12345\t67\n"
                                                          << 16 << QStringList {Channel2, "-", "436.12000|67.0|436.12000|Off|Hight|Off|Wide|Have"} << QStringList {};
        QTest::newRow("header, tabs") << exported + "1\t\t436.125\t+\t5\tDTCS\t\t\t023\tNN\tNFM\t1W\tcarrier\tS\n7\tx\t450.000\t\t\t\t\t\t\t\tFM\tHigh\toff\t\n"
                                      << 16 << QStringList {"436.12500|D023N|441.12500|D023N|Low|Carrow|Narrow|No", Channel2} << QStringList {};
        QTest::newRow("header, commas") << "Frequency,Mode\n436.125,NFM\n"
                                        << 16 << QStringList {"436.12500|Off|436.12500|Off|Hight|Off|Narrow|Have"} << QStringList {};
        QTest::newRow("rows breaking rules") << "146.5\tOff\n436.1x\n450\t300.0\n450\tOff\t450\tOff\tMedium\n\tOff\n450\t\t520\n"
                                             << 16 << QStringList {}
                                             << QStringList {"1:5:", "2:4:RX frequency", "3:7:QT/DQT", "4:9:Power", "5:3:", "6:6:"};
        QTest::newRow("header rows breaking rules") << "Frequency,Tone\n436.125,TSQL-R\n146.5,\n"
                                                    << 16 << QStringList {} << QStringList {"2:8:Tone", "3:5:Frequency"};
        QTest::newRow("past channel 16") << "450\n436.125\n440\n"
                                         << 2 << QStringList {Channel2, "436.12500|Off|436.12500|Off|Hight|Off|Wide|Have"}
                                         << QStringList {"3:10:"};
        QTest::newRow("skipped rows take no channel") << "146\n450\n" << 1 << QStringList {Channel2} << QStringList {"1:5:"};
        // clang-format on
    }
    void rowsOfText()
    {
        QFETCH(QString, text);
        QFETCH(int, room);
        QFETCH(QStringList, channels);
        QFETCH(QStringList, skipped);
        const auto rows = ChannelClipboard::rowsOfText(text, bandState(Band400To500), room, Words);
        QCOMPARE(rows.failure, CsvChannelTable::Import::Failure::None);
        QCOMPARE(picturesOf(rows), channels);
        QCOMPARE(skippedOf(rows), skipped);
        QCOMPARE(rows.skippedCount, int(skipped.size()));
    }

    // What the grid copies, pasted back in any language, is the same channels.
    void copiedTextPastesBack()
    {
        const EditorState state = richChannels(Band400To500);
        const QList<int> rows {1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16}; // no TX (3, 7, 11, 15): the text cannot say it
        for (LanguageMode mode : {Language::Simplified, Language::English, Language::Traditional}) {
            const auto copied = ChannelClipboard::copy(state, rows, shownIn(state, CellTexts::forLanguage(mode)));
            const auto pasted = ChannelClipboard::rowsOfText(copied.text, state, 16, gridWords(mode));
            QCOMPARE(pasted.skippedCount, 0);
            for (int i = 0; i < rows.size(); ++i)
                QCOMPARE(pasted.channels.value(i), state.channel(rows[i]));
        }
    }

    // One value typed into a cell of channel 1 (436.125, 67.0, high power) or of empty channel 2.
    void typeValue_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cells"); // the row afterwards
        QTest::addColumn<int>("outcome");   // TypedValue
        using Typed = ChannelClipboard::TypedValue;
        const QString one = "436.12500|67.0|436.12500|Off|Hight|Off|Wide|Have";
        // clang-format off
        QTest::newRow("TX frequency, raster") << 1 << int(Column::TxFrequency) << " 441.1234 " << "436.12500|67.0|441.12000|Off|Hight|Off|Wide|Have" << int(Typed::Taken);
        QTest::newRow("out of band")          << 1 << int(Column::RxFrequency) << "520" << one << int(Typed::OutOfBand);
        QTest::newRow("tone typed")           << 1 << int(Column::TxTone) << "d23n" << "436.12500|67.0|436.12500|D023N|Hight|Off|Wide|Have" << int(Typed::Taken);
        QTest::newRow("Off in Traditional")   << 1 << int(Column::RxTone) << "關閉" << "436.12500|Off|436.12500|Off|Hight|Off|Wide|Have" << int(Typed::Taken);
        QTest::newRow("list item, Chinese")   << 1 << int(Column::Power) << "低" << "436.12500|67.0|436.12500|Off|Low|Off|Wide|Have" << int(Typed::Taken);
        QTest::newRow("unknown item")         << 1 << int(Column::Power) << "Medium" << one << int(Typed::Unknown);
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
        const auto typed = ChannelClipboard::typeValue(state, row, field, value, Bands::limitsOfBand(0), Words);
        QCOMPARE(int(typed), outcome);
        QCOMPARE(rowPicture(state.channel(row)), cells);
    }

    void singleValue()
    {
        QCOMPARE(ChannelClipboard::singleValue(u"436.125\n"), std::optional<QString>("436.125"));
        QCOMPARE(ChannelClipboard::singleValue(u" 高 "), std::optional<QString>("高"));
        QCOMPARE(ChannelClipboard::singleValue(u"436.125\t88.5"), std::nullopt);
        QCOMPARE(ChannelClipboard::singleValue(u"436.125\n440"), std::nullopt);
        QCOMPARE(ChannelClipboard::singleValue(u"436,125"), std::nullopt);
    }
};

QTEST_MAIN(TestChannelClipboard)
#include "tst_channelclipboard.moc"
