#pragma once

#include "editor/bands.h"
#include "editor/channellist.h"
#include "i18n/celltexts.h"
#include "interchange/csvchanneltable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// Channels as the clipboard carries them. A copy puts them there three ways: as the grid shows
// them, tab-separated, a line a channel, for spreadsheets and editors; as CSV in the export's
// columns; and in this program's own format, which keeps every value exactly, for a paste into
// this window or another. A paste takes the program's own format when it is there, else text:
// rows of tab- or comma-separated cells, either under a header line that names the CSV
// columns, or without one in the grid's column order with the cells as they would be typed into
// the grid (in any of the three languages) or as the CSV columns write them.
namespace ChannelClipboard {

inline constexpr char ExactFormat[] = "application/x-qv540-channels";
inline constexpr char CsvFormat[] = "text/csv";

struct Copied
{
    QString text;     // a line a channel, its eight cells as the grid shows them between tabs
    QString csv;      // the export's header line and columns
    QByteArray exact; // ExactFormat
};

// The channels of rows (1 to 16) as a copy puts them on the clipboard, the texts in the grid's
// language.
Copied copy(const EditorState &state, const QList<int> &rows, const CellTexts &shown);

// Slots in the program's own format, and back. Nothing for bytes that are not that format
// whole, as another program or an older one may leave under its name.
QByteArray exactOf(const QList<ChannelList::Slot> &taken);
std::optional<QList<ChannelList::Slot>> slotsOfExact(const QByteArray &bytes);

// The rows of a text pasted at a channel with room channels from it to channel 16: each row
// becomes a channel as the grid or the CSV import would take its cells (frequencies in base's
// band, lowered onto the raster; an empty cell what a new channel has; a row of empty cells an
// empty channel), or is skipped with the reason. Skipped rows name the grid's columns in
// language.
CsvChannelTable::Rows rowsOfText(QStringView text, const EditorState &base, int room, LanguageMode language);

// The text when it is one value, for a single cell: no tab, comma or line end, but for line ends
// after it. Nothing for a table.
std::optional<QString> singleValue(QStringView text);

// One value typed into cell (row, field) of state, as typing it there does: a frequency through
// the band and raster rules, a tone or a list item as its editor takes it; in a row without a
// channel it goes into the RX frequency, which alone starts one.
enum class TypedValue { Taken, OutOfBand, Unknown };
TypedValue typeValue(EditorState &state, int row, int field, const QString &value, Bands::Limits band);

// What a cell text means, in any of the three languages' words or the CSV columns' words: the
// item (0 or 1) of an option column (5 to 8), and a tone ("Off" is none).
std::optional<int> optionItemOf(int field, const QString &text);
std::optional<Tone> toneOf(const QString &text);

} // namespace ChannelClipboard
