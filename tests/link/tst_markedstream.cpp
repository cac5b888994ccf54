/*
 * Checks that MarkedStream::decode turns raw reads into pieces that are split where a break is
 * marked. The rows give the rules: a doubled FF is one data FF; FF 00 00 ends a piece, and the
 * next piece starts with a 00; FF 00 before another byte drops the mark. A lone FF stays as it is.
 * The stream keeps its state between calls, so a mark split over two reads still decodes.
 */
#include "link/markedstream.h"

#include <QtTest>

using Pieces = QList<QByteArray>;

class TestMarkedStream : public QObject
{
    Q_OBJECT

private slots:
    void decode_data();
    void decode();
};

void TestMarkedStream::decode_data()
{
    // clang-format off
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<Pieces>("pieces"); // all reads' pieces, joined where no break falls

    const QByteArray ff(1, char(0xFF));
    const QByteArray nul(1, '\0');
    QTest::newRow("plain") << QList<QByteArray> {"\x06"} << Pieces {"\x06"};
    QTest::newRow("data FF") << QList<QByteArray> {"W" + ff + ff + "A"} << Pieces {"W" + ff + "A"};
    QTest::newRow("break") << QList<QByteArray> {"A" + ff + nul + nul + "QV"}
                           << Pieces {"A", nul + "QV"};
    QTest::newRow("framing error") << QList<QByteArray> {ff + nul + "x" + "y"} << Pieces {"xy"};
    QTest::newRow("FF split between reads")
        << QList<QByteArray> {"A" + ff, ff + "B"} << Pieces {"AFFB"};
    QTest::newRow("break split between reads")
        << QList<QByteArray> {"A" + ff + nul, nul + "B"} << Pieces {"A", nul + "B"};
    QTest::newRow("lone mark") << QList<QByteArray> {ff + "B"} << Pieces {ff + "B"};
    // clang-format on
}

void TestMarkedStream::decode()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(Pieces, pieces);
    MarkedStream stream;
    // Starts with one empty piece. Each read's first piece continues the last one, because no
    // break falls between reads. Its other pieces are appended after it.
    Pieces decoded {QByteArray()};
    for (const QByteArray &read : reads) {
        const Pieces got = stream.decode(read);
        decoded.last().append(got.first());
        decoded.append(got.mid(1));
    }
    // Rows write "FF" as text inside longer literals, for example "AFFB", which becomes A, 0xFF, B
    // before the comparison.
    for (QByteArray &piece : pieces)
        piece.replace("FF", QByteArray(1, char(0xFF)));
    QCOMPARE(decoded, pieces);
}

QTEST_GUILESS_MAIN(TestMarkedStream)
#include "tst_markedstream.moc"
