#pragma once

#include "interchange/csvchanneltable.h"
#include "wording/messages.h"

#include <QString>
#include <functional>

// How an import of a CSV channel list is reported, in the words of one language.
namespace CsvWording {

using Wording = MessageWording;

// "line 7: Tone \"TSQL-R\" is a mode the radio cannot do".
QString skippedRowText(const CsvChannelTable::SkippedRow &row, const Wording &wording);

// Why a file could not be imported at all: "it has no Frequency column."
QString failureText(const CsvChannelTable::Import &import, const Wording &wording);

// How many skipped rows a report names; the rest are counted.
inline constexpr int NamedRows = 20;

// The report of an import: how many channels came from the file, or why none could, then the
// skipped rows, at most maxRows of them.
QString reportText(const CsvChannelTable::Import &import, const QString &fileName, const Wording &wording,
                   int maxRows = NamedRows);

// The report of a paste from text: how many channels were pasted, or why none could be, then the
// rows skipped, at most maxRows of them.
QString pasteReportText(const CsvChannelTable::Rows &rows, const Wording &wording, int maxRows = NamedRows);

} // namespace CsvWording
