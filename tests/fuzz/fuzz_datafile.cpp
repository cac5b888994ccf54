// Data files from outside: any bytes through the file reader, the decoder from two editor states
// and the encoder. (The command-line tool's dump of them has a target of its own, fuzz_dump.)

#include "fuzzcheck.h"

#include "common/richstates.h"

#include "image/codec.h"
#include "image/layout.h"
#include "storage/datafile.h"

#include <array>

namespace {

// The two states decoding starts from: the start values and the rich state, made once.
const std::array<EditorState, 2> &startStates()
{
    static const std::array<EditorState, 2> states {EditorState(), everySettingChanged()};
    return states;
}

QString hexOf(const RadioImage &image)
{
    return QString::fromLatin1(image.bytes().toHex(' '));
}

// Every byte of an encoded image that no setting chooses holds its constant or fill value.
void checkLayout(const RadioImage &image)
{
    FUZZ_CHECK(image.size() == RadioImage::EncodedSize, QString::number(image.size()));
    for (int channel = 0; channel < ChannelCount; ++channel) {
        const int record = Layout::ChannelRecordSize * channel;
        const quint8 lock = image.byte(record + 12), powerAndWidth = image.byte(record + 13);
        FUZZ_CHECK(lock == 0xF0 || lock == 0xF8, hexOf(image));
        FUZZ_CHECK((powerAndWidth & 0xCF) == 0xC0, hexOf(image));
        FUZZ_CHECK(image.byte(record + 14) == 0xFC && image.byte(record + 15) == 0xFF, hexOf(image));
    }
    struct Constant
    {
        int offset;
        QByteArray bytes;
    };
    static const Constant constants[] = {{264, QByteArray(5, '\xFF')},
                                         {271, "\xFF"},
                                         {282, QByteArray(5, '\xFF')},
                                         {291, QByteArray(1, '\0')},
                                         {301, "\xFF"},
                                         {303, "\xFF"},
                                         {345, QByteArray(21, '\xFF')},
                                         {368, QByteArray(3, '\xFF')},
                                         {372, QByteArray(4, '\xFF')},
                                         {377, QByteArray(47, '\xFF')},
                                         {424, "QVF54"},
                                         {430, "\xF8\xFF"},
                                         {432, QByteArray(64, '\xFF')},
                                         {816, "QVCR540"},
                                         {823, QByteArray(5, '\xFF')},
                                         {829, QByteArray(3, '\xFF')},
                                         {832, "60905626"},
                                         {840, QByteArray(8, '\x88')}};
    const QByteArrayView bytesOfImage(image.bytes());
    for (const auto &[offset, bytes] : constants)
        FUZZ_CHECK(bytesOfImage.sliced(offset, bytes.size()) == bytes,
                   QStringLiteral("at %1: %2").arg(offset).arg(hexOf(image)));
    const quint8 duplicate = image.byte(Layout::Duplicate);
    FUZZ_CHECK(duplicate == 0xFE || duplicate == 0xFF, hexOf(image));
    FUZZ_CHECK(Layout::bandOfCode(image.byte(Layout::BandCode)).has_value(), hexOf(image));
    FUZZ_CHECK(image.byte(Layout::BandCodeCopy) == image.byte(Layout::BandCode), hexOf(image));
}

// The image decoded from each start state, in their order.
std::array<EditorState, 2> decodings(const RadioImage &image)
{
    std::array<EditorState, 2> states = startStates();
    for (EditorState &state : states)
        decodeImage(image, state);
    return states;
}

void checkReencoded(const RadioImage &encoded, const EditorState &state)
{
    const RadioImage reencoded = encodeImage(state);
    FUZZ_CHECK(reencoded == encoded, hexOf(encoded) + QStringLiteral("\nbecomes\n") + hexOf(reencoded));
}

// An encoded image has its layout, and decoding it then encoding gives it back, from either
// start state. Where the two decodings agree, one encoding stands for both.
void checkEncoded(const RadioImage &encoded)
{
    checkLayout(encoded);
    const auto [fromStart, fromRich] = decodings(encoded);
    checkReencoded(encoded, fromStart);
    if (fromRich != fromStart)
        checkReencoded(encoded, fromRich);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<RadioImage> image = DataFile::imageOfContents(contents);
    const bool dataFile = contents.size() >= DataFile::MinimumSize && contents.startsWith(DataFile::Signature);
    FUZZ_CHECK(image.has_value() == dataFile, QString::number(size));
    if (!image)
        return 0;
    FUZZ_CHECK(image->size() >= RadioImage::DecodedSize
                   && image->size() <= DataFile::FileSize + 2 - DataFile::SignatureSize,
               QString::number(image->size()));

    // Decoded from each start state and encoded again. Where every byte is in its range the two
    // states are one, and so are their images: the second image is checked only when it differs
    // (the checks depend on the image alone).
    const auto [fromStart, fromRich] = decodings(*image);
    const RadioImage encoded = encodeImage(fromStart);
    checkEncoded(encoded);
    if (fromRich != fromStart) {
        const RadioImage encodedFromRich = encodeImage(fromRich);
        if (encodedFromRich != encoded)
            checkEncoded(encodedFromRich);
    }
    return 0;
}
