#pragma once

#include "interchange/csvchanneltable.h"
#include "rules/bands.h"
#include "rules/channellist.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// Channels as the clipboard carries them. A copy puts them there three ways: as the grid shows
// them, tab-separated, a line a channel, for spreadsheets and editors; as CSV in the export's
// columns; and in this program's own format, which keeps every value exactly, for a paste into
// this window or another. A paste takes the program's own format when it is there, its values
// checked as typed ones are, else text: rows of tab- or comma-separated cells, either under a
// header line that names the CSV columns, or in the grid's columns from the cell pasted on (or
// as a header line of the grid's own names places them), with the cells as they would be typed
// into the grid (in any of the window's languages) or as the CSV columns write them.
namespace ChannelClipboard {

inline constexpr char ExactFormat[] = "application/x-qv540-channels";
inline constexpr char CsvFormat[] = "text/csv";

// The words a grid cell may hold, in every language of the window, handed in by the layer that
// knows the languages (gridWords() in i18n/celltexts.h): this one knows none.
struct GridWords
{
    QStringList toneOff;                               // the tone list's Off item
    std::array<std::array<QStringList, 2>, 4> options; // columns 5 to 8, items 0 and 1
    QStringList columnNames;                           // columns 1 to 8, as a paste's report names them
    std::array<QStringList, 9> headers;                // the grid's headings, the channel number's first
};

struct Copied
{
    QString text;     // a line a channel, its eight cells as the grid shows them between tabs
    QString csv;      // the export's header line and columns
    QByteArray exact; // ExactFormat
};

// The text grid cell (row, column) shows, in the grid's language.
using ShownCell = std::function<QString(int row, int column)>;

// The channels of rows (1 to 16) as a copy puts them on the clipboard.
Copied copy(const EditorState &state, const QList<int> &rows, const ShownCell &shown);

// Slots in the program's own format, and back. Nothing for bytes that are not that format
// whole, as another program or an older one may leave under its name.
QByteArray exactOf(const QList<ChannelList::Entry> &taken);
std::optional<QList<ChannelList::Entry>> entriesOfExact(const QByteArray &bytes);

// A text pasted at cell (row, column) of state, as spreadsheets paste: a record a channel from row
// down, its cells from column rightwards, each read as typing it into its cell does (frequencies
// in the band, onto the raster; tones and items in any language's words or the CSV columns').
// A record of all eight columns pasted at the RX column is a whole channel (an empty TX cell: no
// TX; other empty cells what a new channel has; all empty: an empty channel); a narrower one
// changes only its non-empty cells, and starts an empty channel only from its RX cell. A text
// under a header line naming the CSV columns is a channel list, a row a whole channel. A record
// refused leaves its channel as it was, and is reported with the reason, which names the grid's
// columns as words does; the records after it keep their places. The report's channels are those
// changed.
CsvChannelTable::Rows pasteText(EditorState &state, int row, int column, QStringView text, const GridWords &words);

// Why a slot of the program's own format (slot 1 and on, reported as its line) is refused: a
// value typing could not give: a frequency of other than decimal digits or off the raster, a tone
// that its text typed would not give back. Nothing for a slot typing could give, whatever its band.
std::optional<CsvChannelTable::SkippedRow> refusedSlot(const ChannelList::Entry &slot, int number,
                                                       const GridWords &words);
// Whether a slot holds a channel with a frequency outside band.
bool outsideBand(const ChannelList::Entry &slot, Bands::Limits band);

// The text when it is one value, for a single cell: no tab, comma or line end, but for line ends
// after it. Nothing for a table.
std::optional<QString> singleValue(QStringView text);

// One value pasted into cell (row, field) of state, as typing it there does
// (ChannelRules::enterValue), its words read in any language.
enum class TypedValue { Taken, OutOfBand, Unknown };
TypedValue typeValue(EditorState &state, int row, int field, const QString &value, Bands::Limits band,
                     const GridWords &words);

// What a cell text means, in any of the languages' words or the CSV columns' words: the item (0 or
// 1) of an option column (5 to 8), and a tone ("Off" is none).
std::optional<int> optionItemOf(int field, const QString &text, const GridWords &words);
std::optional<Tone> toneOf(const QString &text, const GridWords &words);

} // namespace ChannelClipboard
