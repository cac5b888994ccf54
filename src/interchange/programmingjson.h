#pragma once

#include "image/editorstate.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A whole programming as one JSON object: what `qv540-cli dump --json` prints and
// `qv540-cli encode` reads back. Frequencies and tones are texts as the editor shows them
// ("436.12500", "67.0", "D023N"), null for none; settings are list positions.
namespace ProgrammingJson {

// The value of the "format" key, to be raised when the format changes.
inline constexpr char Format[] = "qv540/1";

// "format", "band", "bandName", "channels" (those that exist), "settings", "keys",
// "powerTuning", "embeddedTexts", "testFrequencies", "codeTexts" (the auto-dial codes),
// "optionSettings" (the DTMF group) and "optionTexts" (the optional functions as 24 texts, in
// the numbered slots the format has always had).
QJsonObject toJson(const EditorState &state);

// Why a value is refused, as a value: the wording layer says it (JsonWording), with the values
// in the order its wording names them. A value given stands as JSON writes it, a text in quotes,
// but at most a short part of it on one line (excerptOf), whatever its length or its bytes.
struct Refusal
{
    enum class Reason {
        NotJson, // the parser's words, the byte it stopped at
        NotOneObject,
        KeyTwice,      // the key, quoted
        UnknownFormat, // the value given, the format read
        WrongBandName, // the value given, the band, its name
        NotChannelArray,
        ChannelMissing,
        ChannelTwice, // the channel
        RxMissing,
        DelayOffStep, // the milliseconds given, the lowest and highest allowed
        NotText,
        UnknownKey,          // where it stands (empty: the object), the keys it may hold
        NotObject,           // the keys it must hold
        NotArray,            // the values it must hold
        NotWholeNumber,      // the value given
        OutOfRange,          // the value given, the lowest and highest allowed
        NotDigits,           // the text given, the lowest and highest allowed
        NotFrequency,        // the value given
        NotFrequencyNorNull, // the value given
        NotTone,             // the value given
        NeitherWord,         // the value given, the two words
        NotBoolean,          // the value given
        TextNotKept,         // the value given, what it would read back as, the field's size
    };
    Reason reason = Reason::NotJson;
    QStringList values;
};

// A channel kept although its frequency is unusual, which encode reports.
struct Warning
{
    enum class Kind {
        NotAFrequency, // digits that are no frequency
        OutsideBand,   // outside band (its name)
        OffRaster,     // off the 5 kHz and 6.25 kHz rasters
    };
    Kind kind;
    QString field;     // "channels[0].rx"
    QString frequency; // as the field holds it
    QString band;      // OutsideBand: the band's name
};

struct Reading
{
    std::optional<EditorState> state; // nothing when a value is refused
    QString field;                    // the refused value's field, such as "channels[0].rx"; empty for the whole text
    Refusal refusal;                  // why, when a value is refused
    QList<Warning> warnings;          // channels kept outside the band or off the raster
};

// The editor state a JSON object describes. A missing key keeps its start value; a channel key
// missing from a channel takes what a new channel gets. Every value is checked for what a data
// file can hold: a frequency of the field's shape or a decimal number of MHz, a tone as the
// editor writes it, settings in their ranges, texts a data file keeps as they are. Unknown keys
// are refused, so that a misspelt one does not pass unnoticed.
Reading fromJson(const QByteArray &json);

} // namespace ProgrammingJson
