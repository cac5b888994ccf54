/*
 * Gives a grid one line-edit editor at a time and tracks it. The dialog's setup runs on each new
 * editor. finish and discard end that editor as the view would, and Enter inside it is turned into
 * finish.
 */
#include "widgets/lineeditdelegate.h"

#include <QKeyEvent>
#include <QLineEdit>

LineEditDelegate::LineEditDelegate(QObject *parent, Setup setup)
    : QStyledItemDelegate(parent)
    , m_setup(std::move(setup))
{}

QWidget *LineEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    auto *editor = static_cast<QLineEdit *>(QStyledItemDelegate::createEditor(parent, option, index));
    if (m_setup)
        m_setup(editor, index);
    // Only the latest editor is kept. It is mutable because createEditor is const, and the
    // QPointer turns null once the view deletes the editor.
    m_editor = editor;
    return editor;
}

bool LineEditDelegate::editing() const
{
    return m_editor && m_editor->isVisible();
}

void LineEditDelegate::finish()
{
    // finish commits the text before closing the editor. discard skips the commit, so the model
    // keeps its old value.
    if (QWidget *editor = editing() ? m_editor.data() : nullptr) {
        emit commitData(editor);
        emit closeEditor(editor, NoHint);
    }
}

void LineEditDelegate::discard()
{
    if (QWidget *editor = editing() ? m_editor.data() : nullptr)
        emit closeEditor(editor, NoHint);
}

QLineEdit *LineEditDelegate::openEditor() const
{
    return editing() ? static_cast<QLineEdit *>(m_editor.data()) : nullptr;
}

bool LineEditDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Only keys sent to the current editor are taken. Other objects fall through to the base
    // filter, which keeps the usual Tab and Escape handling.
    if (event->type() == QEvent::KeyPress && object == m_editor) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            finish();
            // Returning true swallows the key, so no widget further up ever sees this Enter.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
