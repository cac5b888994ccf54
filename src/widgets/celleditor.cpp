/*
 * Edits a table cell in a line edit and lets the program end the edit from outside. createEditor
 * runs the optional setup and remembers the editor; finish commits its text and closes it, and
 * discard only closes it. Return and Enter in the editor finish the edit.
 */
#include "widgets/celleditor.h"

#include <QKeyEvent>
#include <QLineEdit>

CellEditor::CellEditor(QObject *parent, Setup setup) : QStyledItemDelegate(parent), m_setup(std::move(setup)) {}

QWidget *CellEditor::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    auto *editor = static_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
    if (m_setup)
        m_setup(editor, index);
    m_editor = editor;
    return editor;
}

bool CellEditor::editing() const
{
    // A remembered editor counts only while it is shown, so once the view has closed it, finish
    // and discard do nothing.
    return m_editor && m_editor->isVisible();
}

void CellEditor::finish()
{
    if (QWidget *editor = editing() ? m_editor.data() : nullptr) {
        // The text is committed before the editor is closed, so the model holds it before the
        // editor goes.
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}

void CellEditor::discard()
{
    if (QWidget *editor = editing() ? m_editor.data() : nullptr)
        emit closeEditor(editor, NoHint);
}

QLineEdit *CellEditor::openEditor() const
{
    return editing() ? static_cast<QLineEdit *>(m_editor.data()) : nullptr;
}

bool CellEditor::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && object == m_editor) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finish();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
