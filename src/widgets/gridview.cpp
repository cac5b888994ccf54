#include "widgets/gridview.h"

#include "widgets/typedkey.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Ctrl+Tab or Ctrl+Shift+Tab: out of the grid, as text editors leave their text.
bool isControlTab(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && (event->modifiers() & Qt::ControlModifier);
}

// The text field of an editor: a line edit, or an editable list's.
QLineEdit *textFieldOf(QWidget *editor)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    return qobject_cast<QLineEdit *>(editor);
}

} // namespace

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setEditTriggers(NoEditTriggers);
    // A plain click opens the cell's editor; with Shift or Ctrl it only selects.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (!(QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            openEditor(index);
    });
}

QWidget *GridView::openEditorWidget() const
{
    return state() == EditingState ? indexWidget(currentIndex()) : nullptr;
}

void GridView::endEdit()
{
    if (m_hooks.endEdit) {
        m_hooks.endEdit();
    } else if (QWidget *editor = openEditorWidget()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool GridView::openEditor(const QModelIndex &cell, const QString &typed)
{
    if (!cell.isValid())
        return false;
    const QModelIndex index = m_hooks.cellToEdit ? m_hooks.cellToEdit(cell) : cell;
    if (!(index.flags() & Qt::ItemIsEditable))
        return false;
    endEdit(); // one edit at a time: what the open editor holds counts first
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    if (!edit(index, AllEditTriggers, nullptr))
        return false;
    QWidget *editor = indexWidget(index);
    if (QLineEdit *field = typed.isEmpty() ? nullptr : textFieldOf(editor)) {
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(-1); // a typed tone is no item of the list
        field->setText(typed);          // added to, not replaced: the view selects an editor's text
    }
    if (m_hooks.opened)
        m_hooks.opened(editor, !typed.isEmpty());
    return true;
}

// Keys on the grid: Enter or F2 opens the current cell's editor; a character typed on a closed
// cell opens what the grid makes of it, as spreadsheets do. Other characters do nothing: no
// type-ahead search jumping to another row.
void GridView::keyPressEvent(QKeyEvent *event)
{
    if (isControlTab(event)) {
        leave(!(event->modifiers() & Qt::ShiftModifier) && event->key() == Qt::Key_Tab);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_F2) {
        openEditor(currentIndex());
        return;
    }
    if (!typesCharacter(event)) {
        QTableView::keyPressEvent(event);
        return;
    }
    const QModelIndex current = currentIndex();
    if (const auto opening =
            current.isValid() && m_hooks.typed ? m_hooks.typed(current, event->text().front()) : std::nullopt)
        openEditor(opening->cell, opening->text);
}

// Ends an open edit and gives the focus to the next (or previous) control outside the grid.
void GridView::leave(bool forward)
{
    endEdit();
    QWidget *next = this;
    do
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    while (
        next != this
        && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisible()));
    if (next != this)
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
