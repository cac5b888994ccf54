#pragma once

#include <QList>
#include <QObject>
#include <optional>

class ChannelGrid;
class ProgrammingDocument;
class QMimeData;
class WindowPrompts;
struct Message;

// The channel table as a list the user rearranges: the selected channels copied, cut, pasted
// over, cleared, removed with those below moving up, moved by one, sorted by a column, dragged;
// empty channels inserted, the gaps closed, a column filled down, TX set as an offset. Each change is one edit of the
// programming, which its mode may refuse; the grid keeps the channels acted on selected. The clipboard carries the
// channels as text, as CSV and exactly (ChannelClipboard).
class ChannelCommands : public QObject
{
    Q_OBJECT

public:
    ChannelCommands(ProgrammingDocument &document, WindowPrompts &prompts, ChannelGrid &grid, QObject *parent);

    // withNames: the text has a header line of the grid's column names in the window's language,
    // which a paste reads back as such.
    void copy(bool withNames = false);
    void cut();
    // At the current channel and downwards; one value on one cell is that value typed into it.
    void paste();
    void clear();
    // As many empty channels as are selected, above the first selected, which moves down with
    // those below it; refused, and said, when the last channels would fall off the end.
    void insertEmpty();
    void removeAndMoveUp();
    void move(int step); // -1 up, 1 down
    // The selected channels (all sixteen when one is) sorted by the current cell's column.
    void sortByColumn(bool descending);
    // All sixteen sorted by a column whose heading was clicked: ascending, descending when the
    // same heading is clicked again.
    void sortByHeading(int field);
    // The empty channels moved to the end, the others keeping their order.
    void closeGaps();
    // The first selected channel's value of the current column into the other selected channels;
    // a frequency with a step asked for, each further channel one step on.
    void fillDown();
    // The TX frequency of the selected channels as their RX frequency plus or minus an offset
    // asked for, or simplex.
    void setTxOffset();
    void selectAll();

private:
    void startDrag();
    // Pastes what a mime data holds at row: channels in the program's own format, else text.
    void pasteData(const QMimeData &data, int row);
    void pasteValue(const QString &value);
    void tellOverflow(int left);
    // Channels dropped on this table, or pasted in the program's own format.
    void dropped(const QList<int> &rows, bool movedWithin);
    // Says what a paste or a drop did, rows being the channels it changed, and which of them it
    // left sharing their RX frequency and RX tone with others (also in the status bar).
    void confirmPasted(const Message &message, const QList<int> &rows);
    // Says to a screen reader what an edit did: text when it changed the programming since
    // revision, else that nothing changed.
    void confirm(quint64 revision, const QString &text);
    QString said(const Message &message, const QList<int> &rows) const;
    void confirmSorted(quint64 revision, int field, bool descending);
    // Says message of the rows an edit changed, those it refused left out.
    void confirmChanged(quint64 revision, const Message &message, QList<int> rows, const QList<int> &refused);
    // Puts the channels of rows on the clipboard.
    void putOnClipboard(const QList<int> &rows, bool withNames);
    // A value asked for with the message as its question; nothing when cancelled.
    std::optional<QString> askValue(const Message &question, const QStringList &items);
    // Says which channels a list tool left as they were, when any.
    void tellRefused(const Message &message, const QList<int> &rows);

    ProgrammingDocument &m_document;
    WindowPrompts &m_prompts;
    ChannelGrid &m_grid;
    // The heading clicked last and whether it sorted descending, while the table is as it left it.
    int m_sortedField = 0;
    bool m_sortedDescending = false;
    quint64 m_sortedRevision = 0;
    bool m_pasting = false; // channels in the program's own format being pasted as a drop
};
