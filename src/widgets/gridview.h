#pragma once

#include <QTableView>
#include <functional>
#include <optional>

// A grid of cells edited in place, as every grid of the program behaves: a plain click, Enter or
// F2 opens a cell's editor (a cell the model does not make editable stays shut, however asked),
// a character typed on a closed cell opens it with what the grid makes of that character, and
// no typed key searches for a cell. Enter stays in the grid: it never presses a dialog's default
// button. Ctrl+Tab and Ctrl+Shift+Tab end an open edit and leave the grid, as they leave a text.
// The grid opens its editors itself: the view's own edit triggers are off.
class GridView : public QTableView
{
    Q_OBJECT

public:
    // The cell a typed character opens, and the text its editor opens with; an empty text opens
    // it with the cell's own, as Enter does.
    struct Opening
    {
        QModelIndex cell;
        QString text;
    };
    struct Hooks
    {
        // What a character typed on the closed current cell opens; nothing: the key does nothing.
        std::function<std::optional<Opening>(const QModelIndex &current, QChar typed)> typed;
        // The cell an edit asked for on a cell opens instead (by default that cell).
        std::function<QModelIndex(const QModelIndex &asked)> cellToEdit;
        // Ends the open edit as leaving it does (by default the view commits and closes it).
        std::function<void()> endEdit;
        // An editor has opened, with a typed text or not.
        std::function<void(QWidget *editor, bool typed)> opened;
    };

    explicit GridView(QWidget *parent = nullptr);

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // Opens a cell's editor after ending the one open; typed, when given, is the editor's whole
    // text instead of the cell's. False when the cell stays shut.
    bool openEditor(const QModelIndex &cell, const QString &typed = {});
    // The editor open now, if any.
    QWidget *openEditorWidget() const;
    // Ends the open edit as leaving it does, so that what was typed counts.
    void endEdit();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void leave(bool forward);

    Hooks m_hooks;
};
