#include "rules/channellist.h"

#include <algorithm>

using Column = EditorState::Column;

namespace ChannelList {

Entry entryAt(const EditorState &state, int row)
{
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

bool insertEmpty(EditorState &state, int row)
{
    if (state.channelExists(ChannelCount) || row < 1 || row > ChannelCount)
        return false;
    for (int r = ChannelCount; r > row; --r)
        setEntry(state, r, entryAt(state, r - 1));
    setEntry(state, row, {});
    return true;
}

void remove(EditorState &state, const QList<int> &rows)
{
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
    if (sorted.isEmpty() || (step < 0 && sorted.first() == 1) || (step > 0 && sorted.last() == ChannelCount))
        return std::nullopt;
    // Each group of rows side by side moves as one, the row beside it going round to its other end.
    QList<Entry> table = entriesOf(state, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    QList<bool> moving(ChannelCount, false);
    for (int row : sorted)
        moving[row - 1] = true;
    if (step < 0) {
        for (int i = 1; i < ChannelCount; ++i)
            if (moving[i] && !moving[i - 1]) {
                int end = i;
                while (end + 1 < ChannelCount && moving[end + 1])
                    ++end;
                std::rotate(table.begin() + i - 1, table.begin() + i, table.begin() + end + 1);
                i = end;
            }
    } else {
        for (int i = ChannelCount - 2; i >= 0; --i)
            if (moving[i] && !moving[i + 1]) {
                int begin = i;
                while (begin - 1 >= 0 && moving[begin - 1])
                    --begin;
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

void sortByRxFrequency(EditorState &state, QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.size() < 2)
        rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    QList<Entry> taken = entriesOf(state, rows);
    // Empty entries last; then by the frequency's value, a field of odd digits after every number.
    const auto key = [](const Entry &slot) {
        const std::optional<qint64> units = slot.channel ? slot.channel->rx.units() : std::nullopt;
        return std::tuple(!slot.channel, !units, units.value_or(0));
    };
    std::stable_sort(taken.begin(), taken.end(), [&key](const Entry &a, const Entry &b) { return key(a) < key(b); });
    for (qsizetype i = 0; i < rows.size(); ++i)
        setEntry(state, rows[i], taken[i]);
}

int place(EditorState &state, int first, const QList<Entry> &taken)
{
    int placed = 0;
    for (const Entry &slot : taken) {
        const int row = first + placed;
        if (row < 1 || row > ChannelCount)
            break;
        setEntry(state, row, slot);
        ++placed;
    }
    return placed;
}

std::optional<QList<int>> moveTo(EditorState &state, const QList<int> &rows, int target)
{
    if (rows.isEmpty() || target < 1 || target + rows.size() - 1 > ChannelCount)
        return std::nullopt;
    const QList<Entry> taken = entriesOf(state, rows);
    clear(state, rows);
    place(state, target, taken);
    QList<int> now;
    for (int i = 0; i < taken.size(); ++i)
        now << target + i;
    return now;
}

} // namespace ChannelList
