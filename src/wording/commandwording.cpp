/*
 * Picks one of three wordings for channel numbers: a single one, a run rising by one, or a list
 * joined by the language's separator.
 */
#include "wording/commandwording.h"

namespace CommandWording {

QString channels(const QList<int> &rows, const MessageWording &wording)
{
    if (rows.isEmpty())
        return {};
    if (rows.size() == 1)
        return wording(Messages::ChannelOne).arg(rows.first());
    // {2,3,4} is a run; {4,3,2} and {2,2} are not.
    bool run = true;
    for (qsizetype i = 1; i < rows.size(); ++i)
        run &= rows[i] == rows[i - 1] + 1;
    if (run)
        return wording(Messages::ChannelRange).arg(rows.first()).arg(rows.last());
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row);
    return wording(Messages::ChannelSome).arg(numbers.join(wording(Messages::ListSeparator)));
}

} // namespace CommandWording
