#include "rules/channellist.h"

#include <QTest>

#include "common/channelpictures.h"
#include "common/richstates.h"

namespace {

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
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("argument");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("answer");

        QTest::newRow("clear several")        << "ABCDEFGH........" << "clear"  << QList<int>{2, 5} << 0  << "A.CD.FGH........" << "";
        QTest::newRow("insert in the middle") << "ABCDEFGH........" << "insert" << QList<int>{}     << 3  << "AB.CDEFGH......." << "taken";
        QTest::newRow("insert at 16")         << "ABCDEFGHIJKLMNO." << "insert" << QList<int>{}     << 16 << "ABCDEFGHIJKLMNO." << "taken";
        QTest::newRow("insert when 16 holds") << "A..............P" << "insert" << QList<int>{}     << 1  << "A..............P" << "refused";
        QTest::newRow("remove and move up")   << "ABCDEFGH.......P" << "remove" << QList<int>{1, 3} << 0  << "BDEFGH.......P.." << "";
        QTest::newRow("remove all")           << "ABCDEFGHIJKLMNOP" << "remove" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16} << 0 << "................" << "";
        QTest::newRow("move one up")          << "ABCD............" << "move"   << QList<int>{3}    << -1 << "ACBD............" << "2";
        QTest::newRow("move a group up")      << "ABCD............" << "move"   << QList<int>{3, 4} << -1 << "ACDB............" << "2 3";
        QTest::newRow("move apart rows down") << "ABCDE..........." << "move"   << QList<int>{1, 3} << 1  << "BADCE..........." << "2 4";
        QTest::newRow("move up at the top")   << "ABCD............" << "move"   << QList<int>{1, 3} << -1 << "ABCD............" << "none";
        QTest::newRow("move down at 16")      << "ABCDEFGHIJKLMNOP" << "move"   << QList<int>{16}   << 1  << "ABCDEFGHIJKLMNOP" << "none";
        QTest::newRow("move the last down")   << "ABCDEFGHIJKLMNO." << "move"   << QList<int>{14, 15} << 1 << "ABCDEFGHIJKLM.NO" << "15 16";
        QTest::newRow("sort all")             << "D.B#CA.........." << "sort"   << QList<int>{}     << 0  << "ABCD#..........." << "";
        QTest::newRow("sort one is sort all") << "DCBA............" << "sort"   << QList<int>{2}    << 0  << "ABCD............" << "";
        QTest::newRow("sort the selected")    << "DCBA............" << "sort"   << QList<int>{1, 2, 4} << 0 << "ACBD............" << "";
        QTest::newRow("sort empties last")    << ".C.A............" << "sort"   << QList<int>{1, 2, 3} << 0 << "C..A............" << "";
        QTest::newRow("drop further down")    << "ABCD............" << "moveTo" << QList<int>{1, 2} << 6  << "..CD.AB........." << "6 7";
        QTest::newRow("drop onto itself")     << "ABCD............" << "moveTo" << QList<int>{2, 3} << 3  << "A.BC............" << "3 4";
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
        QString answered;
        if (operation == "clear")
            ChannelList::clear(state, rows);
        else if (operation == "insert")
            answered = ChannelList::insertEmpty(state, argument) ? "taken" : "refused";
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

    // Slots placed from a row on: those past channel 16 are left out and counted out.
    void placeStopsAtSixteen()
    {
        EditorState state = tableOf("ABCD............");
        const QList<ChannelList::Entry> taken = ChannelList::entriesOf(state, {1, 2, 3});
        QCOMPARE(ChannelList::place(state, 15, taken), 2);
        QCOMPARE(pictureOf(state), QString("ABCD..........AB"));
    }

    // A channel that moves keeps what its tone cells fall back on, and the channel's every field.
    void movedChannelKeepsEverything()
    {
        EditorState state = richChannels(5);
        state.toneFallback(4, EditorState::RxTone) = tone(u"88.5");
        const ChannelList::Entry fourth = ChannelList::entryAt(state, 4);
        ChannelList::move(state, {4}, -1);
        QCOMPARE(ChannelList::entryAt(state, 3), fourth);
        ChannelList::clear(state, {16});
        QVERIFY(ChannelList::insertEmpty(state, 1));
        QCOMPARE(ChannelList::entryAt(state, 4), fourth);
        QCOMPARE(ChannelList::entryAt(state, 1), ChannelList::Entry {});
    }
};

QTEST_GUILESS_MAIN(TestChannelList)
#include "tst_channellist.moc"
