#pragma once

#include <array>

// The words files give a channel's two-valued settings, item 0 then item 1 as the grid's option
// lists order them (ChannelRules::optionItem): written once here, so that what an export writes
// is what an import and a paste read, and the JSON programming, `diff` and `dump` agree.
namespace ChannelWords {

using Pair = std::array<const char *, 2>;

// The busy lock: the CSV column, the JSON programming and the tool's reports.
inline constexpr Pair BusyLock {"off", "carrier"};

// The CSV columns of the grid's option columns 5 to 8 (Power, BusyLock, Mode, Skip), read in any
// case. An export writes the power in watts (CsvPowerWatts); the Skip column marks a channel left
// out of the scan, and is empty for one scanned.
// clang-format off
inline constexpr std::array<Pair, 4> Csv {{
    {"Low", "High"},
    BusyLock,
    {"NFM", "FM"},
    {"S", ""},
}};
// clang-format on
inline constexpr Pair CsvPowerWatts {"1.0W", "5.0W"};

// The JSON programming's power and bandwidth.
inline constexpr Pair JsonPower {"low", "high"};
inline constexpr Pair JsonBandwidth {"narrow", "wide"};

} // namespace ChannelWords
