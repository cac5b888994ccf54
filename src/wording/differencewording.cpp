/*
 * Words each difference between two programmings for the command-line tool, either as a printed
 * line or as a JSON object. A table pairs each field with its caption key and English name, and
 * both lookups walk it from the top. section() and isChannelValue() derive a field's group from
 * its place in the Field enumeration, so each group must stay contiguous there. Values are a
 * variant of int, text or neither; valueText and valueJson share the rules that turn two-way
 * channel choices into dump --json words and empty frequencies or tones into none or null.
 */
#include "wording/differencewording.h"

#include "image/textconversions.h"
#include "interchange/channelwords.h"

#include <QJsonValue>

using Differences::Difference;
using Differences::Field;
using Differences::Value;

namespace DifferenceWording {

namespace {

// clang-format off
struct Row
{
    Field field;
    Name name;
};

// Searched by field in nameOf and by caption key in englishNameOfCaption; if a caption key
// appeared twice, its first row would win.
const Row Names[] = {
    {Field::ChannelAdded,      {"Compare.added",    "added"}},
    {Field::ChannelRemoved,    {"Compare.removed",  "removed"}},
    {Field::RxFrequency,       {"Grid1.header[1]",  "RX frequency"}},
    {Field::RxTone,            {"Compare.rxTone",   "RX QT/DQT"}},
    {Field::TxFrequency,       {"Grid1.header[3]",  "TX frequency"}},
    {Field::TxTone,            {"Compare.txTone",   "TX QT/DQT"}},
    {Field::Power,             {"Grid1.header[5]",  "Power"}},
    {Field::BusyLock,          {"Grid1.header[6]",  "Forbid"}},
    {Field::Bandwidth,         {"Grid1.header[7]",  "Band"}},
    {Field::Scan,              {"Grid1.header[8]",  "Scan"}},
    {Field::Band,              {"Label3",           "Band"}},
    {Field::VoicePrompt,       {"Label4",           "Language"}},
    {Field::Timeout,           {"Label5",           "Time-out"}},
    {Field::TimeoutWarn,       {"Label1",           "Time-out Warn"}},
    {Field::Squelch,           {"Label6",           "Squelch Grade"}},
    {Field::BatterySave,       {"Label7",           "Battery Save"}},
    {Field::Beep,              {"Label8",           "Beep"}},
    {Field::Vox,               {"Form5.Label8",     "VOX Function"}},
    {Field::VoxGain,           {"Form5.Label10",    "VOX GBIN"}},
    {Field::VoxDelay,          {"Form5.Label9",     "VOX Delay time"}},
    {Field::VoxTone,           {"Form5.Label7",     "VOX volume control"}},
    {Field::VoxCancel,         {"Form5.Check3",     "Cancel operation"}},
    {Field::VoxOffOnReceive,   {"Form5.Check4",     "Received banned VOX"}},
    {Field::PttId,             {"Form5.Label4",     "PTT ID"}},
    {Field::Duplicate,         {"Form5.Label11",    "Duplicate"}},
    {Field::PriorityMode,      {"Form5.Label14",    "Priority"}},
    {Field::PriorityChannel,   {"Form5.Label15",    "Preferred channel"}},
    {Field::RevertTimeA,       {"Form5.Label17",    "Retrace Time A"}},
    {Field::RevertTimeB,       {"Form5.Label16",    "Retrace Time B"}},
    {Field::ReturnChannel,     {"Form5.Label18",    "Return channel"}},
    {Field::ScanReceiveDelay,  {"Form5.Label19",    "Scan receive delay time(S)"}},
    {Field::ScanTransmitDelay, {"Form5.Label20",    "Scan launch delay time(S)"}},
    // The DTMF page's captions are Chinese in every language; the tool names them in English.
    {Field::DtmfRate,          {"Form5.Label25",    "DTMF rate"}},
    {Field::FirstDigitTime,    {"Form5.Label21",    "first digit time"}},
    {Field::FirstDigitDelay,   {"Form5.Label23",    "first digit delay (ms)"}},
    {Field::StarHashTone,      {"Form5.Label22",    "* and # tone"}},
    {Field::DKey,              {"Form5.Label24",    "D key"}},
    {Field::SideTone,          {"Form5.Label26",    "DTMF side tone"}},
    {Field::GroupCallCode,     {"Form5.Label28",    "group call code"}},
    {Field::AutoResetTimer,    {"Form5.Label27",    "auto reset timer"}},
    {Field::AutoDialCode,      {"Form5.mfgrid1.header[1]", "auto-dial code"}},
    {Field::PttIdCode,         {"Form5.Label1",     "PTT ID code"}},
    {Field::PttStartCode,      {"Form5.Label13",    "PTT start code"}},
    {Field::PttEndCode,        {"Form5.Label12",    "PTT end code"}},
    {Field::KeyFunction1,      {"Form6.Label1",     "PF1"}},
    {Field::KeyFunction2,      {"Form6.Label2",     "PF2"}},
    {Field::EmbeddedText,      {"mnusetin",         "Embedded information"}},
    {Field::PowerTuningHigh,   {"Form2.Frame1",     "TX-Hight Power"}},
    {Field::PowerTuningLow,    {"Form2.Frame2",     "TX-Low Power"}},
    {Field::TestRxFrequency,   {"Form4.mfgrid1.header[1]", "RX Frequency"}},
    {Field::TestTxFrequency,   {"Form4.mfgrid1.header[2]", "TX Frequency"}},
    {Field::Byte,              {"Compare.byte",     "byte"}},
};
// clang-format on

bool isChannelValue(Field field)
{
    // Channel fields must come first in the enumeration and end at Scan; a new channel field
    // placed after Scan would not count as a channel value.
    return field <= Field::Scan;
}

bool isTestFrequency(Field field)
{
    return field == Field::TestRxFrequency || field == Field::TestTxFrequency;
}

// The channel's two-way choices as dump --json writes them.
QString channelChoice(Field field, int item)
{
    switch (field) {
    // item picks index 1 for any non-zero value and 0 for zero, so a stored 2 reads as the second
    // word.
    case Field::Power: return QLatin1StringView(ChannelWords::JsonPower.at(item ? 1 : 0));
    case Field::BusyLock: return QLatin1StringView(ChannelWords::BusyLock.at(item ? 1 : 0));
    case Field::Bandwidth: return QLatin1StringView(ChannelWords::JsonBandwidth.at(item ? 1 : 0));
    // Reached only for Scan among the channel choices, which has no word list of its own.
    default: return item ? QStringLiteral("yes") : QStringLiteral("no");
    }
}

bool isChannelChoice(Field field)
{
    return field == Field::Power || field == Field::BusyLock || field == Field::Bandwidth || field == Field::Scan;
}

bool isFrequencyOrTone(Field field)
{
    // These texts print bare, and as none (null in JSON) when empty; every other text is quoted.
    return field == Field::RxFrequency || field == Field::RxTone || field == Field::TxFrequency
        || field == Field::TxTone || field == Field::ChannelAdded || field == Field::ChannelRemoved
        || isTestFrequency(field);
}

// A stored text in quotes, one line whatever it holds: quotes, backslashes and control
// characters escaped.
QString quoted(const QString &text)
{
    return u'"' + escapedText(text, Escapes::ControlsAndQuotes) + u'"';
}

QString valueText(const Difference &d, const Value &value)
{
    if (const int *number = std::get_if<int>(&value)) {
        if (d.field == Field::Byte)
            return QStringLiteral("%1").arg(*number, 2, 16, QLatin1Char('0')).toUpper();
        return isChannelChoice(d.field) ? channelChoice(d.field, *number) : QString::number(*number);
    }
    if (const QString *text = std::get_if<QString>(&value))
        return isFrequencyOrTone(d.field) ? (text->isEmpty() ? QStringLiteral("none") : *text) : quoted(*text);
    return QStringLiteral("none");
}

QJsonValue valueJson(const Difference &d, const Value &value)
{
    // Power, busy lock and bandwidth become their words, and Scan becomes a JSON boolean where any
    // non-zero value is true. Every other number stays numeric, so a byte is a plain number here,
    // unlike its hex in line().
    if (const int *number = std::get_if<int>(&value))
        return isChannelChoice(d.field) && d.field != Field::Scan ? QJsonValue(channelChoice(d.field, *number))
            : d.field == Field::Scan                              ? QJsonValue(*number != 0)
                                                                  : QJsonValue(*number);
    if (const QString *text = std::get_if<QString>(&value))
        return isFrequencyOrTone(d.field) && text->isEmpty() ? QJsonValue() : QJsonValue(*text);
    return QJsonValue();
}

// The field's name as the tool prints it, numbered where the number is part of the name.
QString fieldName(const Difference &d)
{
    // A field with no row gives an empty name, since nameOf returns empty strings then.
    const QString name = QString::fromUtf8(nameOf(d.field).english);
    // Auto-dial codes and embedded texts carry their slot, as "auto-dial code 3"; a byte is named
    // by its offset alone.
    if (d.field == Field::AutoDialCode || d.field == Field::EmbeddedText)
        return QStringLiteral("%1 %2").arg(name).arg(d.index);
    if (d.field == Field::Byte)
        return offsetText(d.index);
    return name;
}

} // namespace

QString withControlsEscaped(const QString &text)
{
    return escapedText(text, Escapes::Controls);
}

QString offsetText(int offset)
{
    // Upper-case hex padded to four digits: 416 gives 0x01A0. An offset above 0xFFFF keeps all its
    // digits.
    return QStringLiteral("0x") + QString::number(offset, 16).toUpper().rightJustified(4, u'0');
}

QString section(Field field)
{
    // Each bound below depends on Field's order: a field takes the first group whose last member
    // it does not pass.
    if (isChannelValue(field))
        return QStringLiteral("channel");
    if (field == Field::Band)
        return QStringLiteral("band");
    // Band is singled out before this bound, so it is never reported as a setting.
    if (field <= Field::Beep)
        return QStringLiteral("setting");
    if (field <= Field::PttEndCode)
        return QStringLiteral("optional function");
    if (field <= Field::KeyFunction2)
        return QStringLiteral("key");
    if (field == Field::EmbeddedText)
        return QStringLiteral("embedded text");
    if (field <= Field::PowerTuningLow)
        return QStringLiteral("debug");
    if (isTestFrequency(field))
        return QStringLiteral("test frequency");
    return QStringLiteral("byte");
}

Name nameOf(Field field)
{
    for (const Row &row : Names)
        if (row.field == field)
            return row.name;
    // Empty strings rather than null pointers, so callers can build a QString from either member.
    return {"", ""};
}

const char *englishNameOfCaption(QStringView captionKey)
{
    for (const Row &row : Names)
        if (captionKey == QLatin1StringView(row.name.captionKey))
            return row.name.english;
    return nullptr;
}

QString line(const Difference &d)
{
    // Added or removed channels have no values to show: "channel 5: added".
    if (d.field == Field::ChannelAdded || d.field == Field::ChannelRemoved)
        return QStringLiteral("channel %1: %2").arg(d.index).arg(QLatin1StringView(nameOf(d.field).english));
    QString where;
    // Channel values and test-frequency rows are prefixed with their section and row number, and a
    // byte with the word byte; settings get no prefix.
    if (isChannelValue(d.field) || isTestFrequency(d.field))
        where = QStringLiteral("%1 %2 ").arg(section(d.field)).arg(d.index);
    else if (d.field == Field::Byte)
        where = QStringLiteral("byte ");
    return QStringLiteral("%1%2: %3 -> %4").arg(where, fieldName(d), valueText(d, d.a), valueText(d, d.b));
}

QJsonObject json(const Difference &d)
{
    // what and field are always present; channel appears only for channel values and
    // test-frequency rows.
    QJsonObject object {{"what", section(d.field)}, {"field", fieldName(d)}};
    if (isChannelValue(d.field) || isTestFrequency(d.field))
        object.insert("channel", d.index);
    object.insert("a", valueJson(d, d.a));
    object.insert("b", valueJson(d, d.b));
    return object;
}

} // namespace DifferenceWording
