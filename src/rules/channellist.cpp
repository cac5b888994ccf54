/*
 * Edits the channel rows of an editor state as whole entries, each a channel with its RX and TX
 * tone fallbacks, so that inserting, removing, moving, sorting, compacting and filling keep a
 * channel and its fallbacks together. Each operation reads entries with entryAt(), rearranges them
 * as a list and writes them back with setEntry(), with rows numbered from 1. Duplicates are
 * channels with the same RX frequency and RX tone. Filling frequencies and setting offsets go
 * through ChannelRules::enterValue, so its band checks apply.
 */
#include "rules/channellist.h"

#include "rules/channelrules.h"

#include <algorithm>

using Column = EditorState::Column;

namespace ChannelList {

namespace {

QList<int> allRows()
{
    // Rows 1 to 16 listed out; wouldMove() compares whole tables through it.
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
}

} // namespace

Entry entryAt(const EditorState &state, int row)
{
    // Index 0 holds the RX tone fallback and index 1 the TX one, the order setEntry() writes back.
    return {state.channel(row), {state.toneFallback(row, Column::RxTone), state.toneFallback(row, Column::TxTone)}};
}

void setEntry(EditorState &state, int row, const Entry &slot)
{
    state.channel(row) = slot.channel;
    state.toneFallback(row, Column::RxTone) = slot.toneFallbacks[0];
    state.toneFallback(row, Column::TxTone) = slot.toneFallbacks[1];
}

Entry entryOfRead(const std::optional<Channel> &channel)
{
    // A fresh scratch state turns a channel read from a radio into an entry with the fallbacks
    // placeChannel() gives it; no channel yields an empty entry.
    EditorState scratch;
    if (channel)
        scratch.placeChannel(1, *channel);
    return entryAt(scratch, 1);
}

QList<Entry> entriesOf(const EditorState &state, const QList<int> &rows)
{
    QList<Entry> taken;
    for (int row : rows)
        taken << entryAt(state, row);
    return taken;
}

void clear(EditorState &state, const QList<int> &rows)
{
    for (int row : rows)
        setEntry(state, row, {});
}

bool insertEmpty(EditorState &state, int row, int count)
{
    // Example: row 15 with count 2 ends at 16 and is accepted; row 16 with count 2 would pass the
    // end and is refused.
    if (row < 1 || count < 1 || row + count - 1 > ChannelCount)
        return false;
    // The last count rows must be empty, since the shift pushes them off the end; a channel there
    // makes the insert fail with nothing changed.
    for (int r = ChannelCount - count + 1; r <= ChannelCount; ++r)
        if (state.channelExists(r))
            return false;
    // Copies from the bottom up, so each source row is read before it is overwritten.
    for (int r = ChannelCount; r >= row + count; --r)
        setEntry(state, r, entryAt(state, r - count));
    for (int r = row; r < row + count; ++r)
        setEntry(state, r, {});
    return true;
}

void remove(EditorState &state, const QList<int> &rows)
{
    // The kept entries, empty ones included, close up at the top, and the rows freed at the bottom
    // become empty; duplicate or out-of-range numbers in rows change nothing.
    QList<Entry> kept;
    for (int row = 1; row <= ChannelCount; ++row)
        if (!rows.contains(row))
            kept << entryAt(state, row);
    for (int row = 1; row <= ChannelCount; ++row)
        setEntry(state, row, row <= kept.size() ? kept[row - 1] : Entry {});
}

std::optional<QList<int>> move(EditorState &state, const QList<int> &rows, int step)
{
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Nothing moves when the selection already touches the edge it would move towards; the
    // direction comes from the sign of step.
    if (sorted.isEmpty() || (step < 0 && sorted.first() == 1) || (step > 0 && sorted.last() == ChannelCount))
        return std::nullopt;
    // Each group of rows side by side moves as one, the row beside it going round to its other end.
    QList<Entry> table = entriesOf(state, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    QList<bool> moving(ChannelCount, false);
    for (int row : sorted)
        moving[row - 1] = true;
    if (step < 0) {
        // Example, moving rows 3 and 4 up: the group starts at index 2, end becomes 3, and
        // rotating indices 1 to 3 turns old rows 2, 3, 4 into 3, 4, 2.
        for (int i = 1; i < ChannelCount; ++i)
            if (moving[i] && !moving[i - 1]) {
                int end = i;
                while (end + 1 < ChannelCount && moving[end + 1])
                    ++end;
                std::rotate(table.begin() + i - 1, table.begin() + i, table.begin() + end + 1);
                // Jumps to the group's end so each group rotates once.
                i = end;
            }
    } else {
        for (int i = ChannelCount - 2; i >= 0; --i)
            if (moving[i] && !moving[i + 1]) {
                int begin = i;
                while (begin - 1 >= 0 && moving[begin - 1])
                    --begin;
                // Moving down, the row below the group comes round to its top: indices 2 to 4
                // holding rows 3, 4, 5 become 5, 3, 4.
                std::rotate(table.begin() + begin, table.begin() + i + 1, table.begin() + i + 2);
                i = begin;
            }
    }
    for (int row = 1; row <= ChannelCount; ++row)
        setEntry(state, row, table[row - 1]);
    QList<int> moved;
    for (int row : sorted)
        moved << row + step;
    return moved;
}

bool wouldMove(const EditorState &state, const QList<int> &rows, int step)
{
    // Runs the move on a copy and is true only when some entry would change, so a move among
    // identical entries counts as none.
    EditorState moved = state;
    return move(moved, rows, step) && entriesOf(moved, allRows()) != entriesOf(state, allRows());
}

namespace {

// A channel's value in a column as numbers that sort as the column does; none: no value there.
std::optional<std::pair<qint64, qint64>> sortKey(const Channel &channel, int field)
{
    switch (field) {
    case Column::RxFrequency:
    case Column::TxFrequency:
        if (const auto units = ChannelRules::frequencyIn(channel, field).units())
            return std::pair(*units, qint64(0));
        return std::nullopt;
    case Column::RxTone:
    case Column::TxTone: {
        const Tone &tone = ChannelRules::toneIn(channel, field);
        switch (tone.kind()) {
        case Tone::Kind::None: return std::pair(qint64(0), qint64(0));
        case Tone::Kind::Ctcss: return std::pair(qint64(1), qint64(tone.tenths()));
        // DCS sorts after CTCSS and no tone; within DCS each code sorts by number, its inverted
        // form just after the normal one.
        case Tone::Kind::Dcs: return std::pair(qint64(2), qint64(tone.dcsCode().code * 2 + tone.dcsCode().inverted));
        }
        return std::nullopt;
    }
    default: return std::pair(qint64(ChannelRules::optionItem(channel, field)), qint64(0));
    }
}

// A frequency of units (10 Hz) as the frequency editor's text, "446.01875".
QString frequencyText(qint64 units)
{
    if (units < 0)
        return QStringLiteral("-");
    // Example: 44601875 units gives 446 and 1875, padded to five digits as 446.01875; a negative
    // value gives "-".
    return QStringLiteral("%1.%2").arg(units / 100'000).arg(units % 100'000, 5, 10, QLatin1Char('0'));
}

} // namespace

void sortBy(EditorState &state, QList<int> rows, int field, bool descending)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Fewer than two distinct rows sorts the whole table instead.
    if (rows.size() < 2)
        rows = allRows();
    QList<Entry> taken = entriesOf(state, rows);
    // Empty entries last, channels without a value before them, in either order.
    const auto rank = [field](const Entry &slot) { return !slot.channel ? 2 : !sortKey(*slot.channel, field) ? 1 : 0; };
    std::stable_sort(taken.begin(), taken.end(), [&](const Entry &a, const Entry &b) {
        if (rank(a) != rank(b))
            return rank(a) < rank(b);
        // Entries of equal nonzero rank compare equal, and stable_sort keeps their former order.
        if (rank(a) != 0)
            return false;
        const auto ka = *sortKey(*a.channel, field);
        const auto kb = *sortKey(*b.channel, field);
        return descending ? kb < ka : ka < kb;
    });
    for (qsizetype i = 0; i < rows.size(); ++i)
        setEntry(state, rows[i], taken[i]);
}

void closeGaps(EditorState &state)
{
    QList<Entry> channels;
    for (int row = 1; row <= ChannelCount; ++row)
        if (state.channelExists(row))
            channels << entryAt(state, row);
    for (int row = 1; row <= ChannelCount; ++row)
        setEntry(state, row, row <= channels.size() ? channels[row - 1] : Entry {});
}

QList<int> duplicates(const EditorState &state)
{
    QList<int> all;
    for (int row = 1; row <= ChannelCount; ++row)
        all << row;
    QList<int> rows;
    for (const QList<int> &group : duplicateGroups(state, all))
        rows << group;
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<QList<int>> duplicateGroups(const EditorState &state, const QList<int> &rows)
{
    QList<QList<int>> groups;
    QList<int> grouped;
    // Every row is scanned whatever rows holds; rows only decides which groups are returned, those
    // with at least one member in it.
    for (int row = 1; row <= ChannelCount; ++row) {
        const std::optional<Channel> &channel = state.channel(row);
        if (!channel || grouped.contains(row))
            continue;
        QList<int> group {row};
        for (int other = row + 1; other <= ChannelCount; ++other) {
            const std::optional<Channel> &twin = state.channel(other);
            if (twin && twin->rx == channel->rx && twin->rxTone == channel->rxTone)
                group << other;
        }
        // Rows already grouped are skipped later, so each duplicate set appears once, headed by
        // its lowest row.
        grouped << group;
        const bool touched = std::any_of(group.begin(), group.end(), [&](int r) { return rows.contains(r); });
        if (group.size() > 1 && touched)
            groups << group;
    }
    return groups;
}

QList<int> fillDown(EditorState &state, const QList<int> &rows, int field, qint64 step, Bands::Limits band)
{
    QList<int> refused;
    // The first listed row is the source and must hold a channel; fewer than two rows or an empty
    // source changes nothing.
    if (rows.size() < 2 || !state.channelExists(rows.first()))
        return refused;
    const Channel first = *state.channel(rows.first());
    const bool frequency = field == Column::RxFrequency || field == Column::TxFrequency;
    const std::optional<qint64> units = frequency ? ChannelRules::frequencyIn(first, field).units() : std::nullopt;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const int row = rows[i];
        if (frequency) {
            if (!units) { // odd digits or no TX: copied as they are
                if (state.channelExists(row))
                    ChannelRules::frequencyIn(*state.channel(row), field) = ChannelRules::frequencyIn(first, field);
                continue;
            }
            // Empty rows are skipped except for the RX frequency, which enterValue() is given even
            // on an empty row.
            if (!state.channelExists(row) && field != Column::RxFrequency)
                continue;
            // Each following row gets the source plus step times its place in the list: from
            // 44600625 units with a step of 1250, the second listed row gets 446.01875.
            const auto edit =
                ChannelRules::enterValue(state, row, field, {frequencyText(*units + step * i), std::nullopt}, band);
            if (edit == ChannelRules::CellEdit::OutOfBand || edit == ChannelRules::CellEdit::Erased)
                refused << row;
            continue;
        }
        if (!state.channelExists(row))
            continue;
        Channel &channel = *state.channel(row);
        if (field == Column::RxTone || field == Column::TxTone) {
            ChannelRules::toneIn(channel, field) = ChannelRules::toneIn(first, field);
            // The source's tone fallback is copied with the tone, so the pair stays together.
            state.toneFallback(row, field) = state.toneFallback(rows.first(), field);
        } else {
            ChannelRules::setOption(channel, field, ChannelRules::optionItem(first, field));
        }
    }
    return refused;
}

QList<int> setTxOffset(EditorState &state, const QList<int> &rows, std::optional<qint64> offset, Bands::Limits band)
{
    QList<int> refused;
    for (int row : rows) {
        if (!state.channelExists(row))
            continue;
        Channel &channel = *state.channel(row);
        const std::optional<qint64> rx = channel.rx.units();
        if (!offset || !rx) { // simplex, or an RX field of odd digits: TX as RX exactly
            // With an offset but an unreadable RX, the row is left as it is and not counted as
            // refused.
            if (offset)
                continue;
            channel.tx = channel.rx;
            continue;
        }
        // Example: RX 44600625 units with an offset of -500000 gives TX 441.00625.
        const auto edit = ChannelRules::enterValue(state, row, Column::TxFrequency,
                                                   {frequencyText(*rx + *offset), std::nullopt}, band);
        if (edit == ChannelRules::CellEdit::OutOfBand || edit == ChannelRules::CellEdit::Unchanged)
            refused << row;
    }
    return refused;
}

int place(EditorState &state, int first, const QList<Entry> &taken)
{
    int placed = 0;
    for (const Entry &slot : taken) {
        const int row = first + placed;
        // Placing stops at the last row; the count returned is below taken.size() when the block
        // runs past the end.
        if (row < 1 || row > ChannelCount)
            break;
        setEntry(state, row, slot);
        ++placed;
    }
    return placed;
}

std::optional<QList<int>> moveTo(EditorState &state, const QList<int> &rows, int target)
{
    // The whole block must fit from target on, so nothing is cut off.
    if (rows.isEmpty() || target < 1 || target + rows.size() - 1 > ChannelCount)
        return std::nullopt;
    const QList<Entry> taken = entriesOf(state, rows);
    // The source rows are cleared before placing, so an overlapping target keeps the moved
    // entries, and a source row outside the target ends up empty.
    clear(state, rows);
    place(state, target, taken);
    QList<int> now;
    for (int i = 0; i < taken.size(); ++i)
        now << target + i;
    return now;
}

} // namespace ChannelList
