/*
 * Checks the text helpers behind frequencies and messages: snapping a 10 Hz count to the channel
 * steps, the remainder of a value after whole steps, and the escaped, length-limited excerpt that
 * messages quote. The remainder is held against a slow step-counting model over ordinary values
 * and bounded for very large ones; uncut excerpts are also tied to escapedText.
 */
#include "image/textconversions.h"

#include <QTest>

class TestTextConversions : public QObject
{
    Q_OBJECT

private slots:
    void snapUnitsToStep_data()
    {
        QTest::addColumn<qint64>("units"); // 10 Hz
        QTest::addColumn<qint64>("snapped");
        // Steps are 500 units for 5 kHz and 625 for 6.25 kHz; values already on either raster come
        // back unchanged.
        QTest::newRow("5 kHz raster is kept") << qint64(43612500) << qint64(43612500);
        QTest::newRow("6.25 kHz raster is kept") << qint64(43600625) << qint64(43600625);
        // The rows expect the value minus the smaller of its two remainders: 43612345 leaves 345
        // over 500 and 470 over 625, so 345 comes off, giving 43612000; rounding is always down.
        QTest::newRow("5 kHz is nearer below") << qint64(43612345) << qint64(43612000);
        QTest::newRow("6.25 kHz is nearer below") << qint64(43600700) << qint64(43600625);
        QTest::newRow("equal remainders") << qint64(14500310) << qint64(14500000);
        QTest::newRow("both 100") << qint64(43812600) << qint64(43812500);
        QTest::newRow("10 kHz") << qint64(43801000) << qint64(43801000);
    }
    void snapUnitsToStep()
    {
        QFETCH(qint64, units);
        QFETCH(qint64, snapped);
        QCOMPARE(::snapUnitsToStep(units), snapped);
    }

    void remainderOf_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("remainder");
        QTest::newRow("whole quotient") << 0.005 << 436.125 << 0.0;
        QTest::newRow("value below step") << 0.005 << 0.003 << 0.003;
        QTest::newRow("6.25 kHz whole") << 0.00625 << 436.00625 << 0.0;
        // A step of 0, a value below the step and a negative value all come back as the value
        // itself.
        QTest::newRow("no step") << 0.0 << 5.0 << 5.0;
        QTest::newRow("negative value") << 0.005 << -3.0 << -3.0;
    }
    void remainderOf()
    {
        QFETCH(double, step);
        QFETCH(double, value);
        QFETCH(double, remainder);
        QCOMPARE(::remainderOf(step, value), remainder);
    }

    // The remainder is what counting the step off one at a time gives, for every frequency
    // the test-frequency dialog meets, without taking value / step turns to get there.
    void remainderOfMatchesCountingForOrdinaryValues()
    {
        const auto byCounting = [](double step, double value) {
            if (value < step)
                return value;
            // A quotient printed to 15 significant digits with no point counts as whole, so tiny
            // floating-point error in value / step still yields 0.
            if (!QString::number(value / step, 'g', 15).contains(QLatin1Char('.')))
                return 0.0;
            double e = value;
            for (int k = 1;; ++k) {
                // Each try subtracts k steps from the original value rather than from e, so error
                // does not build up.
                e = value - k * step;
                if (e < step)
                    return e;
            }
        };
        for (double step : {0.005, 0.00625}) {
            // 997 units per turn spreads the values over 100 to 120 MHz.
            for (int units = 0; units < 2'000'000; units += 997) { // 10 Hz units up to 20 MHz
                const double value = 100.0 + units / 100000.0;
                QCOMPARE(::remainderOf(step, value), byCounting(step, value));
            }
        }
    }

    // A typed value far beyond any band still gives an answer below one step, at once.
    void remainderOfHugeValue()
    {
        for (double value : {1.234567890123e300, 9.87654321e15 + 0.3, 4.0e13 + 0.001}) {
            const double r = ::remainderOf(0.005, value);
            QVERIFY2(r >= 0 && r < 0.005, qPrintable(QString::number(r)));
        }
    }

    // A refused value as messages quote it: on one line, escaped as diff and dump write texts,
    // and at most 40 characters, an escape or a character never cut in two.
    void excerptOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("escapes");
        QTest::addColumn<QString>("excerpt");
        // ControlsAndQuotes also escapes quotes and backslashes; Controls leaves them, as the JSON
        // row shows.
        const int quotes = int(Escapes::ControlsAndQuotes);
        QTest::newRow("short, as it is") << "436.125 MHz" << quotes << "436.125 MHz";
        QTest::newRow("control characters") << QString("a") + QChar(0) + "b\nc" + QChar(0x7F) + QChar(0x85)
                + QChar(0xA0) << quotes << QString(R"(a\x00b\x0Ac\x7F\x85)") + QChar(0xA0);
        QTest::newRow("quotes and backslashes") << R"(say "C:\")" << quotes << R"(say \"C:\\\")";
        QTest::newRow("quotes of a JSON text kept") << R"(["a",1])" << int(Escapes::Controls) << R"(["a",1])";
        QTest::newRow("40 characters, whole") << QString(40, 'A') << quotes << QString(40, 'A');
        // A cut text keeps 39 characters and adds an ellipsis, 40 in all.
        QTest::newRow("41 characters, cut") << QString(41, 'A') << quotes << QString(39, 'A') + "…";
        QTest::newRow("900,000 characters") << QString(900000, 'A') << quotes << QString(39, 'A') + "…";
        // The four-character \x00 would run past 39, so it is dropped whole with the rest.
        QTest::newRow("an escape at the cut goes whole")
            << QString(37, 'A') + QChar(0) + "tail" << quotes << QString(37, 'A') + "…";
        QTest::newRow("a character beyond 16 bits at the cut goes whole")
            << QString(38, 'A') + QString::fromUtf16(u"\U0001F4FB") + "tail" << quotes << QString(38, 'A') + "…";
    }
    void excerptOf()
    {
        QFETCH(QString, text);
        QFETCH(int, escapes);
        QFETCH(QString, excerpt);
        QCOMPARE(::excerptOf(text, Escapes(escapes)), excerpt);
        QVERIFY(excerpt.size() <= ExcerptLength);
        if (!excerpt.endsWith(u'…'))
            QCOMPARE(escapedText(text, Escapes(escapes)), excerpt); // uncut: the whole text escaped
    }
};

QTEST_APPLESS_MAIN(TestTextConversions)
#include "tst_textconversions.moc"
