/*
 * Converts a channel to and from a JSON object in two modes. The shown mode uses readable texts:
 * frequency and tone texts, with null for empty ones, and words for the options. The exact mode
 * uses frequency bytes as hex, tones as C or D codes, and options as booleans. One key table
 * drives both directions: toJson walks it writing each column, readValue looks a name up in the
 * table and parses the value into that column, and exactOf reads every exact key in turn.
 */
#include "interchange/channeljson.h"

#include "image/fields.h"
#include "interchange/channelwords.h"
#include "rules/channelrules.h"

#include <algorithm>
#include <cctype>

using Column = EditorState::Column;
using ChannelJson::Mode;

namespace {

// A channel's keys with the grid column each stands for, in the order a reader checks them.
struct Key
{
    // The key's name in the shown mode; exact is its name in the exact mode.
    const char *shown;
    const char *exact;
    int column;
};

// clang-format off
const Key Keys[] = {
    {"rx",        "rx",        Column::RxFrequency},
    {"tx",        "tx",        Column::TxFrequency},
    {"rxTone",    "rxTone",    Column::RxTone},
    {"txTone",    "txTone",    Column::TxTone},
    {"power",     "highPower", Column::Power},
    {"busyLock",  "busyLock",  Column::BusyLock},
    {"bandwidth", "wide",      Column::Bandwidth},
    {"scan",      "scan",      Column::Scan},
};
// clang-format on

QString nameOf(const Key &key, Mode mode)
{
    return QLatin1StringView(mode == Mode::Shown ? key.shown : key.exact);
}

// A linear, case-sensitive search of the mode's names; nullptr for a name the table lacks.
const Key *keyNamed(const QString &name, Mode mode)
{
    const auto found =
        std::find_if(std::begin(Keys), std::end(Keys), [&](const Key &key) { return nameOf(key, mode) == name; });
    return found == std::end(Keys) ? nullptr : found;
}

bool isFrequency(int column)
{
    return column == Column::RxFrequency || column == Column::TxFrequency;
}

bool isTone(int column)
{
    return column == Column::RxTone || column == Column::TxTone;
}

// The shown mode's words of an option column; none for the scan, a boolean.
const ChannelWords::Pair *shownWords(int column)
{
    // Scan has no words, so the shown mode writes and reads it as a boolean, as the exact mode
    // does.
    switch (column) {
    case Column::Power: return &ChannelWords::JsonPower;
    case Column::BusyLock: return &ChannelWords::BusyLock;
    case Column::Bandwidth: return &ChannelWords::JsonBandwidth;
    default: return nullptr;
    }
}

QJsonValue textOrNull(const QString &text)
{
    // An empty text becomes null, so a shown channel with no TX or no tone holds null there.
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue frequencyJson(const Frequency &frequency, Mode mode)
{
    if (mode == Mode::Shown)
        return textOrNull(frequency.text());
    // Exact mode writes the stored bytes as hex, two digits a byte; the reader takes exactly eight
    // digits back.
    const FrequencyBytes &bytes = frequency.bytes();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes.data()), bytes.size()).toHex());
}

std::optional<Frequency> frequencyOf(const QJsonValue &value, int column, Mode mode)
{
    if (mode == Mode::Shown) {
        // A shown text that passes shownFrequencyText but not Frequency::ofText is read as no
        // frequency, not refused.
        const auto text = ChannelJson::shownFrequencyText(value, column == Column::TxFrequency);
        return text ? std::optional(Frequency::ofText(*text).value_or(Frequency())) : std::nullopt;
    }
    const QByteArray hex = value.toString().toLatin1();
    // A non-string value gives an empty string here; isString below refuses it.
    const bool isHex = std::all_of(hex.cbegin(), hex.cend(), [](char c) { return std::isxdigit(uchar(c)); });
    if (!value.isString() || hex.size() != 8 || !isHex)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(hex);
    FrequencyBytes field;
    std::copy(bytes.cbegin(), bytes.cend(), field.begin());
    return Frequency::ofBytes(field);
}

QJsonValue optionJson(const Channel &channel, int column, Mode mode)
{
    // The item is 0 or 1; without words it is written as a boolean, with item 1 as true.
    const int item = ChannelRules::optionItem(channel, column);
    const ChannelWords::Pair *words = shownWords(column);
    if (mode == Mode::Shown && words)
        return QLatin1StringView(words->at(item));
    return item == 1;
}

std::optional<int> optionItemOf(const QJsonValue &value, int column, Mode mode)
{
    const ChannelWords::Pair *words = shownWords(column);
    // Shown words must match exactly, as written; any other value of a worded column is refused.
    if (mode == Mode::Shown && words) {
        for (int item = 0; item < 2; ++item)
            if (value == QJsonValue(QLatin1StringView(words->at(item))))
                return item;
        return std::nullopt;
    }
    return value.isBool() ? std::optional(int(value.toBool())) : std::nullopt;
}

} // namespace

namespace ChannelJson {

QStringList keys(Mode mode)
{
    // The names come in the table's order, the order exactOf reads them.
    QStringList names;
    for (const Key &key : Keys)
        names << nameOf(key, mode);
    return names;
}

QJsonObject toJson(const Channel &channel, Mode mode)
{
    QJsonObject object;
    for (const Key &key : Keys) {
        const int column = key.column;
        object[nameOf(key, mode)] = isFrequency(column)
            ? frequencyJson(ChannelRules::frequencyIn(channel, column), mode)
            : isTone(column) ? toneJson(ChannelRules::toneIn(channel, column), mode)
                             : optionJson(channel, column, mode);
    }
    return object;
}

bool readValue(Channel &channel, const QString &name, const QJsonValue &value, Mode mode)
{
    // An unknown name, or a value its reader refuses, returns false and leaves the channel's
    // column as it was.
    const Key *key = keyNamed(name, mode);
    if (!key)
        return false;
    const int column = key->column;
    if (isFrequency(column)) {
        const auto frequency = frequencyOf(value, column, mode);
        if (frequency)
            ChannelRules::frequencyIn(channel, column) = *frequency;
        return frequency.has_value();
    }
    if (isTone(column)) {
        const auto tone = toneOf(value, mode);
        if (tone)
            ChannelRules::toneIn(channel, column) = *tone;
        return tone.has_value();
    }
    const auto item = optionItemOf(value, column, mode);
    if (item)
        ChannelRules::setOption(channel, column, *item);
    return item.has_value();
}

std::optional<Channel> exactOf(const QJsonObject &object)
{
    Channel channel;
    // A missing key gives an undefined value, which each exact reader refuses, so every key must
    // be present; extra keys are ignored.
    for (const QString &key : keys(Mode::Exact))
        if (!readValue(channel, key, object[key], Mode::Exact))
            return std::nullopt;
    if (channel.rx.isNone())
        return std::nullopt; // a channel always has its RX frequency
    return channel;
}

QJsonValue toneJson(const Tone &tone, Mode mode)
{
    if (mode == Mode::Shown)
        return textOrNull(tone.text());
    // Exact tone codes: none is "", CTCSS is C plus its tenths (885 gives "C885"), DCS is D plus
    // three octal digits and N or I (code 19 inverted gives "D023I").
    switch (tone.kind()) {
    case Tone::Kind::None: return QString();
    case Tone::Kind::Ctcss: return u'C' + QString::number(tone.tenths());
    case Tone::Kind::Dcs: break;
    }
    const DcsCode code = tone.dcsCode();
    return QStringLiteral("D%1%2").arg(code.code, 3, 8, QLatin1Char('0')).arg(QChar(code.inverted ? u'I' : u'N'));
}

std::optional<Tone> toneOf(const QJsonValue &value, Mode mode)
{
    if (mode == Mode::Shown) {
        // A string is taken only when its parsed tone's text gives back the same string, so only
        // the canonical spelling is read.
        if (value.isNull())
            return Tone();
        const auto word = value.isString() ? toneWord(value.toString()) : std::nullopt;
        if (word && toneText(*word) == value.toString())
            return Tone::ofWord(*word);
        return std::nullopt;
    }
    if (!value.isString())
        return std::nullopt;
    const QString code = value.toString();
    if (code.isEmpty())
        return Tone();
    bool ok = false;
    // "C" takes up to four characters after it; a bare "C" or non-digits fail toInt. "D" needs
    // three octal digits and N or I.
    if (code.front() == u'C' && code.size() <= 5) {
        const int tenths = code.mid(1).toInt(&ok);
        return ok && tenths >= 0 ? std::optional(Tone::ctcss(tenths)) : std::nullopt;
    }
    if (code.front() == u'D' && code.size() == 5 && (code.back() == u'N' || code.back() == u'I')) {
        const int number = code.mid(1, 3).toInt(&ok, 8);
        return ok && number >= 0 ? std::optional(Tone::dcs({number, code.back() == u'I'})) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<QString> shownFrequencyText(const QJsonValue &value, bool nullable)
{
    // Null stands for no frequency only where nullable, that is for TX. A well-shaped text is kept
    // as given; other texts are rewritten from their units.
    if (value.isNull() && nullable)
        return QString();
    const QString given = value.toString();
    if (value.isString() && isFrequencyFieldShape(given) && frequencyBytes(given) != NoFrequency)
        return given;
    if (const auto units = value.isString() ? frequencyUnits(given) : std::nullopt)
        return frequencyTextOfUnits(*units);
    return std::nullopt;
}

std::optional<std::array<const char *, 2>> wordsOf(const QString &name)
{
    // Nothing for an unknown key, the scan, or a frequency or tone key.
    const Key *key = keyNamed(name, Mode::Shown);
    const ChannelWords::Pair *words = key ? shownWords(key->column) : nullptr;
    return words ? std::optional(*words) : std::nullopt;
}

} // namespace ChannelJson
