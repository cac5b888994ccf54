// The rules behind the feature dialogs: test-frequency rasters, the debug mode's timing, and
// what the optional-function, key and embedded-text boxes accept.

#include "rules/debugmode.h"
#include "rules/settingsrules.h"
#include "rules/testfrequencyrules.h"

#include <QTest>

using Row = TestFrequencyRules::Row;

class TestDialogRules : public QObject
{
    Q_OBJECT

private slots:
    void testFrequencies_data()
    {
        // clang-format off
        QTest::addColumn<int>("column"); // 1 receive, 2 transmit
        QTest::addColumn<QString>("rx"); // the row before the edit
        QTest::addColumn<QString>("tx");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after"); // rx, tx; empty list: refused
        // 436123 kHz is 3 kHz above 436.120 and 4.25 kHz above the 6.25 kHz step 436.11875, so the
        // 5 kHz step wins. An RX edit also sets TX to the same value.
        QTest::newRow("5 kHz nearer") << 1 << "" << "" << "436.123" << QStringList {"436.12000", "436.12000"};
        QTest::newRow("on 5 kHz") << 1 << "" << "" << "436.13" << QStringList {"436.13000", "436.13000"};
        QTest::newRow("on 6.25 kHz") << 1 << "" << "" << "436.125" << QStringList {"436.12500", "436.12500"};
        // A new RX value replaces whatever TX held.
        QTest::newRow("replaces TX") << 1 << "430.00000" << "431.00000" << "436.125" << QStringList {"436.12500", "436.12500"};
        // Text that is not a number is stored as 0.00000 rather than refused. No band applies
        // here, so 99.5 is kept.
        QTest::newRow("not a number") << 1 << "" << "" << "abc" << QStringList {"0.00000", "0.00000"};
        QTest::newRow("two digits") << 1 << "" << "" << "99.5" << QStringList {"99.50000", "99.50000"};
        // Only the leading number is read, so the trailing unit is dropped and 145.0271 lands on
        // 145.025.
        QTest::newRow("leading number") << 1 << "" << "" << "145.0271MHz" << QStringList {"145.02500", "145.02500"};
        QTest::newRow("emptied RX empties TX") << 1 << "436.12500" << "438.00000" << "" << QStringList {"", ""};
        // A refused edit gives nullopt. 1234 is too large, and so is 999.9999999999999, because it
        // rounds up to 1000 before the size check.
        QTest::newRow("RX too large") << 1 << "436.12500" << "436.12500" << "1234" << QStringList {};
        QTest::newRow("RX whole just below 1000") << 1 << "" << "" << "999.9999999999999" << QStringList {};
        // The same typed 438.13 becomes 438.12500 when RX is 436.12500 but stays 438.13000 when RX
        // is 436.13000, so the TX raster depends on RX.
        QTest::newRow("TX on RX's 6.25 kHz") << 2 << "436.12500" << "436.12500" << "438.13" << QStringList {"436.12500", "438.12500"};
        QTest::newRow("TX on RX's 5 kHz") << 2 << "436.13000" << "436.13000" << "438.13" << QStringList {"436.13000", "438.13000"};
        // An emptied TX copies RX, while an emptied RX empties both.
        QTest::newRow("emptied TX takes RX") << 2 << "436.13000" << "438.00000" << "" << QStringList {"436.13000", "436.13000"};
        QTest::newRow("TX too large") << 2 << "436.13000" << "436.13000" << "1000" << QStringList {};
        // clang-format on
    }
    void testFrequencies()
    {
        QFETCH(int, column);
        QFETCH(QString, rx);
        QFETCH(QString, tx);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        const Row row {rx, tx};
        const auto result = column == 1 ? TestFrequencyRules::afterReceiveEdit(row, typed)
                                        : TestFrequencyRules::afterTransmitEdit(row, typed);
        QCOMPARE(result.has_value(), !after.isEmpty());
        if (result)
            QCOMPARE((QStringList {result->rx, result->tx}), after);
        // TX can be edited only while RX holds a frequency.
        QCOMPARE(TestFrequencyRules::transmitEditable(row), !rx.isEmpty());
    }

    // Clicks on the designated captions (caption, time of day in seconds) and whether each
    // unlocks.
    void unlockGesture_data()
    {
        // clang-format off
        QTest::addColumn<QList<int>>("captions");
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QList<bool>>("unlocks");
        QTest::newRow("three within 5 s, any order")
            << QList<int> {3, 1, 2} << QList<double> {100.2, 102, 104.9} << QList<bool> {false, false, true};
        QTest::newRow("two only") << QList<int> {1, 2, 2} << QList<double> {100, 101, 102} << QList<bool> {false, false, false};
        // The 3 at 106 is 6 s after the 1 at 100, so nothing unlocks then. The unlock comes from
        // 3, 1 and 2 at 106, 107 and 108.
        QTest::newRow("third after 6 s restarts")
            << QList<int> {1, 2, 3, 1, 2} << QList<double> {100, 101, 106, 107, 108}
            << QList<bool> {false, false, false, false, true};
        // Times are seconds of the day and wrap at 86400, so 86397 to 1 is a 4 s span.
        QTest::newRow("across midnight")
            << QList<int> {1, 2, 3} << QList<double> {86397, 86399.5, 1} << QList<bool> {false, false, true};
        // After an unlock, clicks on two captions unlock again even 98 s later, until reset() is
        // called.
        QTest::newRow("completed: two clicks unlock again")
            << QList<int> {1, 2, 3, 1, 2} << QList<double> {100, 101, 102, 200, 201}
            << QList<bool> {false, false, true, false, true};
        // clang-format on
    }
    void unlockGesture()
    {
        QFETCH(QList<int>, captions);
        QFETCH(QList<double>, times);
        QFETCH(QList<bool>, unlocks);
        DebugUnlockGesture gesture;
        QList<bool> actual;
        for (qsizetype i = 0; i < captions.size(); ++i)
            actual << gesture.click(captions[i], times[i]);
        QCOMPARE(actual, unlocks);
        gesture.reset(); // the relock: the full gesture is needed again
        QVERIFY(!gesture.click(1, 300) && !gesture.click(2, 301));
    }

    void relock_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        QTest::addColumn<bool>("relocks");
        for (double start : {100.0, 100.4, 100.6})
            QTest::addRow("0.5 s apart from %.1f", start) << start << start + 0.5 << true;
        for (double start : {100.0, 100.4, 100.6})
            QTest::addRow("1.5 s apart from %.1f", start) << start << start + 1.5 << false;
        // 86399.7 to 0.1 wraps to a 0.4 s gap.
        QTest::newRow("across midnight") << 86399.7 << 0.1 << true;
    }
    void relock()
    {
        QFETCH(double, first);
        QFETCH(double, second);
        QFETCH(bool, relocks);
        DebugRelock relock;
        // The first click alone never relocks.
        QVERIFY(!relock.click(first));
        QCOMPARE(relock.click(second), relocks);
    }

    void delayTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Empty text and digit strings up to 300 pass, including leading zeros within three
        // digits.
        for (const char *text : {"", "0", "7", "120", "300", "007"})
            QTest::newRow(text) << QString(text) << true;
        // 300 written with four digits is refused, as are signs, blanks, fractions and 301.
        for (const char *text : {"301", "1000", "-1", "12a", "1.5", " 1", "0300"})
            QTest::newRow(text) << QString(text) << false;
    }
    void delayTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(SettingsRules::delayTextAccepted(text), accepted);
    }

    void lists()
    {
        const QStringList revert = SettingsRules::revertTimeItems("空");
        // The caller's blank item comes first, then 0.50 S to 5.00 S in 0.05 S steps: 91 durations
        // plus the blank makes 92.
        QCOMPARE(revert.size(), 92);
        QCOMPARE(revert.mid(0, 3), (QStringList {"空", "0.50 S", "0.55 S"}));
        QCOMPARE(revert[91], QString("5.00 S"));
        // listPositionOf returns the value when it lies from 0 to count minus one, and -1
        // otherwise.
        QCOMPARE(SettingsRules::listPositionOf(91, 92), 91);
        QCOMPARE(SettingsRules::listPositionOf(0, 3), 0);
        QCOMPARE(SettingsRules::listPositionOf(3, 3), -1);
        QCOMPARE(SettingsRules::listPositionOf(-1, 3), -1);
        QCOMPARE(SettingsRules::keyFunctionShown(11), 11);
        // 12 and -1 are both shown as function 1.
        QCOMPARE(SettingsRules::keyFunctionShown(12), 1);
        QCOMPARE(SettingsRules::keyFunctionShown(-1), 1);
    }

    void dtmfCodes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken"); // "-": refused
        QTest::newRow("digits and signs") << "0123456789*#" << "0123456789*#";
        // Letters A to D are accepted in either case and stored upper-case.
        QTest::newRow("letters up") << "abcdABCD" << "ABCDABCD";
        QTest::newRow("empty") << "" << "";
        // A text with any other character is refused whole, not filtered.
        for (const char *refused : {"e", "E", "1 2", "x", "+", "１"})
            QTest::newRow(refused) << QString::fromUtf8(refused) << "-";
        // clang-format on
    }
    void dtmfCodes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QCOMPARE(SettingsRules::typedDtmfCode(typed).value_or("-"), taken);
    }

    // The first digit's delay: 100 to 1000 ms on its 50 ms steps have a list position; any other
    // duration none, so that an untouched list keeps it.
    void firstDigitDelay()
    {
        QCOMPARE(SettingsRules::firstDigitDelayPosition(100), 0);
        // The position is (ms − 100) / 50, so 250 ms gives 3 and 1000 ms gives 18, the last of 19
        // positions.
        QCOMPARE(SettingsRules::firstDigitDelayPosition(250), 3);
        QCOMPARE(SettingsRules::firstDigitDelayPosition(1000), 18);
        // 0 and 50 lie below the list, 1050 and 2550 lie above it, and 120 falls between steps.
        for (int other : {0, 50, 120, 1050, 2550})
            QCOMPARE(SettingsRules::firstDigitDelayPosition(other), -1);
        for (int position = 0; position <= 18; ++position)
            QCOMPARE(SettingsRules::firstDigitDelayPosition(SettingsRules::firstDigitDelayOf(position)), position);
        // Trailing 0xFF characters are left out of the shown code.
        QCOMPARE(SettingsRules::pttCodeShown(QString("12") + QString(8, QChar(0xFF))), QString("12"));
    }

    void embeddedCharacters()
    {
        QVERIFY(SettingsRules::embeddedCharacterStorable(u'A'));
        QVERIFY(SettingsRules::embeddedCharacterStorable(u'é'));
        QVERIFY(!SettingsRules::embeddedCharacterStorable(u'张'));       // no single-byte code
        QVERIFY(!SettingsRules::embeddedCharacterStorable(QChar(0xFF))); // the field's filler
        QVERIFY(!SettingsRules::embeddedCharacterStorable(u'\t'));
        // Characters that cannot be stored are dropped and the rest keep their order: both CJK
        // characters and ÿ go, while the spaces stay.
        QCOMPARE(SettingsRules::storableEmbeddedText(u"张三 Depot ÿ7"), QString(" Depot 7"));
        // A key is refused at 32 with a second argument of 0, and accepted at 31 or at 32 with a
        // non-zero second argument.
        QVERIFY(!SettingsRules::embeddedKeyAccepted(32, 0, u'x'));
        QVERIFY(SettingsRules::embeddedKeyAccepted(32, 3, u'x'));
        QVERIFY(SettingsRules::embeddedKeyAccepted(31, 0, u'x'));
    }
};

QTEST_APPLESS_MAIN(TestDialogRules)
#include "tst_dialogrules.moc"
