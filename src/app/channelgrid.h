#pragma once

#include "i18n/celltexts.h"
#include "widgets/gridview.h"

#include <QWidget>

class ChannelCellDelegate;
class ChannelTableModel;
class ProgrammingDocument;
class QComboBox;
class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;

// The channel table on screen: a view of the programming's channels (ChannelTableModel), a row a
// channel with its number as the row's header, and the in-place editors of its cells
// (ChannelCellDelegate). A plain click or Enter or F2 opens the current cell's editor, a digit
// typed on a frequency or tone cell opens it with that digit; Shift with the arrows or a click,
// and Ctrl with a click, select several channels, which the channel commands act on. What the
// user enters goes through the channel rules into the programming, as an edit it may refuse.
class ChannelGrid : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelGrid(ProgrammingDocument &document, QWidget *parent = nullptr);

    GridView *view() const { return m_view; }
    ChannelTableModel *model() const { return m_model; }

    // Cells by channel (row 1 to 16) and EditorState column (1 to 8).
    QModelIndex indexOf(int row, int field) const;
    QString text(int row, int field) const;
    QString toolTip(int row, int field) const;
    QRect cellRect(int row, int field) const;
    int currentChannel() const; // 0 when there is no current cell
    int currentField() const;
    void setCurrentCell(int row, int field);
    // The channels selected, in order: those of every selected cell; the current channel when
    // no cell is selected.
    QList<int> selectedChannels() const;
    // Selects whole channels, the first of them current.
    void selectChannels(const QList<int> &rows);

    // The editor open now, if any, and the same by kind: the frequency editor, the tone list, an
    // option list.
    QWidget *openEditorWidget() const;
    QLineEdit *frequencyEditor() const;
    QComboBox *toneEditor() const;
    QComboBox *optionEditor() const;

    // The language of the cell texts, the header and the tooltips.
    void setLanguage(LanguageMode mode, const CellTexts &texts, const QStringList &headerTexts);
    const CellTexts &cellTexts() const;

    // Gives the keyboard focus to the grid's current cell (the first channel's RX frequency when
    // there is none), unless the grid is disabled.
    void takeFocus();
    // Ends an edit in progress as leaving the editor does, so that what was typed counts.
    void commitEdit();
    // Closes an open editor without storing anything.
    void cancelEdit();

signals:
    void frequencyOutOfBand(); // shown to the user once the edit has ended
    // A right click, or the context menu key, on the grid: the channel commands' menu belongs here.
    void contextMenuRequested(const QPoint &globalPosition);
    // A drag of the selected channels begins (a drop is the model's).
    void dragStarted();
    // A column's heading was clicked: field is its EditorState column.
    void columnHeaderClicked(int field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void sayUserSelection();
    QModelIndex cellToEdit(const QModelIndex &asked) const;
    std::optional<GridView::Opening> typedOpening(const QModelIndex &current, QChar typed) const;
    void finishEdit(QKeyEvent *moveKey = nullptr);
    void watchEditor(QWidget *editor);
    bool handleEditorKey(QWidget *editor, QKeyEvent *event);
    bool handleListKey(QComboBox *combo, QKeyEvent *event);
    bool filterToneKey(QComboBox *editor, QKeyEvent *event);
    // The channels a pick from a list goes to: every selected channel when the current one is
    // among several selected, else the current one.
    QList<int> pickTargets() const;
    void requestContextMenu(const QContextMenuEvent *event);
    void paintCorner(QWidget *corner);
    void fitToContents();

    ProgrammingDocument &m_document;
    ChannelTableModel *m_model;
    ChannelCellDelegate *m_delegate;
    GridView *m_view;
    QWidget *m_corner = nullptr; // the header's corner, which shows the channel number's heading
    QString m_cornerText;
    bool m_refused = false; // the edit ending now refused its frequency
    // The selection as last said or made by a command: a user's change from it is said.
    QList<int> m_selectionSaid;
    bool m_selectionCheckPending = false;
};
