#include "app/channelcelldelegate.h"

#include "app/channeltablemodel.h"
#include "help/controlhelp.h"
#include "help/settinghelp.h"
#include "i18n/controlnames.h"
#include "image/tonelist.h"
#include "rules/channelrules.h"
#include "wording/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

using Column = EditorState::Column;

namespace {

bool isFrequencyField(int field)
{
    return field == Column::RxFrequency || field == Column::TxFrequency;
}

bool isToneField(int field)
{
    return field == Column::RxTone || field == Column::TxTone;
}

} // namespace

ChannelCellDelegate::ChannelCellDelegate(ChannelTableModel &model, Hooks hooks, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_hooks(std::move(hooks))
{}

QWidget *ChannelCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    const int field = ChannelTableModel::fieldOf(index);
    const CellTexts &texts = m_model.cellTexts();
    QWidget *editor = nullptr;
    if (isFrequencyField(field)) {
        auto *line = new QLineEdit(parent);
        line->setObjectName(QStringLiteral("Text1"));
        line->setAcceptDrops(false); // a drop is the table's
        line->setFrame(false);
        line->setAlignment(Qt::AlignCenter);
        // A paste keeps what typing would have let through. (The editor has no maximum length
        // of its own, which would cut a paste before its blanks and letters are dropped.)
        connect(line, &QLineEdit::textEdited, line, [line](const QString &text) {
            const QString kept = ChannelRules::frequencyEditorText(text);
            if (kept != text)
                line->setText(kept);
        });
        editor = line;
    } else if (isToneField(field)) {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Combo8"));
        combo->setEditable(true);
        combo->setCompleter(nullptr); // a typed tone must not be completed into a listed one
        combo->setAcceptDrops(false);
        combo->lineEdit()->setAcceptDrops(false); // a drop is the table's
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(16);
        combo->addItems(QStringList {texts.toneOff} + ToneList::toneTexts());
        editor = combo;
    } else {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Combo5_%1").arg(field));
        combo->addItems({texts.option(field, 0), texts.option(field, 1)});
        editor = combo;
    }
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        connect(combo, &QComboBox::activated, this, [this, combo](int item) {
            if (combo == m_editor && combo->isVisible() && !m_ending)
                const_cast<ChannelCellDelegate *>(this)->pick(item);
        });
    // Named for a screen reader by where it edits, as the cell it stands over.
    editor->setAccessibleName(ControlNames::ofChannelCell(index.row() + 1, field, m_model.language()));
    ControlHelp::describe(editor, SettingHelp::of(editor->objectName(), m_model.language()));
    m_editor = editor;
    m_picked = -1;
    if (m_hooks.watch)
        m_hooks.watch(editor);
    return editor;
}

void ChannelCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Filled once, when the editor opens: the programming changing beneath an open editor (the
    // view refills it then) does not take what the user typed.
    if (editor->property("filled").toBool())
        return;
    editor->setProperty("filled", true);
    const QString text = m_model.text(index);
    const int field = ChannelTableModel::fieldOf(index);
    // Typing replaces the cell's text; a key typed on the closed cell is the grid's to add.
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        line->selectAll();
    } else if (auto *combo = qobject_cast<QComboBox *>(editor); combo && combo->isEditable()) {
        combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
        combo->setEditText(text);
        combo->lineEdit()->selectAll();
    } else if (auto *list = qobject_cast<QComboBox *>(editor)) {
        // Selecting while the list is hidden is not a choice: opening never writes the cell.
        const QSignalBlocker quiet(list);
        const std::optional<Channel> &channel = m_model.channel(index.row() + 1);
        list->setCurrentIndex(channel ? ChannelRules::optionItem(*channel, field) : 0);
    }
}

// Into the model through setData: a typed frequency into its cell; a pick or a typed tone into
// the cell, or into its column of the several selected channels (the targets) it is among.
void ChannelCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        model->setData(index, line->text());
        return;
    }
    auto *combo = qobject_cast<QComboBox *>(editor);
    QVariant value;
    if (m_picked >= 0)
        value = m_picked;
    else if (combo && combo->isEditable() && combo->currentText() != m_model.cellTexts().toneOff)
        value = combo->currentText();
    else
        return; // an option list left without a pick, or the tone list showing Off, keeps its cell
    const QList<int> rows = m_hooks.targets ? m_hooks.targets() : QList<int> {index.row() + 1};
    if (rows == QList<int> {index.row() + 1})
        model->setData(index, value);
    else
        static_cast<ChannelTableModel *>(model)->setDataOfChannels(index, rows, value);
}

void ChannelCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    // A list keeps its own height, its top on the cell's.
    QRect rect = option.rect;
    if (qobject_cast<QComboBox *>(editor))
        rect.setHeight(std::max(rect.height(), editor->sizeHint().height()));
    editor->setGeometry(rect);
}

void ChannelCellDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool ChannelCellDelegate::eventFilter(QObject *, QEvent *)
{
    return false;
}

void ChannelCellDelegate::finish()
{
    end(true);
}

void ChannelCellDelegate::pick(int item)
{
    m_picked = item;
    end(true);
}

void ChannelCellDelegate::cancel()
{
    end(false);
}

void ChannelCellDelegate::end(bool store)
{
    QWidget *editor = m_editor;
    if (!editor || m_ending)
        return;
    const QScopedValueRollback ending(m_ending, true);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->hidePopup();
    if (store)
        emit commitData(editor);
    m_editor = nullptr;
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}
