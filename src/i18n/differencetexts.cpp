/*
 * Turns a difference between two programmings into three texts: the item, named with the window's
 * captions, and each side's value as the window would show it. By field, a number becomes a hex
 * byte, a band name, a grid option text or a list item, and stays a plain number whenever no text
 * fits. The summary compares two states together with their encoded images. It names the first
 * difference and counts the rest.
 */
#include "i18n/differencetexts.h"

#include "i18n/captions.h"
#include "i18n/celltexts.h"
#include "i18n/listitems.h"
#include "image/codec.h"
#include "rules/bands.h"
#include "rules/settingsrules.h"
#include "wording/differencewording.h"
#include "wording/messages.h"

using Differences::Difference;
using Differences::Field;
using Differences::Value;

namespace {

// The list whose items show a value, by its caption key.
struct ShownBy
{
    // The field whose values the list shows; list is its caption key as listItem looks it up.
    Field field;
    const char *list;
};

// clang-format off
constexpr ShownBy Lists[] = {
    {Field::VoicePrompt, "Combo2"}, {Field::Timeout, "Combo3"}, {Field::TimeoutWarn, "Combo4"},
    {Field::Squelch, "Combo9"}, {Field::BatterySave, "Combo6"}, {Field::Beep, "Combo7"},
    {Field::Vox, "Form5.Combo6"}, {Field::VoxGain, "Form5.Combo7"}, {Field::VoxDelay, "Form5.Combo8"},
    {Field::VoxTone, "Form5.Combo9"}, {Field::VoxCancel, "Form5.Combo6"}, {Field::VoxOffOnReceive, "Form5.Combo6"},
    {Field::PttId, "Form5.Combo4"}, {Field::Duplicate, "Form5.Combo10"}, {Field::PriorityMode, "Form5.Combo11"},
    {Field::PriorityChannel, "Form5.Combo12"}, {Field::RevertTimeA, "Form5.Combo13"},
    {Field::RevertTimeB, "Form5.Combo14"}, {Field::ReturnChannel, "Form5.Combo15"},
    {Field::DtmfRate, "Form5.Combo0"}, {Field::FirstDigitTime, "Form5.Combo16"},
    {Field::FirstDigitDelay, "Form5.Combo18"}, {Field::StarHashTone, "Form5.Combo17"}, {Field::DKey, "Form5.Combo19"},
    {Field::SideTone, "Form5.Combo20"}, {Field::GroupCallCode, "Form5.Combo22"},
    {Field::AutoResetTimer, "Form5.Combo21"}, {Field::KeyFunction1, "Form6.Combo1"}, {Field::KeyFunction2, "Form6.Combo1"},
};
// clang-format on

// The grid column whose list items show a channel's two-way choice.
int choiceColumn(Field field)
{
    // 0 stands for no choice column; column 0 is the channel number and never a two-way choice.
    switch (field) {
    case Field::Power: return 5;
    case Field::BusyLock: return 6;
    case Field::Bandwidth: return 7;
    case Field::Scan: return 8;
    default: return 0;
    }
}

// The list position a value stands at: itself, but for the two that are no positions.
int positionOf(Field field, int value)
{
    // Priority channels are stored from 1 while the list's first item is channel 1, so channel 5
    // stands at position 4.
    if (field == Field::PriorityChannel)
        return value - 1; // the channel number
    if (field == Field::FirstDigitDelay)
        return SettingsRules::firstDigitDelayPosition(value); // milliseconds
    return value;
}

QString numberValue(Field field, int value, LanguageMode mode)
{
    if (field == Field::Byte)
        return QString::number(value, 16).toUpper().rightJustified(2, u'0');
    if (field == Field::Band)
        return value >= 0 && value < Bands::items().size() ? Bands::items().at(value) : QString::number(value);
    if (const int column = choiceColumn(field))
        return CellTexts::forLanguage(mode).option(column, value ? 1 : 0);
    // Several fields share a list; a position the list lacks gives an empty item, and the search
    // goes on before falling back to the number.
    for (const ShownBy &shown : Lists)
        if (shown.field == field) {
            const QString item = listItem(QString::fromLatin1(shown.list), positionOf(field, value), mode);
            if (!item.isEmpty())
                return item;
        }
    return QString::number(value); // a number, or a position the list does not have
}

QString valueText(Field field, const Value &value, LanguageMode mode)
{
    if (const int *number = std::get_if<int>(&value))
        return numberValue(field, *number, mode);
    const QString *text = std::get_if<QString>(&value);
    // An empty text, or a value holding neither an int nor a QString, shows the comparison's
    // "none" caption.
    return text && !text->isEmpty() ? DifferenceWording::withControlsEscaped(*text)
                                    : captionText(u"Compare.none", mode);
}

// A caption as a name: without the colon some captions end with.
QString caption(const QString &key, LanguageMode mode)
{
    QString text = captionText(key, mode);
    // Only trailing ASCII or full-width colons go; mnemonics and surrounding spaces stay, unlike
    // ControlNames::plainCaption.
    while (text.endsWith(u':') || text.endsWith(u'：'))
        text.chop(1);
    return text;
}

QString itemText(const Difference &d, LanguageMode mode)
{
    const QString name = caption(QString::fromLatin1(DifferenceWording::nameOf(d.field).captionKey), mode);
    const QString number = QString::number(d.index);
    switch (d.field) {
    case Field::AutoDialCode:
    case Field::EmbeddedText: return name + u' ' + number;
    case Field::TestRxFrequency:
    case Field::TestTxFrequency: return caption(QStringLiteral("mnutestfre"), mode) + u' ' + number + u' ' + name;
    case Field::Byte: return name + u' ' + DifferenceWording::offsetText(d.index);
    default: break;
    }
    // Channel fields are those ordered up to Scan in Field. They are prefixed with the grid's
    // first header and the channel number, giving e.g. "Channel 3 Scan".
    if (d.field <= Field::Scan)
        return caption(QStringLiteral("Grid1.header[0]"), mode) + u' ' + number + u' ' + name;
    return name;
}

} // namespace

DifferenceTexts DifferenceTexts::of(const Difference &d, LanguageMode mode)
{
    return {itemText(d, mode), valueText(d.field, d.a, mode), valueText(d.field, d.b, mode)};
}

QString DifferenceTexts::summary(const EditorState &before, const EditorState &after, LanguageMode mode)
{
    const QList<Differences::Difference> differences =
        Differences::between(before, encodeImage(before), after, encodeImage(after));
    if (differences.isEmpty())
        return {};
    const QString first = of(differences.first(), mode).item;
    if (differences.size() == 1)
        return first;
    // Example: four differences give the first item and the number 3.
    return Messages::AndMore.text(mode).arg(first).arg(differences.size() - 1);
}
