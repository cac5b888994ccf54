#pragma once

#include "app/channelsheet.h"

#include <QObject>
#include <functional>

class ProgrammingDocument;
class QWidget;
class WindowPrompts;
struct EditorState;

// The commands that carry the channels to other files: Import CSV (an edit of the programming),
// Export CSV, and the channel sheet printed or exported as PDF. The exports and the sheet show
// the programming as it stood when the command was chosen, whatever a session brings while
// their dialogs are open.
class SheetCommands : public QObject
{
    Q_OBJECT

public:
    SheetCommands(ProgrammingDocument &document, WindowPrompts &prompts, QWidget *window);

    void importCsv();
    void exportCsv();
    void exportPdf();
    void print();

    // The channel sheet of what the window shows, in the language in force.
    ChannelSheet sheet() const;

private:
    // The sheet of a programming and the file it came from, as the window shows them.
    ChannelSheet sheetOf(const EditorState &state, const QString &file) const;

    ProgrammingDocument &m_document;
    WindowPrompts &m_prompts;
    QWidget *m_window;
};
