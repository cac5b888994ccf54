/*
 * Holds the tone list as texts: the 50 CTCSS tones, then the 105 DCS codes with polarity N, then
 * the same codes with I. List positions count from 1, so position p is text p - 1. tone() turns a
 * position into a Tone, and indexOf() goes back from a Tone through its word. isListed() asks
 * indexOf() whether a tone has a position.
 */
#include "image/tonelist.h"

#include <QHash>

namespace {

const char *const CtcssTones[] = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",  "97.4",  "100.0",
    "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
    "159.8", "162.2", "165.5", "167.9", "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6",
    "199.9", "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

const char *const DcsCodes[] = {
    "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065", "071", "072", "073",
    "074", "114", "115", "116", "122", "125", "131", "132", "134", "143", "145", "152", "155", "156", "162",
    "165", "172", "174", "205", "212", "223", "225", "226", "243", "244", "245", "246", "251", "252", "255",
    "261", "263", "265", "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
    "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446", "452", "454", "455",
    "462", "464", "465", "466", "503", "506", "516", "523", "526", "532", "546", "565", "606", "612", "624",
    "627", "631", "632", "645", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};

static_assert(std::size(CtcssTones) == 50 && std::size(DcsCodes) == 105);

const QStringList &tones()
{
    // Built on the first call only; the static keeps it for every later call.
    static const QStringList list = [] {
        QStringList list;
        for (const char *tone : CtcssTones)
            list << QLatin1StringView(tone);
        for (const char *polarity : {"N", "I"})
            for (const char *code : DcsCodes)
                list << QLatin1StringView("D") + QLatin1StringView(code) + QLatin1StringView(polarity);
        return list;
    }();
    return list;
}

} // namespace

namespace ToneList {

const QStringList &toneTexts()
{
    return tones();
}

Tone tone(int index)
{
    // Positions below 1, and Size or above, give no tone.
    if (index < 1 || index >= Size)
        return {};
    // A text that Tone::ofText refuses also gives no tone.
    return Tone::ofText(tones().at(index - 1)).value_or(Tone());
}

int indexOf(const Tone &tone)
{
    // By the tone's word, which says it as its text does; decoding asks for every tone it reads.
    static const QHash<quint16, int> indexes = [] {
        QHash<quint16, int> map;
        // Counting down, each insert replaces the earlier one, so a word that two positions share
        // keeps the lower position.
        for (int index = Size - 1; index > Off; --index) // the first of equal items counts
            map.insert(ToneList::tone(index).word(), index);
        return map;
    }();
    // No tone, and a word found at no position, both give Off.
    return tone.isNone() ? Off : indexes.value(tone.word(), Off);
}

bool isListed(const Tone &tone)
{
    return indexOf(tone) != Off;
}

} // namespace ToneList
