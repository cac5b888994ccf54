// The images the tool saves and writes, and the comparison behind `verify`.

#include "cliimages.h"
#include "image/codec.h"
#include "image/layout.h"
#include "imagecomparison.h"

#include <QtTest>

using ImageComparison::AddressRange;
// Lets AddressRange and QList<AddressRange> serve as QTest column types.
Q_DECLARE_METATYPE(ImageComparison::AddressRange)

namespace {

// Byte i is (i * 13 + seed) & 0xFF; with seed 5 the bytes start 5, 18, 31. A different seed makes
// the tail differ from the written part.
QByteArray pattern(int size, int seed)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 13 + seed) & 0xFF));
    return bytes;
}

// A copy of bytes with each listed radio address changed.
RadioImage changed(const QByteArray &bytes, const QList<int> &addresses)
{
    // An address minus FirstAddress gives the index in the image; inverting the byte always
    // changes it.
    QByteArray copy = bytes;
    for (int address : addresses)
        copy[address - RadioImage::FirstAddress] = char(~copy.at(address - RadioImage::FirstAddress));
    return RadioImage(copy);
}

} // namespace

// Checks which changed addresses ImageComparison::differences reports, how ranges are printed and
// counted, and how CliImages::savedAfterRead sets the band code.
class TestCliImages : public QObject
{
    Q_OBJECT

private slots:
    void differencesAtTheWrittenAddresses_data();
    void differencesAtTheWrittenAddresses();
    void rangeTexts();
    void savedAfterReadTakesTheRadiosBand_data();
    void savedAfterReadTakesTheRadiosBand();
};

void TestCliImages::differencesAtTheWrittenAddresses_data()
{
    // clang-format off
    QTest::addColumn<QList<int>>("changedAddresses");
    QTest::addColumn<bool>("calibration");
    // Ranges are inclusive: {first, last}.
    QTest::addColumn<QList<AddressRange>>("expected");

    using R = QList<AddressRange>;
    QTest::newRow("none") << QList<int> {} << false << R {};
    QTest::newRow("first and last written bytes")
        << QList<int> {0x0010, 0x035F} << false << R {{0x0010, 0x0010}, {0x035F, 0x035F}};
    // Neighbouring changed bytes are joined into one range, here 0x001F to 0x0021, while 0x0030
    // stays on its own.
    QTest::newRow("neighbours merge across a block edge")
        << QList<int> {0x001F, 0x0020, 0x0021, 0x0030} << false << R {{0x001F, 0x0021}, {0x0030, 0x0030}};
    QTest::newRow("gaps and the read-only tail are never written")
        << QList<int> {0x0190, 0x01B7, 0x01C8, 0x01FF, 0x0360, 0x040F} << false << R {};
    QTest::newRow("calibration block without --calibration") << QList<int> {0x0180, 0x018F} << false << R {};
    QTest::newRow("calibration block with --calibration")
        << QList<int> {0x0180, 0x018F} << true << R {{0x0180, 0x0180}, {0x018F, 0x018F}};
    QTest::newRow("band code and the block after the gap")
        << QList<int> {0x01BD, 0x01C7, 0x0200} << false << R {{0x01BD, 0x01BD}, {0x01C7, 0x01C7}, {0x0200, 0x0200}};
    // With --calibration, 0x017F and 0x0180 are adjacent and compared, so they join into one
    // range.
    QTest::newRow("ranges run on with calibration")
        << QList<int> {0x017F, 0x0180} << true << R {{0x017F, 0x0180}};
    // clang-format on
}

void TestCliImages::differencesAtTheWrittenAddresses()
{
    QFETCH(QList<int>, changedAddresses);
    QFETCH(bool, calibration);
    QFETCH(QList<AddressRange>, expected);
    // written holds EncodedSize bytes; radio appends a tail with another seed, up to ReadSize, as
    // a read returns more than was written.
    const QByteArray written = pattern(RadioImage::EncodedSize, 5);
    const QByteArray radio = written + pattern(RadioImage::ReadSize - RadioImage::EncodedSize, 9);
    // The radio's image, with the given bytes inverted, is compared against the written image;
    // only differences at compared addresses are listed.
    QCOMPARE(ImageComparison::differences(changed(radio, changedAddresses), RadioImage(written), calibration),
             expected);
}

void TestCliImages::rangeTexts()
{
    // A one-address range prints once; a longer one prints first-last, each as 0x and four
    // upper-case hex digits.
    QCOMPARE(ImageComparison::rangeText({0x01BD, 0x01BD}), QString("0x01BD"));
    QCOMPARE(ImageComparison::rangeText({0x0010, 0x0013}), QString("0x0010-0x0013"));
    // The counts are inclusive: 0x0010 to 0x0013 is 4 bytes, plus 1 for 0x01BD, giving 5.
    QCOMPARE(ImageComparison::byteCount({{0x0010, 0x0013}, {0x01BD, 0x01BD}}), 5);
}

// The window sets the band selector to the radio's band after a read; a code that names no
// band leaves the band the image holds.
void TestCliImages::savedAfterReadTakesTheRadiosBand_data()
{
    QTest::addColumn<quint8>("imageCode");
    QTest::addColumn<int>("radioBand");
    QTest::addColumn<quint8>("savedCode");
    // A radio band of 5 replaces the image's code with BandCodes[5].
    QTest::newRow("radio's band wins") << quint8(0x33) << 5 << Layout::BandCodes[5];
    // A radio band of -1 names no band, so the image's own code is kept.
    QTest::newRow("radio names no band") << quint8(0x43) << -1 << quint8(0x43);
    // When neither the radio nor the image's code names a band, BandCodes[0] is saved.
    QTest::newRow("neither names a band") << quint8(0x99) << -1 << Layout::BandCodes[0];
}

void TestCliImages::savedAfterReadTakesTheRadiosBand()
{
    QFETCH(quint8, imageCode);
    QFETCH(int, radioBand);
    QFETCH(quint8, savedCode);
    EditorState state;
    // One channel is set so that the encoded image holds something besides defaults.
    state.channel(1) = Channel::on(Frequency::ofText(u"436.12500").value());
    // 176 bytes of 0xFF follow the encoded image, so the input is longer than what is saved.
    QByteArray read = encodeImage(state).bytes() + QByteArray(176, '\xFF');
    read[Layout::BandCode] = char(imageCode);
    const RadioImage saved = CliImages::savedAfterRead(RadioImage(read), radioBand);
    // The saved image is cut back to EncodedSize.
    QCOMPARE(saved.size(), RadioImage::EncodedSize);
    QCOMPARE(saved.byte(Layout::BandCode), savedCode);
    // Both the band code and its copy must hold the chosen code.
    QCOMPARE(saved.byte(Layout::BandCodeCopy), savedCode);
    // The first 16 bytes pass through unchanged.
    QCOMPARE(saved.bytes().left(16), read.left(16));
}

QTEST_GUILESS_MAIN(TestCliImages)
#include "tst_cliimages.moc"
