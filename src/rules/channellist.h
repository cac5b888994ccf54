#pragma once

#include "image/editorstate.h"
#include "rules/bands.h"

#include <QList>
#include <array>
#include <optional>

// The channel table as a list the user rearranges: channels cleared, inserted, removed, moved,
// sorted and put in place, several at once. Each works on the editor state, as one change, so that
// the window, the tests and any other caller share it. An entry carries a channel with what its tone
// cells fall back on, so that a channel moved keeps it.
namespace ChannelList {

struct Entry
{
    std::optional<Channel> channel; // none: an empty entry
    std::array<Tone, 2> toneFallbacks;

    friend bool operator==(const Entry &, const Entry &) = default;
};

Entry entryAt(const EditorState &state, int row);
void setEntry(EditorState &state, int row, const Entry &slot);
// The entry of a channel read from a file or a text (none: an empty entry): its tone cells fall back
// on its tones where the tone list has them, as EditorState::placeChannel puts it in place.
Entry entryOfRead(const std::optional<Channel> &channel);
// The entries of the given rows (1 to 16), in the order given.
QList<Entry> entriesOf(const EditorState &state, const QList<int> &rows);

// Empties the channels of the rows.
void clear(EditorState &state, const QList<int> &rows);

// Puts count empty entries at row, moving it and those below down by count. False, and nothing
// changes, when one of the last count channels holds a channel, which would fall off the end.
bool insertEmpty(EditorState &state, int row, int count = 1);

// Removes the rows' entries: those below move up, empty entries fill the end.
void remove(EditorState &state, const QList<int> &rows);

// Moves each of the rows by step (-1 up, 1 down), keeping their order: a row moving passes the
// one beside its group. Nothing when one of them stands at the edge it moves to. The rows they
// stand at afterwards; nothing when nothing moved.
std::optional<QList<int>> move(EditorState &state, const QList<int> &rows, int step);

// Whether moving the rows by step would change the table: not at an edge, nor empty rows past
// empty rows. The window greys a move that would do nothing.
bool wouldMove(const EditorState &state, const QList<int> &rows, int step);

// Sorts the channels of the rows by the value of a column (an EditorState column) among the places
// they hold, ascending or descending: channels without a value there (a frequency field of odd
// digits, no TX frequency) after those with one, the empty entries last in either order; the order
// of channels of equal value stays. Fewer than two rows: all sixteen. Tones sort Off first, then
// CTCSS by frequency, then DCS by code (normal before inverted); options by their list's order.
void sortBy(EditorState &state, QList<int> rows, int field, bool descending);
inline void sortByRxFrequency(EditorState &state, QList<int> rows)
{
    sortBy(state, std::move(rows), EditorState::RxFrequency, false);
}

// Moves the empty entries to the end, the channels keeping their order.
void closeGaps(EditorState &state);

// The rows of channels that share their RX frequency and RX tone with another channel.
QList<int> duplicates(const EditorState &state);
// The channels sharing their RX frequency and RX tone, group by group in the order of their
// first rows, each group of two or more in row order; only the groups holding one of rows.
QList<QList<int>> duplicateGroups(const EditorState &state, const QList<int> &rows);

// The first row's value of field copied into the other rows: a frequency plus step (units of
// 10 Hz) for each row further, through the band and raster rules as if typed (an RX frequency
// starting a channel in an empty row, as typing does); a tone or an option into the rows that hold
// a channel. The rows whose frequency fell outside the band, which keep theirs.
QList<int> fillDown(EditorState &state, const QList<int> &rows, int field, qint64 step, Bands::Limits band);

// The TX frequency of the rows' channels set to their RX frequency plus offset (units of 10 Hz,
// negative below), through the band and raster rules; none: simplex, TX = RX. The rows whose TX
// frequency would fall outside the band, which keep theirs.
QList<int> setTxOffset(EditorState &state, const QList<int> &rows, std::optional<qint64> offset, Bands::Limits band);

// Puts entries at the rows from first on, one after another. How many fit: those that would go past
// channel 16 are left out.
int place(EditorState &state, int first, const QList<Entry> &taken);

// Moves the rows' entries to stand from row target on (a drop): they leave their rows, which empty,
// and take the rows from target on in their order. The rows they stand at afterwards; nothing, and
// nothing changes, when they would go past channel 16, for a channel moved off the end is lost.
std::optional<QList<int>> moveTo(EditorState &state, const QList<int> &rows, int target);

} // namespace ChannelList
