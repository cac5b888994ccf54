// Where a window that has grown goes so that its frame stays on the screen.

#include "widgets/onscreen.h"

#include <QTest>

class TestOnScreen : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a window frame, the screen's available rectangle and the top-left corner
    // positionOnScreen must return. A corner is moved only on the axis where the frame leaves the
    // available rectangle.
    void positionOnScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("position");
        // Coordinates are (x, y, width, height), so this screen's right edge is x 1023 and its
        // bottom edge is y 767.
        const QRect screen(0, 0, 1024, 768);
        // A panel above, and a second screen to the right of the first.
        const QRect belowPanel(0, 32, 1024, 736), second(1024, 0, 1280, 1024);
        QTest::newRow("within, left alone") << QRect(100, 50, 648, 382) << screen << QPoint(100, 50);
        QTest::newRow("touching the bottom right corner") << QRect(376, 386, 648, 382) << screen << QPoint(376, 386);
        // Example: 300 + 980 = 1280, which is past 1024, so x becomes 1024 - 980 = 44 while y
        // stays at 100.
        QTest::newRow("widened past the right edge") << QRect(300, 100, 980, 382) << screen << QPoint(44, 100);
        // Example: 376 + 648 = 1024 fills the width exactly, so a frame starting at x 377 overruns
        // it by one pixel.
        QTest::newRow("one pixel past the right edge") << QRect(377, 100, 648, 382) << screen << QPoint(376, 100);
        // Both axes move: x = 1024 - 980 = 44 and y = 768 - 420 = 348.
        QTest::newRow("past the right and bottom edges") << QRect(300, 500, 980, 420) << screen << QPoint(44, 348);
        // The frame is wider than the whole available width, so its left edge is pinned to the
        // available left edge, 0.
        QTest::newRow("wider than the screen") << QRect(300, 100, 1100, 382) << screen << QPoint(0, 100);
        QTest::newRow("taller than the screen") << QRect(100, 300, 648, 800) << screen << QPoint(100, 0);
        QTest::newRow("larger than the screen both ways") << QRect(-50, -20, 1100, 800) << screen << QPoint(0, 0);
        QTest::newRow("under the panel") << QRect(100, 0, 648, 382) << belowPanel << QPoint(100, 32);
        // Only 736 pixels are available below the panel, so the top goes to the panel's bottom,
        // 32, not to 0.
        QTest::newRow("taller than the space below the panel")
            << QRect(100, 300, 648, 750) << belowPanel << QPoint(100, 32);
        QTest::newRow("past the left edge") << QRect(-80, 100, 648, 382) << screen << QPoint(0, 100);
        // The available rectangle starts at x 1024, so x = 1024 + 1280 - 980 = 1324.
        QTest::newRow("on the second screen, past its right edge")
            << QRect(1900, 100, 980, 382) << second << QPoint(1324, 100);
        QTest::newRow("on the second screen, wider than it")
            << QRect(1500, 100, 1400, 382) << second << QPoint(1024, 100);
    }
    void positionOnScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, position);
        QCOMPARE(::positionOnScreen(frame, available), position);
    }
};

QTEST_GUILESS_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
