#pragma once

#include "image/editorstate.h"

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

// Puts an empty entry at row, moving it and those below down by one. False, and nothing changes,
// when channel 16 holds a channel, which would fall off the end.
bool insertEmpty(EditorState &state, int row);

// Removes the rows' entries: those below move up, empty entries fill the end.
void remove(EditorState &state, const QList<int> &rows);

// Moves each of the rows by step (-1 up, 1 down), keeping their order: a row moving passes the
// one beside its group. Nothing when one of them stands at the edge it moves to. The rows they
// stand at afterwards; nothing when nothing moved.
std::optional<QList<int>> move(EditorState &state, const QList<int> &rows, int step);

// Sorts the channels of the rows by RX frequency among the places they hold, the empty ones
// last; the order of channels of equal frequency stays. Fewer than two rows: all sixteen.
void sortByRxFrequency(EditorState &state, QList<int> rows);

// Puts entries at the rows from first on, one after another. How many fit: those that would go past
// channel 16 are left out.
int place(EditorState &state, int first, const QList<Entry> &taken);

// Moves the rows' entries to stand from row target on (a drop): they leave their rows, which empty,
// and take the rows from target on in their order. The rows they stand at afterwards; nothing, and
// nothing changes, when they would go past channel 16, for a channel moved off the end is lost.
std::optional<QList<int>> moveTo(EditorState &state, const QList<int> &rows, int target);

} // namespace ChannelList
