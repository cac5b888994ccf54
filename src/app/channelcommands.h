#pragma once

#include <QList>
#include <QObject>

class ChannelGrid;
class ProgrammingDocument;
class QMimeData;
class WindowPrompts;

// The channel table as a list the user rearranges: the selected channels copied, cut, pasted
// over, cleared, removed with those below moving up, moved by one, sorted, dragged; an empty
// channel inserted. Each change is one edit of the programming, which its mode may refuse; the
// grid keeps the channels acted on selected. The clipboard carries the channels as text, as CSV
// and exactly (ChannelClipboard).
class ChannelCommands : public QObject
{
    Q_OBJECT

public:
    ChannelCommands(ProgrammingDocument &document, WindowPrompts &prompts, ChannelGrid &grid, QObject *parent);

    void copy();
    void cut();
    // At the current channel and downwards; one value on one cell is that value typed into it.
    void paste();
    void clear();
    // As many empty channels as are selected, above the first selected, which moves down with
    // those below it; refused, and said, when the last channels would fall off the end.
    void insertEmpty();
    void removeAndMoveUp();
    void move(int step); // -1 up, 1 down
    void sortByRxFrequency();
    void selectAll();

private:
    void startDrag();
    // Pastes what a mime data holds at row: channels in the program's own format, else text.
    void pasteData(const QMimeData &data, int row);
    void pasteValue(const QString &value);
    void tellOverflow(int left);

    ProgrammingDocument &m_document;
    WindowPrompts &m_prompts;
    ChannelGrid &m_grid;
};
