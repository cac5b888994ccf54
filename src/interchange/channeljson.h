#pragma once

#include "image/channel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>
#include <optional>

// A channel as a JSON object, both ways, in two modes: the one codec of channels that the JSON
// programming and the clipboard share.
//
// Shown, the JSON programming's: "rx", "tx" as the editor shows frequencies ("436.12500", null for
// none; read also as a decimal number of MHz), "rxTone", "txTone" as the editor writes tones
// ("67.0", "D023N", null for none), "power" "high"/"low", "busyLock" "carrier"/"off", "bandwidth"
// "wide"/"narrow", "scan" true/false.
//
// Exact, the clipboard's, which keeps every value as the image holds it: "rx", "tx" as the
// frequency field's four bytes in hex ("ffffffff" for none), tones as "" (none), "C" and the CTCSS
// value in tenths of a hertz, or "D", the DCS code in octal and its polarity letter ("D023N"),
// "highPower", "busyLock", "wide" and "scan" as booleans.
namespace ChannelJson {

enum class Mode { Shown, Exact };

// The keys of a channel's object, in the order a reader checks them: the frequencies, the tones,
// then the options.
QStringList keys(Mode mode);

QJsonObject toJson(const Channel &channel, Mode mode);

// Reads the value of one of keys(mode) into channel; false, and the channel unchanged, when the
// value is none the key can hold.
bool readValue(Channel &channel, const QString &key, const QJsonValue &value, Mode mode);

// The channel of an object in the exact mode: every key holds its value, the RX frequency is
// one. Nothing otherwise. Other keys are let be, for a later version to add.
std::optional<Channel> exactOf(const QJsonObject &object);

// A tone in either mode, as the channel's tone keys hold it, and back.
QJsonValue toneJson(const Tone &tone, Mode mode);
std::optional<Tone> toneOf(const QJsonValue &value, Mode mode);

// A frequency's text as the shown mode gives it: a text of the field's shape (kept digit by
// digit) or a decimal number of MHz (rounded to 10 Hz); null, when nullable, an empty text.
std::optional<QString> shownFrequencyText(const QJsonValue &value, bool nullable);

// The shown mode's two words of an option key ("power", "busyLock", "bandwidth"), item 0 then 1.
std::optional<std::array<const char *, 2>> wordsOf(const QString &key);

} // namespace ChannelJson
