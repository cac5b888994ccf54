#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>

class ChannelTableModel;
class QComboBox;

// The in-place editors of the channel grid, one kind a column: the frequency editor ("Text1") on
// the frequency cells, the editable tone list ("Combo8") on the tone cells, and an option list
// ("Combo5_5" to "Combo5_8") on each option cell. An editor stores what it holds into the
// programming when its edit ends by finish(), through the model's setData and so the one rule of
// a value entered into a cell: a typed frequency in its cell, a typed tone or an item picked from
// a list in that column of every channel the targets give. cancel() ends it storing nothing.
// Which key or focus change ends an edit is the grid's business: it watches every editor made.
class ChannelCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    struct Hooks
    {
        std::function<void(QWidget *editor)> watch; // an editor was made
        std::function<QList<int>()> targets;        // the channels a pick from a list goes to
    };

    ChannelCellDelegate(ChannelTableModel &model, Hooks hooks, QObject *parent = nullptr);

    // The editor open now, if any.
    QWidget *openEditor() const { return m_editor; }
    // Whether the open editor's edit is being ended: what it does meanwhile is no new choice.
    bool isEnding() const { return m_ending; }

    // Ends the open edit: stores what the editor holds (a list stores only what was picked).
    void finish();
    // A pick from the open list: stored at once, and the edit ends.
    void pick(int item);
    // Ends the open edit, storing nothing.
    void cancel();

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

protected:
    // The grid handles the editors' keys and focus: nothing of the default handling.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    void end(bool store);

    ChannelTableModel &m_model;
    Hooks m_hooks;
    mutable QPointer<QWidget> m_editor;
    mutable int m_picked = -1; // the item picked from the open list; -1 for none
    bool m_ending = false;
};
