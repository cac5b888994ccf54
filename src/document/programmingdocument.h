#pragma once

#include "document/commands.h"
#include "image/editorstate.h"
#include "image/radioimage.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QUndoStack;

// The programming being edited, and the one way to change it. It holds the editor state, the
// images last saved to a file and written to the radio, the file that the title and the channel
// sheet name, the undo history, the editing lock, the session phase and the debug mode. Every
// change, from any window or command, is one step through it; it refuses, in one place, whatever
// the current mode forbids (Commands::allowed), and says when the programming, its file or its
// mode changed. The main window, the channel grid and the feature dialogs are views of it.
class ProgrammingDocument : public QObject
{
    Q_OBJECT

public:
    explicit ProgrammingDocument(QObject *parent = nullptr);
    ~ProgrammingDocument() override;

    const EditorState &state() const { return m_state; }
    // The data file what is shown came from (opened or saved, then perhaps edited), or empty:
    // none. Each state of the history keeps the file it came from.
    QString filePath() const;
    // Counts every change of what is shown: a command that asked a question compares it before
    // and after the answer, to know that it still acts on the programming it asked about.
    quint64 revision() const { return m_revision; }

    EditingMode mode() const { return m_mode; }
    bool allows(Command command) const { return Commands::allowed(command, m_mode); }
    bool isLocked() const { return m_mode.locked; }
    void setLocked(bool locked);
    void setSessionPhase(SessionPhase phase);

    // An edit by command: change is made on a copy of the state, which becomes the state, as one
    // undo step, when it differs. False, and nothing changes, when the mode refuses the command.
    bool edit(Command command, const std::function<void(EditorState &)> &change);
    // The programming replaced whole, by Open (with its file) or the result of a read: the
    // history starts afresh, the debug mode ends, and what came counts as saved.
    bool replace(Command command, const EditorState &state, const QString &filePath = {});
    // Save put image into a file. When that is what is shown, it counts as saved and the title
    // names the file; otherwise (the programming changed while the file was being chosen) the
    // file holds an earlier state and nothing here changes.
    void markSaved(const QString &filePath, const RadioImage &image);
    // A write put image into the radio: showing it again counts as saved.
    void markWritten(const RadioImage &image);

    // The image of the programming, as a write or Save would send it.
    RadioImage image() const;
    // Whether what is shown is held neither by the file saved or opened last nor by the radio
    // written or read last.
    bool hasUnsavedChanges() const;

    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();

    // The debug mode, unlocked by a gesture in the optional-functions dialog: a write then also
    // sends the power tuning. It is no edit and ends with every replacement of the programming.
    bool isDebugUnlocked() const { return m_debugUnlocked; }
    void setDebugUnlocked(bool unlocked);

signals:
    void programmingChanged();
    void filePathChanged();
    void modeChanged();
    void historyChanged(); // canUndo() or canRedo() may have changed
    void debugModeChanged(bool unlocked);

private:
    friend class ProgrammingStep;
    // A state of the history: what it holds and which entry of m_files names its file.
    struct Snapshot
    {
        EditorState state;
        int id = 0;
    };

    void restore(const Snapshot &snapshot);
    void setState(const EditorState &state, int id);

    EditorState m_state;
    // The file each state of the history came from, by its id; a save names it for the state
    // shown only, so that undo and redo never name a file for a state it does not hold.
    QHash<int, QString> m_files;
    int m_id = 0;     // the state shown
    int m_lastId = 0; // the newest id given
    quint64 m_revision = 0;
    RadioImage m_savedImage;                  // held by the file saved or opened last, or read
    std::optional<RadioImage> m_writtenImage; // held by the radio since the last write
    EditingMode m_mode;
    bool m_debugUnlocked = false;
    QUndoStack *m_history;
    bool m_pushing = false; // a step being pushed: its first redo is what is already there
};
