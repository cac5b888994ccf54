/*
 * Compares two programmings, each given as its editor state and its image, and lists what differs
 * between them. Named values come first: each channel, setting, option, text, power tuning and
 * test frequency that differs becomes a Difference holding its field, its index and both sides'
 * values. bitsOf then maps every listed value to the image bits that store it, and each byte that
 * still has differing bits outside those becomes a Byte entry. The last helpers build images that
 * mix two images block by block, over the blocks a write sends.
 */
#include "image/differences.h"

#include "image/layout.h"

#include <algorithm>

namespace Differences {

namespace {

// A value of a programming that is no channel's, and where it stands.
struct Named
{
    // The field is the kind of entry listed; of reads that field's value from one side's state.
    Field field;
    Value (*of)(const EditorState &);
};

// clang-format off
const Named Settings[] = {
    {Field::Band,        [](const EditorState &s) -> Value { return s.currentBand; }},
    {Field::VoicePrompt, [](const EditorState &s) -> Value { return s.voicePrompt; }},
    {Field::Timeout,     [](const EditorState &s) -> Value { return s.timeout; }},
    {Field::TimeoutWarn, [](const EditorState &s) -> Value { return s.timeoutWarn; }},
    {Field::Squelch,     [](const EditorState &s) -> Value { return s.squelch; }},
    {Field::BatterySave, [](const EditorState &s) -> Value { return s.batterySave; }},
    {Field::Beep,        [](const EditorState &s) -> Value { return s.beep; }},
};

// Entries are listed in this array's order, not in the order of the bytes that store them.
const Named Options[] = {
    {Field::Vox,               [](const EditorState &s) -> Value { return s.options.vox; }},
    {Field::VoxGain,           [](const EditorState &s) -> Value { return s.options.voxGain; }},
    {Field::VoxDelay,          [](const EditorState &s) -> Value { return s.options.voxDelay; }},
    {Field::VoxTone,           [](const EditorState &s) -> Value { return s.options.voxTone; }},
    {Field::VoxCancel,         [](const EditorState &s) -> Value { return s.options.voxCancel; }},
    {Field::VoxOffOnReceive,   [](const EditorState &s) -> Value { return s.options.voxOffOnReceive; }},
    {Field::PttId,             [](const EditorState &s) -> Value { return s.options.pttId; }},
    {Field::Duplicate,         [](const EditorState &s) -> Value { return s.options.duplicate; }},
    {Field::PriorityMode,      [](const EditorState &s) -> Value { return s.options.priorityMode; }},
    {Field::PriorityChannel,   [](const EditorState &s) -> Value { return s.options.priorityChannel; }},
    {Field::RevertTimeA,       [](const EditorState &s) -> Value { return s.options.revertTimeA; }},
    {Field::RevertTimeB,       [](const EditorState &s) -> Value { return s.options.revertTimeB; }},
    {Field::ReturnChannel,     [](const EditorState &s) -> Value { return s.options.returnChannel; }},
    {Field::ScanReceiveDelay,  [](const EditorState &s) -> Value { return s.options.scanReceiveDelay; }},
    {Field::ScanTransmitDelay, [](const EditorState &s) -> Value { return s.options.scanTransmitDelay; }},
    {Field::DtmfRate,          [](const EditorState &s) -> Value { return s.dtmf.rate; }},
    {Field::FirstDigitTime,    [](const EditorState &s) -> Value { return s.dtmf.firstDigitTime; }},
    {Field::FirstDigitDelay,   [](const EditorState &s) -> Value { return s.dtmf.firstDigitDelay; }},
    {Field::StarHashTone,      [](const EditorState &s) -> Value { return s.dtmf.starHashTone; }},
    {Field::DKey,              [](const EditorState &s) -> Value { return s.dtmf.dKey; }},
    {Field::SideTone,          [](const EditorState &s) -> Value { return s.dtmf.sideTone; }},
    {Field::GroupCallCode,     [](const EditorState &s) -> Value { return s.dtmf.groupCallCode; }},
    {Field::AutoResetTimer,    [](const EditorState &s) -> Value { return s.dtmf.autoResetTimer; }},
};

const Named PttCodes[] = {
    {Field::PttIdCode,    [](const EditorState &s) -> Value { return s.pttIdCodes.id; }},
    {Field::PttStartCode, [](const EditorState &s) -> Value { return s.pttIdCodes.start; }},
    {Field::PttEndCode,   [](const EditorState &s) -> Value { return s.pttIdCodes.end; }},
    {Field::KeyFunction1, [](const EditorState &s) -> Value { return s.keyFunction1; }},
    {Field::KeyFunction2, [](const EditorState &s) -> Value { return s.keyFunction2; }},
};

const Named PowerTuning[] = {
    {Field::PowerTuningHigh, [](const EditorState &s) -> Value { return s.powerTuning1; }},
    {Field::PowerTuningLow,  [](const EditorState &s) -> Value { return s.powerTuning2; }},
};
// clang-format on

class Listing
{
public:
    // Only references are kept, so both states must outlive the listing.
    Listing(const EditorState &a, const EditorState &b) : m_a(a), m_b(b) {}

    // Adds an entry only when the two values differ; equal values, whether both empty or both the
    // same number, list nothing.
    void add(Field field, int index, const Value &a, const Value &b)
    {
        if (a != b)
            m_list.append({field, index, a, b});
    }

    // Named values are not numbered and are listed with index 0.
    template <std::size_t N>
    void add(const Named (&values)[N])
    {
        for (const Named &value : values)
            add(value.field, 0, value.of(m_a), value.of(m_b));
    }

    void addChannels()
    {
        // Channels are numbered from 1, as the state's channel() takes them.
        for (int number = 1; number <= ChannelCount; ++number) {
            const auto &a = m_a.channel(number);
            const auto &b = m_b.channel(number);
            if (!a && !b)
                continue;
            // A channel on one side only is listed once, as added or removed, with its RX
            // frequency text on the side that has it and an empty value on the other; none of its
            // own fields is compared. For example, with no channel 3 in a and one on 145.00000 in
            // b, the entry is ChannelAdded, index 3, empty, "145.00000".
            if (!a || !b) {
                m_list.append({a ? Field::ChannelRemoved : Field::ChannelAdded, number,
                               a ? Value(a->rx.text()) : Value(), b ? Value(b->rx.text()) : Value()});
                continue;
            }
            // Frequencies and tones are compared by their texts, so two channels whose texts match
            // list nothing here.
            add(Field::RxFrequency, number, a->rx.text(), b->rx.text());
            add(Field::RxTone, number, a->rxTone.text(), b->rxTone.text());
            add(Field::TxFrequency, number, a->tx.text(), b->tx.text());
            add(Field::TxTone, number, a->txTone.text(), b->txTone.text());
            // The two-way choices are compared by their list positions.
            add(Field::Power, number, int(a->power), int(b->power));
            add(Field::BusyLock, number, int(a->busyLock), int(b->busyLock));
            add(Field::Bandwidth, number, int(a->bandwidth), int(b->bandwidth));
            add(Field::Scan, number, int(a->scan), int(b->scan));
        }
    }

    // Entries are numbered from 1; the count comes from a, so b must hold at least as many texts.
    void addTexts(Field field, const auto &a, const auto &b)
    {
        for (int i = 0; i < int(std::size(a)); ++i)
            add(field, i + 1, a[i], b[i]);
    }

    void addTestFrequencies()
    {
        // Rows are numbered from 1 and compared by the texts the state holds, not by decoded
        // frequencies.
        for (int row = 1; row <= ChannelCount; ++row) {
            add(Field::TestRxFrequency, row, m_a.testFrequencyTable[row - 1].rx, m_b.testFrequencyTable[row - 1].rx);
            add(Field::TestTxFrequency, row, m_a.testFrequencyTable[row - 1].tx, m_b.testFrequencyTable[row - 1].tx);
        }
    }

    // Returned by reference so that between() can append the Byte entries to the same list.
    QList<Difference> &list() { return m_list; }

private:
    const EditorState &m_a;
    const EditorState &m_b;
    QList<Difference> m_list;
};

// Bits of the image: those of mask in size bytes from offset.
struct Bits
{
    int offset;
    int size;
    quint8 mask = 0xFF;

    // Gives the mask for an offset inside the range, else 0. For offset 10, size 2 and mask 0x08,
    // in(11) is 0x08 and in(12) is 0.
    quint8 in(int at) const { return at >= offset && at < offset + size ? mask : quint8(0); }
};

// at counts from the field's offset as Layout::offsetOf gives it.
Bits segment(Layout::Field field, int at = 0, int size = 1, quint8 mask = 0xFF)
{
    return {Layout::offsetOf(field) + at, size, mask};
}

// Every segment holding a field, whole (some values stand in two places).
QList<Bits> wholeSegments(Layout::Field field)
{
    // Each segment found is taken with its full mask, so every bit in it counts as explained.
    QList<Bits> found;
    for (const Layout::Segment &s : Layout::Segments)
        if (s.field == field)
            found.append({s.offset, s.size});
    return found;
}

// The bits of channel number's record that store a field: offset in the record, size, mask.
Bits channelBits(int number, int at, int size, quint8 mask = 0xFF)
{
    // For example, channel 2 with at 13 gives the Channels offset plus one record size plus 13.
    return segment(Layout::Field::Channels, Layout::ChannelRecordSize * (number - 1) + at, size, mask);
}

Bits scanBit(int number)
{
    // Eight channels share a byte, low bit first: channel 10 gives byte 1 and mask 0x02, the same
    // bit the codec reads and writes.
    return segment(Layout::Field::ScanMembership, (number - 1) / 8, 1, quint8(1 << ((number - 1) % 8)));
}

// The index of a value in the order its group's bytes hold them.
template <class Group, std::size_t N>
int positionIn(int Group::*const (&order)[N], int Group::*member)
{
    for (int i = 0; i < int(N); ++i)
        if (order[i] == member)
            return i;
    // A member not found in the order yields position 0.
    return 0;
}

// The image bits that store a named value: what is listed as different explains them, and no
// other bit.
QList<Bits> bitsOf(Field field, int index)
{
    using L = Layout::Field;
    // Each test row holds its RX frequency in 4 bytes and then its TX frequency in 4 more.
    constexpr int TestPairSize = 8;
    switch (field) {
    // What a channel there on one side only holds: its values, not the record's filler bytes
    // and spare bits.
    case Field::ChannelAdded:
    case Field::ChannelRemoved:
        // Bytes 0 to 11 hold the frequencies and tones; bit 3 of byte 12 holds the busy lock, and
        // bits 5 and 4 of byte 13 hold power and bandwidth, the bits the codec sets. The other
        // bits of the record are left for Byte entries.
        return {channelBits(index, 0, 12), channelBits(index, 12, 1, 0x08), channelBits(index, 13, 1, 0x30),
                scanBit(index)};
    case Field::RxFrequency: return {channelBits(index, 0, 4)};
    case Field::TxFrequency: return {channelBits(index, 4, 4)};
    case Field::RxTone: return {channelBits(index, 8, 2)};
    case Field::TxTone: return {channelBits(index, 10, 2)};
    case Field::BusyLock: return {channelBits(index, 12, 1, 0x08)};
    case Field::Power: return {channelBits(index, 13, 1, 0x20)};
    case Field::Bandwidth: return {channelBits(index, 13, 1, 0x10)};
    case Field::Scan: return {scanBit(index)};
    case Field::Band: return {segment(L::BandCode)}; // the copy: bandCodeCopy()
    case Field::VoicePrompt: return {segment(L::VoicePrompt)};
    case Field::Timeout: return {segment(L::Timeout)};
    case Field::TimeoutWarn: return {segment(L::TimeoutWarn)};
    case Field::Squelch: return {segment(L::Squelch)};
    case Field::BatterySave: return {segment(L::BatterySave)};
    case Field::Beep: return {segment(L::Beep)};
    case Field::VoxCancel: return {segment(L::Vox, 0)};
    case Field::VoxOffOnReceive: return {segment(L::Vox, 1)};
    case Field::Vox: return {segment(L::Vox, 2)};
    case Field::VoxGain: return {segment(L::Vox, 3)};
    case Field::VoxDelay: return {segment(L::Vox, 4)};
    case Field::VoxTone: return {segment(L::Vox, 5)};
    case Field::PttId: return {segment(L::PttId)};
    // Only bit 0 counts, the one decoding reads; the codec writes FF or FE.
    case Field::Duplicate: return {segment(L::Duplicate, 0, 1, 0x01)};
    case Field::PriorityMode: return {segment(L::Scan, 0)};
    case Field::PriorityChannel: return {segment(L::Scan, 1)};
    case Field::RevertTimeA: return {segment(L::Scan, 2)};
    case Field::RevertTimeB: return {segment(L::Scan, 3)};
    case Field::ReturnChannel: return {segment(L::Scan, 4)};
    // All segments of the field are taken, since some values stand in two places.
    case Field::ScanReceiveDelay: return wholeSegments(L::ScanReceiveDelay);
    case Field::ScanTransmitDelay: return wholeSegments(L::ScanTransmitDelay);
    case Field::DtmfRate: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::rate))};
    case Field::FirstDigitTime: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::firstDigitTime))};
    case Field::FirstDigitDelay: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::firstDigitDelay))};
    case Field::StarHashTone: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::starHashTone))};
    case Field::DKey: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::dKey))};
    case Field::SideTone: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::sideTone))};
    case Field::GroupCallCode: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::groupCallCode))};
    case Field::AutoResetTimer: return {segment(L::Dtmf, positionIn(DtmfOrder, &DtmfSettings::autoResetTimer))};
    // index counts from 1, as addTexts numbers the codes.
    case Field::AutoDialCode:
        return {segment(L::AutoDialCodes, Layout::AutoDialCodeSize * (index - 1), Layout::AutoDialCodeSize)};
    case Field::PttIdCode: return wholeSegments(L::PttIdCode);
    case Field::PttStartCode: return wholeSegments(L::PttStartCode);
    case Field::PttEndCode: return wholeSegments(L::PttEndCode);
    case Field::KeyFunction1: return wholeSegments(L::KeyFunction1);
    case Field::KeyFunction2: return wholeSegments(L::KeyFunction2);
    case Field::EmbeddedText:
        return {segment(L::EmbeddedTexts, Layout::EmbeddedTextSize * (index - 1), Layout::EmbeddedTextSize)};
    case Field::PowerTuningHigh: return wholeSegments(L::PowerTuning1);
    case Field::PowerTuningLow: return wholeSegments(L::PowerTuning2);
    case Field::TestRxFrequency: return {segment(L::TestFrequencies, TestPairSize * (index - 1), 4)};
    case Field::TestTxFrequency: return {segment(L::TestFrequencies, TestPairSize * (index - 1) + 4, 4)};
    case Field::Byte: break;
    }
    // A Byte entry's index is the image offset itself, so it explains that one whole byte.
    return {{index, 1}};
}

// The radio's copy of the band code, which the program writes and never reads: a band listed as
// different explains it only where each side's copy is the code of its own band.
QList<Bits> bandCodeCopy(const QList<Difference> &list, const RadioImage &imageA, const RadioImage &imageB)
{
    // Only the first Band entry is looked at; with none, the copy explains nothing.
    const auto band =
        std::find_if(list.cbegin(), list.cend(), [](const Difference &d) { return d.field == Field::Band; });
    if (band == list.cend())
        return {};
    // A side qualifies when its value is a band position within BandCodes, its image reaches the
    // copy's offset, and the copy holds that position's code.
    auto holdsItsBand = [](const RadioImage &image, const Value &value) {
        const int *position = std::get_if<int>(&value);
        return position && *position >= 0 && *position < int(std::size(Layout::BandCodes))
            && image.size() > Layout::BandCodeCopy && image.byte(Layout::BandCodeCopy) == Layout::BandCodes[*position];
    };
    // If either side fails, a difference in the copy stays unexplained and shows up as a Byte
    // entry.
    if (!holdsItsBand(imageA, band->a) || !holdsItsBand(imageB, band->b))
        return {};
    return {{Layout::BandCodeCopy, 1}};
}

} // namespace

QList<Difference> between(const EditorState &a, const RadioImage &imageA, const EditorState &b,
                          const RadioImage &imageB)
{
    // The named values are listed in this order, and the Byte entries are appended after all of
    // them.
    Listing listing(a, b);
    listing.addChannels();
    listing.add(Settings);
    listing.add(Options);
    listing.addTexts(Field::AutoDialCode, a.autoDialCodes, b.autoDialCodes);
    listing.add(PttCodes);
    listing.addTexts(Field::EmbeddedText, a.embeddedTexts, b.embeddedTexts);
    listing.add(PowerTuning);
    listing.addTestFrequencies();
    QList<Difference> &list = listing.list();

    // Every differing bit that no listed value stores is shown, by its byte; bytes beyond the
    // image (a longer file's) are no part of the programming.
    QList<Bits> named;
    // Gathers the bits of every listed entry, so a byte counts as explained only where a listed
    // value stores the differing bits.
    for (const Difference &d : std::as_const(list))
        named += bitsOf(d.field, d.index);
    named += bandCodeCopy(list, imageA, imageB);
    // The longer image's length, cut at the layout's size. A shorter image is read as FF past its
    // end, the way RadioImage::byte() reads it.
    const int size = std::min(std::max(imageA.size(), imageB.size()), Layout::ImageSize);
    for (int offset = 0; offset < size; ++offset) {
        // For example, with bytes 0x3C and 0x34 the differing bits are 0x08. If the busy lock of a
        // listed channel covers that bit, nothing is added. With 0x7C and 0x34 the differing bits
        // are 0x48; bit 0x40 stays unexplained, so a Byte entry holding both whole bytes is
        // appended.
        const quint8 differing = imageA.byte(offset) ^ imageB.byte(offset);
        quint8 explained = 0;
        for (const Bits &bits : std::as_const(named))
            explained |= bits.in(offset);
        if (differing & ~explained)
            list.append({Field::Byte, offset, int(imageA.byte(offset)), int(imageB.byte(offset))});
    }
    return list;
}

namespace {

// base's bytes, with those of the given blocks taken from source.
RadioImage withBlocksOf(const RadioImage &base, const RadioImage &source, const QList<int> &blockOffsets)
{
    // The result keeps base's length: block bytes past its end are not added, and source bytes
    // past source's end read as FF.
    QByteArray bytes = base.bytes();
    for (int block : blockOffsets)
        for (int offset = block; offset < block + Layout::WriteBlockSize && offset < bytes.size(); ++offset)
            bytes[offset] = char(source.byte(offset));
    return RadioImage(bytes);
}

// The same with the blocks a write sends.
RadioImage withWriteBlocksOf(const RadioImage &base, const RadioImage &source, bool calibration)
{
    // Which blocks a write sends depends on whether calibration is included, as
    // Layout::writeBlockOffsets gives them.
    return withBlocksOf(base, source, Layout::writeBlockOffsets(calibration));
}

} // namespace

RadioImage asFarAsAWriteReaches(const RadioImage &radio, const RadioImage &written, bool calibration)
{
    // Gives written's bytes outside the write blocks and the radio's bytes inside them.
    return withWriteBlocksOf(written, radio, calibration);
}

RadioImage afterWrite(const RadioImage &radio, const RadioImage &written, bool calibration)
{
    // Gives the radio's bytes with the blocks a write sends replaced by written's, that is, the
    // radio as it stands once those blocks are written.
    return withWriteBlocksOf(radio, written, calibration);
}

RadioImage afterWrite(const RadioImage &radio, const RadioImage &written, const QList<int> &blockOffsets)
{
    // The same, but over a given list of block offsets rather than the write's own.
    return withBlocksOf(radio, written, blockOffsets);
}

} // namespace Differences
