#pragma once

#include "image/editorstate.h"

#include <QList>
#include <array>
#include <optional>

// The channel table as a list the user rearranges: channels cleared, inserted, removed, moved,
// sorted and put in place, several at once. Each works on the editor state, as one change, so that
// the window, the tests and any other caller share it. A slot carries a channel with what its tone
// cells fall back on, so that a channel moved keeps it.
namespace ChannelList {

struct Slot
{
    std::optional<Channel> channel; // none: an empty slot
    std::array<Tone, 2> toneFallbacks;

    friend bool operator==(const Slot &, const Slot &) = default;
};

Slot slotAt(const EditorState &state, int row);
void setSlot(EditorState &state, int row, const Slot &slot);
// The slot of a channel read from a file or a text (none: an empty slot): its tone cells fall back
// on its tones where the tone list has them, as EditorState::placeChannel puts it in place.
Slot slotOfRead(const std::optional<Channel> &channel);
// The slots of the given rows (1 to 16), in the order given.
QList<Slot> slotsOf(const EditorState &state, const QList<int> &rows);

// Empties the channels of the rows.
void clear(EditorState &state, const QList<int> &rows);

// Puts an empty slot at row, moving it and those below down by one. False, and nothing changes,
// when channel 16 holds a channel, which would fall off the end.
bool insertEmpty(EditorState &state, int row);

// Removes the rows' slots: those below move up, empty slots fill the end.
void remove(EditorState &state, const QList<int> &rows);

// Moves each of the rows by step (-1 up, 1 down), keeping their order: a row moving passes the
// one beside its group. Nothing when one of them stands at the edge it moves to. The rows they
// stand at afterwards; nothing when nothing moved.
std::optional<QList<int>> move(EditorState &state, const QList<int> &rows, int step);

// Sorts the channels of the rows by RX frequency among the places they hold, the empty ones
// last; the order of channels of equal frequency stays. Fewer than two rows: all sixteen.
void sortByRxFrequency(EditorState &state, QList<int> rows);

// Puts slots at the rows from first on, one after another. How many fit: those that would go past
// channel 16 are left out.
int place(EditorState &state, int first, const QList<Slot> &taken);

// Moves the rows' slots to stand from row target on (a drop): they leave their rows, which empty,
// and take the rows from target on in their order. The rows they stand at afterwards; nothing, and
// nothing changes, when they would go past channel 16, for a channel moved off the end is lost.
std::optional<QList<int>> moveTo(EditorState &state, const QList<int> &rows, int target);

} // namespace ChannelList
