/*
 * Turns an editor state into one JSON object and reads such an object back, refusing the first
 * value it cannot take. toJson writes every part under fixed root keys, drawing on the same
 * setting and option tables the reader checks against. fromJson hands the bytes to StateReader.
 * StateReader parses them, refuses anything but one object, looks for keys given twice in the raw
 * bytes, and then reads the root parts in a fixed order into its own state. Each check either
 * stores a value or records a field path and a refusal and returns false, which ends the chain of
 * &&. Frequencies that can be read but look unusual only add warnings, and the state is handed out
 * only when every part was read.
 */
#include "interchange/programmingjson.h"

#include "image/codec.h"
#include "image/fields.h"
#include "image/layout.h"
#include "image/settingranges.h"
#include "image/textconversions.h"
#include "interchange/channeljson.h"
#include "interchange/jsonkeys.h"
#include "rules/bands.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// The six function settings of the main window by their JSON names.
struct SettingField
{
    const char *key;
    // A pointer to member, so that one table lets toJson read each setting and readSettings write
    // it.
    int EditorState::*field;
    ValueRange range;
};

// readSettings checks keys in this order, so the order decides which of several bad settings is
// refused.
const SettingField SettingFields[] = {
    {"voicePrompt", &EditorState::voicePrompt, SettingRanges::VoicePrompt},
    {"timeout", &EditorState::timeout, SettingRanges::Timeout},
    {"timeoutWarn", &EditorState::timeoutWarn, SettingRanges::TimeoutWarn},
    {"squelch", &EditorState::squelch, SettingRanges::Squelch},
    {"batterySave", &EditorState::batterySave, SettingRanges::BatterySave},
    {"beep", &EditorState::beep, SettingRanges::Beep},
};

// Any other key at the top level is refused as unknown; toJson writes every one of these.
const QStringList RootKeys {"format",          "band",      "bandName",       "channels",
                            "settings",        "keys",      "powerTuning",    "embeddedTexts",
                            "testFrequencies", "codeTexts", "optionSettings", "optionTexts"};
// A channel object may hold its slot number and the keys ChannelJson writes in Shown mode, and
// nothing more.
const QStringList ChannelKeys = QStringList {"channel"} + ChannelJson::keys(ChannelJson::Mode::Shown);

QString bandName(int band)
{
    const QStringList names = Bands::items();
    // A band with no name gives an empty text, which toJson writes as null.
    return band >= 0 && band < names.size() ? names.at(band) : QString();
}

QJsonValue textOrNull(const QString &text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// Takes any container of QString, such as the fixed arrays of embedded texts and dial codes.
QJsonArray stringArray(const auto &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

QJsonObject channelJson(int number, const Channel &channel)
{
    QJsonObject object = ChannelJson::toJson(channel, ChannelJson::Mode::Shown);
    // readChannel requires this key and uses it as the slot the channel goes to.
    object["channel"] = number;
    return object;
}

// The optional functions in the format's 24 numbered text slots: a number, a text kept as it is,
// or a slot the image does not hold, which the format keeps at its start value "1".
struct OptionSlot
{
    // Number slots use number and range, Text slots use code and size, and Unheld slots use none
    // of them.
    enum Kind { Number, Text, Unheld } kind;
    int OptionalFunctions::*number = nullptr;
    ValueRange range {};
    QString EditorState::*text = nullptr;
    QString PttIdCodes::*code = nullptr;
    int size = 0; // of a code's field
};

// Slots 19 and 20 fall to Unheld here, so every caller tests them before the kind. Slots 1 to 3,
// 5, 21 and 22 are Unheld as well.
OptionSlot optionSlot(int slot)
{
    using namespace SettingRanges;
    using O = OptionalFunctions;
    switch (slot) {
    case 4: return {OptionSlot::Number, &O::pttId, PttId};
    case 6: return {OptionSlot::Number, &O::vox, Vox[2]};
    case 7: return {OptionSlot::Number, &O::voxGain, Vox[3]};
    case 8: return {OptionSlot::Number, &O::voxDelay, Vox[4]};
    case 9: return {OptionSlot::Number, &O::voxTone, Vox[5]};
    case 10: return {OptionSlot::Number, &O::duplicate, Duplicate};
    case 11: return {OptionSlot::Number, &O::priorityMode, Scan[0]};
    case 12: return {OptionSlot::Number, &O::priorityChannel, Scan[1]};
    case 13: return {OptionSlot::Number, &O::revertTimeA, Scan[2]};
    case 14: return {OptionSlot::Number, &O::revertTimeB, Scan[3]};
    case 15: return {OptionSlot::Number, &O::returnChannel, Scan[4]};
    case 16: return {OptionSlot::Text, nullptr, {}, nullptr, &PttIdCodes::id, Layout::PttIdCodeSize};
    case 17: return {OptionSlot::Text, nullptr, {}, nullptr, &PttIdCodes::start, Layout::PttCodeSize};
    case 18: return {OptionSlot::Text, nullptr, {}, nullptr, &PttIdCodes::end, Layout::PttCodeSize};
    case 23: return {OptionSlot::Number, &O::voxCancel, Vox[0]};
    case 24: return {OptionSlot::Number, &O::voxOffOnReceive, Vox[1]};
    default: return {OptionSlot::Unheld};
    }
}

// The scan resume delays, kept as typed, in slots 19 and 20.
template <class Options>
auto &scanDelay(Options &options, int slot)
{
    // Serves const and non-const options alike. Any slot but 19 picks the transmit delay.
    return slot == 19 ? options.scanReceiveDelay : options.scanTransmitDelay;
}

QJsonArray optionTexts(const EditorState &state)
{
    QJsonArray texts;
    // Item i holds slot i + 1. A number is written as decimal text, for example pttId 2 as "2",
    // and an unheld slot as "1".
    for (int slot = 1; slot <= 24; ++slot) {
        const OptionSlot held = optionSlot(slot);
        if (slot == 19 || slot == 20)
            texts.append(scanDelay(state.options, slot));
        else if (held.kind == OptionSlot::Number)
            texts.append(QString::number(state.options.*held.number));
        else if (held.kind == OptionSlot::Text)
            texts.append(state.pttIdCodes.*held.code);
        else
            texts.append(QStringLiteral("1"));
    }
    return texts;
}

// A text given or read back, as a refusal quotes it: a short part of it on one line.
QString quoted(const QString &text)
{
    return u'"' + excerptOf(text) + u'"';
}

// Example: ("channels", 3) gives channels[3], and nested calls give paths such as
// testFrequencies[5][1].
QString indexed(const QString &path, int index)
{
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

QString member(const QString &path, const QString &key)
{
    // An empty path leaves a root key bare, so the field reads format rather than .format.
    return path.isEmpty() ? key : path + u'.' + key;
}

// Reads a JSON object into an editor state, stopping at the first value it refuses.
class StateReader
{
    using Reason = ProgrammingJson::Refusal::Reason;

public:
    StateReader() = default;

    // Checks run in this order: a parse error, with the parser's message and byte offset; a root
    // that is not an object; a key given twice in one object, which has to be found in the raw
    // bytes because the parsed object keeps one value per key; then the parts themselves.
    ProgrammingJson::Reading read(const QByteArray &json)
    {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
        ProgrammingJson::Reading reading;
        if (parseError.error != QJsonParseError::NoError)
            fail({}, Reason::NotJson, {parseError.errorString(), QString::number(parseError.offset)});
        else if (!document.isObject())
            fail({}, Reason::NotOneObject);
        else if (const auto duplicate = JsonKeys::firstDuplicate(json))
            fail(duplicate->where, Reason::KeyTwice, {quoted(duplicate->key)});
        else if (readRoot(document.object()))
            reading.state = m_state;
        // Field, refusal and warnings are passed on even after a refusal, so warnings met before
        // it still reach the caller. The state is passed on only on success.
        reading.field = m_field;
        reading.refusal = m_refusal;
        reading.warnings = m_warnings;
        return reading;
    }

private:
    // Returns false so that callers can write return fail(...). Only the latest refusal is kept,
    // and reading stops at it.
    bool fail(const QString &field, Reason reason, const QStringList &values = {})
    {
        m_field = field;
        m_refusal = {reason, values};
        return false;
    }

    bool readRoot(const QJsonObject &root)
    {
        // Unknown keys are refused before any value is read.
        if (!knownKeys(root, {}, RootKeys))
            return false;
        // format may be absent. When it is present it must equal Format exactly, as a string.
        if (root.contains("format") && root["format"] != QJsonValue(ProgrammingJson::Format))
            return fail("format", Reason::UnknownFormat, {shown(root["format"]), ProgrammingJson::Format});
        // band is read first because the band name check and every frequency warning use
        // m_state.currentBand. An absent band keeps the state's start band.
        if (root.contains("band")
            && !integer(root["band"], "band", {0, BandCount - 1}, m_state.currentBand, m_state.currentBand))
            return false;
        if (root.contains("bandName") && root["bandName"] != QJsonValue(bandName(m_state.currentBand)))
            return fail("bandName", Reason::WrongBandName,
                        {shown(root["bandName"]), QString::number(m_state.currentBand), bandName(m_state.currentBand)});
        // Parts are read in this fixed order whatever their order in the file, and the first part
        // that fails ends the chain.
        return (!root.contains("channels") || readChannels(root["channels"]))
            && (!root.contains("settings") || readSettings(root["settings"]))
            && (!root.contains("keys") || readKeys(root["keys"]))
            && (!root.contains("powerTuning") || readPowerTuning(root["powerTuning"]))
            && (!root.contains("embeddedTexts") || readEmbeddedTexts(root["embeddedTexts"]))
            && (!root.contains("testFrequencies") || readTestFrequencies(root["testFrequencies"]))
            && (!root.contains("codeTexts") || readCodeTexts(root["codeTexts"]))
            && (!root.contains("optionSettings") || readOptionSettings(root["optionSettings"]))
            && (!root.contains("optionTexts") || readOptionTexts(root["optionTexts"]));
    }

    // ---- Parts ----

    bool readChannels(const QJsonValue &value)
    {
        if (!value.isArray())
            return fail("channels", Reason::NotChannelArray);
        // Indexed by channel number, 1 to ChannelCount; index 0 stays unused.
        std::array<bool, ChannelCount + 1> seen {};
        const QJsonArray channels = value.toArray();
        for (int i = 0; i < channels.size(); ++i)
            if (!readChannel(channels[i], indexed("channels", i), seen))
                return false;
        return true;
    }

    bool readChannel(const QJsonValue &value, const QString &path, std::array<bool, ChannelCount + 1> &seen)
    {
        QJsonObject c;
        // Checks run in order: an object of known keys, a channel number in range and not yet
        // seen, an rx key, then each value.
        if (!object(value, path, ChannelKeys, c))
            return false;
        int number = 0;
        if (!c.contains("channel"))
            return fail(member(path, "channel"), Reason::ChannelMissing);
        if (!integer(c["channel"], member(path, "channel"), {1, ChannelCount}, 1, number))
            return false;
        if (seen[number])
            return fail(member(path, "channel"), Reason::ChannelTwice, {QString::number(number)});
        seen[number] = true;
        if (!c.contains("rx"))
            return fail(member(path, "rx"), Reason::RxMissing);
        Channel channel;
        // Keys are read in ChannelJson's order, not in the file's order.
        for (const QString &key : ChannelJson::keys(ChannelJson::Mode::Shown)) {
            if (!c.contains(key))
                continue;
            if (!ChannelJson::readValue(channel, key, c[key], ChannelJson::Mode::Shown))
                return refuseChannelValue(member(path, key), key, c[key]);
            // Reading rx replaces the channel with Channel::on of that frequency. Any value read
            // before rx in this loop is therefore lost, and keys not given keep a new channel's
            // values.
            if (key == u"rx")
                channel = Channel::on(channel.rx); // the keys not given as a new channel has them
        }
        // Unusual frequencies only warn and the channel is still placed; both rx and tx are judged
        // against the current band.
        warnIfUnusual(member(path, "rx"), channel.rx);
        warnIfUnusual(member(path, "tx"), channel.tx);
        m_state.placeChannel(number, channel);
        return true;
    }

    // Why a channel's value is refused, by its key.
    bool refuseChannelValue(const QString &path, const QString &key, const QJsonValue &value)
    {
        if (key == u"rx")
            return fail(path, Reason::NotFrequency, {shown(value)});
        if (key == u"tx")
            return fail(path, Reason::NotFrequencyNorNull, {shown(value)});
        if (key == u"rxTone" || key == u"txTone")
            return fail(path, Reason::NotTone, {shown(value)});
        // A key with two words names both of them in the refusal; any key left over is taken as a
        // boolean.
        if (const auto words = ChannelJson::wordsOf(key))
            return fail(path, Reason::NeitherWord,
                        {shown(value), QLatin1StringView(words->at(1)), QLatin1StringView(words->at(0))});
        return fail(path, Reason::NotBoolean, {shown(value)});
    }

    bool readSettings(const QJsonValue &value)
    {
        QStringList keys;
        for (const SettingField &setting : SettingFields)
            keys << QLatin1StringView(setting.key);
        QJsonObject settings;
        if (!object(value, "settings", keys, settings))
            return false;
        // A default state supplies each setting's start value, which integer accepts even outside
        // the range.
        const EditorState start;
        for (const SettingField &setting : SettingFields) {
            const QString key = QLatin1StringView(setting.key);
            if (settings.contains(key)
                && !integer(settings[key], member("settings", key), setting.range, start.*setting.field,
                            m_state.*setting.field))
                return false;
        }
        return true;
    }

    bool readKeys(const QJsonValue &value)
    {
        QJsonObject keys;
        const EditorState start;
        // pf1 and pf2 are each optional; one left out keeps its start value.
        return object(value, "keys", {"pf1", "pf2"}, keys)
            && (!keys.contains("pf1")
                || integer(keys["pf1"], "keys.pf1", SettingRanges::KeyFunction, start.keyFunction1,
                           m_state.keyFunction1))
            && (!keys.contains("pf2")
                || integer(keys["pf2"], "keys.pf2", SettingRanges::KeyFunction, start.keyFunction2,
                           m_state.keyFunction2));
    }

    bool readPowerTuning(const QJsonValue &value)
    {
        QJsonArray tuning;
        const EditorState start;
        // Exactly two whole numbers: the first goes to powerTuning1, the second to powerTuning2.
        return array(value, "powerTuning", 2, tuning)
            && integer(tuning[0], "powerTuning[0]", SettingRanges::PowerTuning, start.powerTuning1,
                       m_state.powerTuning1)
            && integer(tuning[1], "powerTuning[1]", SettingRanges::PowerTuning, start.powerTuning2,
                       m_state.powerTuning2);
    }

    bool readEmbeddedTexts(const QJsonValue &value)
    {
        QJsonArray texts;
        if (!array(value, "embeddedTexts", 2, texts))
            return false;
        // The lambda picks the field, so text can try the same slot on its scratch, read-back and
        // real states.
        for (int i = 0; i < 2; ++i)
            if (!text(texts[i], indexed("embeddedTexts", i), Layout::EmbeddedTextSize,
                      [i](EditorState &s) -> QString & { return s.embeddedTexts[i]; }))
                return false;
        return true;
    }

    bool readTestFrequencies(const QJsonValue &value)
    {
        QJsonArray rows;
        // ChannelCount rows, each a pair [rx, tx]. Either may be null, which is how toJson writes
        // an empty text.
        if (!array(value, "testFrequencies", ChannelCount, rows))
            return false;
        for (int i = 0; i < ChannelCount; ++i) {
            QJsonArray pair;
            const QString path = indexed("testFrequencies", i);
            auto &row = m_state.testFrequencyTable[i];
            if (!array(rows[i], path, 2, pair) || !frequency(pair[0], indexed(path, 0), true, row.rx)
                || !frequency(pair[1], indexed(path, 1), true, row.tx))
                return false;
        }
        return true;
    }

    bool readCodeTexts(const QJsonValue &value)
    {
        QJsonArray codes;
        // Eight auto-dial codes, each tried on the codec like the embedded texts.
        if (!array(value, "codeTexts", 8, codes))
            return false;
        for (int i = 0; i < 8; ++i)
            if (!text(codes[i], indexed("codeTexts", i), Layout::AutoDialCodeSize,
                      [i](EditorState &s) -> QString & { return s.autoDialCodes[i]; }))
                return false;
        return true;
    }

    bool readOptionSettings(const QJsonValue &value)
    {
        using namespace SettingRanges;
        QJsonArray settings;
        if (!array(value, "optionSettings", 8, settings))
            return false;
        const EditorState start;
        for (int i = 0; i < 8; ++i) {
            const QString path = indexed("optionSettings", i);
            // DtmfOrder maps array index to field, in the same order toJson writes, and Dtmf[i] is
            // that field's range.
            int &setting = m_state.dtmf.*DtmfOrder[i];
            const int startValue = start.dtmf.*DtmfOrder[i];
            if (DtmfOrder[i] != &DtmfSettings::firstDigitDelay) {
                if (!integer(settings[i], path, Dtmf[i], startValue, setting))
                    return false;
                continue;
            }
            // Milliseconds, stored in units of 10 ms.
            const ValueRange units = Dtmf[i];
            // The JSON gives milliseconds, so the range is scaled by ten and the number must be a
            // multiple of ten. Example: a range of 1 to 50 accepts 10 to 500, where 250 passes and
            // 255 is refused as off step. The field takes the millisecond number itself, the same
            // number toJson writes back.
            if (!integer(settings[i], path, {10 * units.low, 10 * units.high}, startValue, setting))
                return false;
            if (setting % 10 != 0)
                return fail(
                    path, Reason::DelayOffStep,
                    {QString::number(setting), QString::number(10 * units.low), QString::number(10 * units.high)});
        }
        return true;
    }

    bool readOptionTexts(const QJsonValue &value)
    {
        QJsonArray texts;
        if (!array(value, "optionTexts", 24, texts))
            return false;
        EditorState start;
        for (int slot = 1; slot <= 24; ++slot) {
            const QString path = indexed("optionTexts", slot - 1);
            const QJsonValue item = texts[slot - 1];
            // Every slot must be a string, whether the image holds it or not.
            if (!item.isString())
                return fail(path, Reason::NotText);
            const QString given = item.toString();
            const OptionSlot held = optionSlot(slot);
            if (slot == 19 || slot == 20) {
                if (!numberText(given, path, SettingRanges::ScanDelay, scanDelay(start.options, slot)))
                    return false;
                // The scan delays keep the given text itself, so "05" stays "05" and toJson writes
                // it back unchanged.
                scanDelay(m_state.options, slot) = given;
            } else if (held.kind == OptionSlot::Number) {
                const QString startText = QString::number(start.options.*held.number);
                if (!numberText(given, path, held.range, startText))
                    return false;
                // Number slots store the parsed number, so "07" becomes 7 and is written back as
                // "7".
                m_state.options.*held.number = given.toInt();
            } else if (held.kind == OptionSlot::Text) {
                if (!text(item, path, held.size,
                          [&held](EditorState &s) -> QString & { return s.pttIdCodes.*held.code; }))
                    return false;
            } // else a slot the image does not hold: any text, and it keeps nothing
        }
        return true;
    }

    // ---- Values ----

    static QString shown(const QJsonValue &value)
    {
        // Strings are quoted and cut to an excerpt. A scalar is wrapped in a one-item array
        // because QJsonDocument holds only arrays and objects, and the brackets are then cut off:
        // 2.5 gives [2.5], then 2.5.
        if (value.isString())
            return quoted(value.toString());
        if (value.isNull())
            return QStringLiteral("null");
        const QJsonDocument document = value.isArray() ? QJsonDocument(value.toArray())
            : value.isObject()                         ? QJsonDocument(value.toObject())
                                                       : QJsonDocument(QJsonArray {value});
        const QString text = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        return excerptOf(value.isArray() || value.isObject() ? text : text.mid(1, text.size() - 2), Escapes::Controls);
    }

    bool knownKeys(const QJsonObject &object, const QString &path, const QStringList &keys)
    {
        // QJsonObject lists its keys sorted, so the first unknown key in that order is named,
        // together with the allowed keys.
        for (const QString &key : object.keys())
            if (!keys.contains(key))
                return fail(member(path, excerptOf(key)), Reason::UnknownKey, {path, keys.join(QStringLiteral(", "))});
        return true;
    }

    bool object(const QJsonValue &value, const QString &path, const QStringList &keys, QJsonObject &out)
    {
        if (!value.isObject())
            return fail(path, Reason::NotObject, {keys.join(QStringLiteral(", "))});
        out = value.toObject();
        return knownKeys(out, path, keys);
    }

    bool array(const QJsonValue &value, const QString &path, int size, QJsonArray &out)
    {
        // A wrong size is refused the same way as a non-array, naming the size required.
        if (!value.isArray() || value.toArray().size() != size)
            return fail(path, Reason::NotArray, {QString::number(size)});
        out = value.toArray();
        return true;
    }

    // A whole number in its range, or the setting's start value (which a file keeps when its byte
    // is out of range).
    bool integer(const QJsonValue &value, const QString &path, ValueRange range, int start, int &out)
    {
        // Anything that is not a number reads as NaN and is refused by isDouble; 3.0 passes as 3,
        // while 2.5 does not.
        const double number = value.toDouble(NAN);
        if (!value.isDouble() || std::trunc(number) != number)
            return fail(path, Reason::NotWholeNumber, {shown(value)});
        // The clamp keeps a huge number such as 1e12 from overflowing the int conversion: it
        // becomes 1e9 and fails the range. A value equal to the start value passes even outside
        // the range.
        if (!range.contains(int(std::clamp(number, -1e9, 1e9))) && number != start)
            return fail(path, Reason::OutOfRange,
                        {shown(value), QString::number(range.low), QString::number(range.high)});
        out = int(number);
        return true;
    }

    bool numberText(const QString &given, const QString &path, ValueRange range, const QString &start)
    {
        // The text passes as one to three ASCII digits in range, or as exactly the start text.
        // "007" passes when 7 is in range, while "1000" and "-1" do not pass as digits.
        const bool digits = !given.isEmpty() && given.size() <= 3
            && std::all_of(given.cbegin(), given.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (given == start || (digits && range.contains(given.toInt())))
            return true;
        return fail(path, Reason::NotDigits, {quoted(given), QString::number(range.low), QString::number(range.high)});
    }

    // A frequency of the field's shape, as dump prints it (kept digit by digit), or a decimal
    // number of MHz (rounded to 10 Hz).
    bool frequency(const QJsonValue &value, const QString &path, bool nullable, QString &out)
    {
        // The text comes from ChannelJson; nullable picks which reason a refusal names.
        const auto text = ChannelJson::shownFrequencyText(value, nullable);
        if (!text)
            return fail(path, nullable ? Reason::NotFrequencyNorNull : Reason::NotFrequency, {shown(value)});
        out = *text;
        return true;
    }

    // A text that a data file keeps as it is: tried on the codec, which cuts it to its field and
    // stores one byte a character.
    bool text(const QJsonValue &value, const QString &path, int size,
              const std::function<QString &(EditorState &)> &slot)
    {
        if (!value.isString())
            return fail(path, Reason::NotText);
        // The text is written into a scratch state, encoded to an image and decoded into another
        // state, so whatever the codec cuts or changes shows up in the read-back.
        EditorState scratch;
        slot(scratch) = value.toString();
        EditorState back;
        decodeImage(encodeImage(scratch), back);
        // A text kept with its unused bytes (StoredTextA) reads back with them as U+00FF.
        const bool padded = slot(back).size() == size && value.toString().size() < size;
        const QString expected = padded ? value.toString().leftJustified(size, QChar(0xFF)) : value.toString();
        if (slot(back) != expected)
            return fail(path, Reason::TextNotKept, {shown(value), quoted(slot(back)), QString::number(size)});
        // The given text is stored, not the read-back.
        slot(m_state) = value.toString();
        return true;
    }

    void warnIfUnusual(const QString &path, const Frequency &frequency)
    {
        // An absent frequency never warns.
        if (frequency.isNone())
            return;
        using Kind = ProgrammingJson::Warning::Kind;
        const QString band = bandName(m_state.currentBand);
        const auto units = frequency.units();
        std::optional<Kind> kind;
        // Only the first matching kind is reported: not a readable frequency, outside the current
        // band's limits, or off the step raster.
        if (!units)
            kind = Kind::NotAFrequency;
        else if (!Bands::contains(Bands::limitsOf(band), frequency))
            kind = Kind::OutsideBand;
        else if (snapUnitsToStep(*units) != *units)
            kind = Kind::OffRaster;
        if (kind)
            m_warnings.append({*kind, path, frequency.text(), band});
    }

    // Starts as a default state. Each part overwrites its own fields, and absent parts keep the
    // defaults.
    EditorState m_state;
    QString m_field;
    ProgrammingJson::Refusal m_refusal;
    QList<ProgrammingJson::Warning> m_warnings;
};

} // namespace

namespace ProgrammingJson {

QJsonObject toJson(const EditorState &state)
{
    QJsonArray channels;
    // Only the channels the state holds are listed, in ascending number.
    for (int number = 1; number <= ChannelCount; ++number)
        if (const auto &channel = state.channel(number))
            channels.append(channelJson(number, *channel));
    QJsonObject settings;
    for (const SettingField &setting : SettingFields)
        settings.insert(QLatin1StringView(setting.key), state.*setting.field);
    QJsonArray testFrequencies;
    for (const auto &pair : state.testFrequencyTable)
        testFrequencies.append(QJsonArray {textOrNull(pair.rx), textOrNull(pair.tx)});
    QJsonArray optionSettings;
    // The same DtmfOrder the reader uses, so item i reads back into the same field.
    for (int DtmfSettings::*setting : DtmfOrder)
        optionSettings.append(state.dtmf.*setting);

    // QJsonObject keeps its keys sorted, so they come out alphabetically rather than in this
    // order.
    return {{"format", Format},
            {"band", state.currentBand},
            {"bandName", textOrNull(bandName(state.currentBand))},
            {"channels", channels},
            {"settings", settings},
            {"keys", QJsonObject {{"pf1", state.keyFunction1}, {"pf2", state.keyFunction2}}},
            {"powerTuning", QJsonArray {state.powerTuning1, state.powerTuning2}},
            {"embeddedTexts", stringArray(state.embeddedTexts)},
            {"testFrequencies", testFrequencies},
            {"codeTexts", stringArray(state.autoDialCodes)},
            {"optionSettings", optionSettings},
            {"optionTexts", optionTexts(state)}};
}

Reading fromJson(const QByteArray &json)
{
    // A fresh reader for each call, so nothing carries over between readings.
    return StateReader().read(json);
}

} // namespace ProgrammingJson
