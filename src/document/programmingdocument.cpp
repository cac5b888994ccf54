/*
 * Keeps the programming being edited and its undo history; edit and replace are the only ways in,
 * and each first checks the command against the current mode. Every change gets a fresh id, and
 * that id's entry in m_files names the file the state came from, so undo and redo bring back both
 * the state and its file name through setState. setState also bumps the revision and emits the
 * signals. Each history step is a ProgrammingStep holding two snapshots. Pushing a step runs its
 * redo at once, and m_pushing makes that redo do nothing because edit has already set the state.
 */
#include "document/programmingdocument.h"

#include "image/codec.h"

#include <QScopedValueRollback>
#include <QUndoCommand>
#include <QUndoStack>

// One step of the history: the programming before a change and after it.
class ProgrammingStep : public QUndoCommand
{
public:
    ProgrammingStep(ProgrammingDocument *document, ProgrammingDocument::Snapshot before,
                    ProgrammingDocument::Snapshot after)
        : m_document(document)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {}
    void undo() override { m_document->restore(m_before); }
    void redo() override { m_document->restore(m_after); }

private:
    ProgrammingDocument *m_document;
    ProgrammingDocument::Snapshot m_before;
    ProgrammingDocument::Snapshot m_after;
};

ProgrammingDocument::ProgrammingDocument(QObject *parent) : QObject(parent), m_history(new QUndoStack(this))
{
    connect(m_history, &QUndoStack::canUndoChanged, this, &ProgrammingDocument::historyChanged);
    connect(m_history, &QUndoStack::canRedoChanged, this, &ProgrammingDocument::historyChanged);
    // The default state counts as saved, so a new document has no unsaved changes.
    m_savedImage = image();
}

// The history goes before the views its signals would reach.
ProgrammingDocument::~ProgrammingDocument()
{
    m_history->disconnect(this);
}

QString ProgrammingDocument::filePath() const
{
    // An id with no entry gives an empty path, as id 0 does before any change.
    return m_files.value(m_id);
}

void ProgrammingDocument::setLocked(bool locked)
{
    if (m_mode.locked == locked)
        return;
    m_mode.locked = locked;
    emit modeChanged();
}

void ProgrammingDocument::setSessionPhase(SessionPhase phase)
{
    if (m_mode.session == phase)
        return;
    m_mode.session = phase;
    emit modeChanged();
}

bool ProgrammingDocument::edit(Command command, const std::function<void(EditorState &)> &change)
{
    if (!allows(command))
        return false;
    EditorState changed = m_state;
    change(changed);
    // A Clears command that changes nothing still makes a step while a file is named, so the tie
    // is cut and undo brings it back; with no file named it is a no-op that reports success.
    const bool detaches = Commands::fileTie(command) == FileTie::Clears && !filePath().isEmpty();
    if (changed == m_state && !detaches)
        return true;
    // The new state came from the file the shown one came from, unless the command cuts the tie.
    const int id = ++m_lastId;
    m_files.insert(id, Commands::fileTie(command) == FileTie::Clears ? QString() : filePath());
    Snapshot before {m_state, m_id};
    Snapshot after {std::move(changed), id};
    // The state is set first, then pushed: m_pushing turns the redo that push runs into nothing,
    // so programmingChanged fires once.
    setState(after.state, after.id);
    const QScopedValueRollback pushing(m_pushing, true);
    m_history->push(new ProgrammingStep(this, std::move(before), std::move(after)));
    return true;
}

bool ProgrammingDocument::replace(Command command, const EditorState &state, const QString &filePath)
{
    if (!allows(command))
        return false;
    // Sets takes the given path, Clears takes none, and Keeps takes the path of the state shown
    // now.
    const QString file = Commands::fileTie(command) == FileTie::Sets ? filePath
        : Commands::fileTie(command) == FileTie::Clears              ? QString()
                                                                     : this->filePath();
    m_history->clear();
    setDebugUnlocked(false);
    // What was opened or read counts as saved, and any earlier write no longer does.
    m_savedImage = encodeImage(state);
    m_writtenImage.reset();
    const int id = ++m_lastId;
    // The new id's entry must exist before setState, which compares the old and new file names to
    // decide on filePathChanged.
    m_files.insert(id, file);
    setState(state, id);
    m_files = {{id, file}}; // the history is gone: only the new state is left to name a file
    return true;
}

void ProgrammingDocument::markSaved(const QString &filePath, const RadioImage &image)
{
    if (image != this->image())
        return;
    m_savedImage = image;
    const QString file = this->filePath();
    m_files.insert(m_id, filePath);
    if (filePath != file)
        emit filePathChanged();
}

void ProgrammingDocument::markWritten(const RadioImage &image)
{
    m_writtenImage = image;
}

RadioImage ProgrammingDocument::image() const
{
    return encodeImage(m_state);
}

bool ProgrammingDocument::hasUnsavedChanges() const
{
    const RadioImage shown = image();
    // Without a write since the last replacement the optional is empty and never equals an image,
    // so only the saved image counts.
    return shown != m_savedImage && shown != m_writtenImage;
}

bool ProgrammingDocument::canUndo() const
{
    // The mode can refuse Undo while the stack still has steps, as it does while a session runs.
    return m_history->canUndo() && allows(Command::Undo);
}

bool ProgrammingDocument::canRedo() const
{
    return m_history->canRedo() && allows(Command::Redo);
}

bool ProgrammingDocument::undo()
{
    if (!canUndo())
        return false;
    m_history->undo();
    return true;
}

bool ProgrammingDocument::redo()
{
    if (!canRedo())
        return false;
    m_history->redo();
    return true;
}

void ProgrammingDocument::setDebugUnlocked(bool unlocked)
{
    if (m_debugUnlocked == unlocked)
        return;
    m_debugUnlocked = unlocked;
    emit debugModeChanged(unlocked);
}

void ProgrammingDocument::restore(const Snapshot &snapshot)
{
    if (!m_pushing)
        setState(snapshot.state, snapshot.id);
}

void ProgrammingDocument::setState(const EditorState &state, int id)
{
    const QString file = filePath();
    m_state = state;
    m_id = id;
    ++m_revision;
    emit programmingChanged();
    if (filePath() != file)
        emit filePathChanged();
}
