#include "app/channelgrid.h"

#include "app/channelcelldelegate.h"
#include "app/channeltablemodel.h"
#include "document/programmingdocument.h"
#include "rules/channelrules.h"
#include "widgets/accessibility.h"
#include "widgets/gridview.h"
#include "widgets/layoutunits.h"
#include "widgets/legibility.h"
#include "widgets/typedkey.h"
#include "wording/commandwording.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

using Column = EditorState::Column;

namespace {

// Layout sizes in twips (1/1440 inch): the channel number's width, the widths of the channel's
// columns 1 to 8, and the row height.
constexpr int NumberTwips = 500;
constexpr int ColumnTwips[9] = {0, 1330, 1000, 1330, 1000, 800, 850, 1000, 900};
constexpr int RowTwips = 300;

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

bool isTab(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// A key meant for the menu bar: F10, or Alt with a letter (a menu's mnemonic).
bool opensMenu(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10)
        return true;
    return (event->modifiers() & Qt::AltModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
}

// Focus moved by program code or the user inside the window, not into a drop-down list or to
// another window (a message box): only that ends an edit.
bool endsEdit(const QFocusEvent *event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason
        && !QApplication::activePopupWidget();
}

// The table view, whose drags are the channel commands' business: a drag carries the selected
// channels. A drop is the model's (dropMimeData), through the view's own handling.
class ChannelTableView : public GridView
{
public:
    std::function<void()> dragging;

protected:
    void startDrag(Qt::DropActions) override { dragging(); }
    // A drop goes to the table, never into an open editor as text (the editors take no drops):
    // the editor is closed first, its edit ended as leaving the cell ends it.
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (state() == EditingState)
            if (QWidget *editor = indexWidget(currentIndex())) {
                commitData(editor);
                closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
        GridView::dragEnterEvent(event);
    }
    // The view's own drop accepts the action the drop proposed; one the drag runner delivers may
    // carry another. The drag's source must learn the action the model took: a move tells it to
    // let the channels go.
    void dropEvent(QDropEvent *event) override
    {
        const Qt::DropAction taken = event->dropAction();
        GridView::dropEvent(event);
        if (event->isAccepted())
            event->setDropAction(taken);
    }
};

} // namespace

ChannelGrid::ChannelGrid(ProgrammingDocument &document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
    , m_model(new ChannelTableModel(document, this))
    , m_view(new ChannelTableView)
{
    auto *view = static_cast<ChannelTableView *>(m_view);
    view->dragging = [this] { emit dragStarted(); };
    m_delegate = new ChannelCellDelegate(
        *m_model, {[this](QWidget *editor) { watchEditor(editor); }, [this] { return pickTargets(); }}, this);
    connect(m_model, &ChannelTableModel::frequencyRefused, this, [this] { m_refused = true; });
    connect(m_model, &ChannelTableModel::noted, this, [this](const QString &text) { Notice::of(this).say(text); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("Grid1"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    // A click on a column's heading sorts by it (the channel commands'); it selects nothing.
    QHeaderView *headings = m_view->horizontalHeader();
    headings->setSectionsClickable(true);
    disconnect(headings, &QHeaderView::sectionPressed, m_view, nullptr);
    disconnect(headings, &QHeaderView::sectionEntered, m_view, nullptr);
    connect(headings, &QHeaderView::sectionClicked, this, [this](int section) {
        commitEdit();
        emit columnHeaderClicked(ChannelTableModel::fieldOf(m_model->index(0, section)));
    });
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setWordWrap(false);
    // Rows are dragged from a cell, to a cell; the drop lands on the channel under it.
    m_view->setDragEnabled(true);
    m_view->setDragDropMode(QAbstractItemView::DragDrop);
    m_view->setDragDropOverwriteMode(true);
    m_view->setDefaultDropAction(Qt::MoveAction);
    m_view->viewport()->installEventFilter(this);
    m_view->setHooks({[this](const QModelIndex &current, QChar typed) { return typedOpening(current, typed); },
                      [this](const QModelIndex &asked) { return cellToEdit(asked); }, [this] { finishEdit(); },
                      [](QWidget *editor, bool typed) {
                          // A list opens dropped down, unless a tone was typed into it.
                          auto *combo = qobject_cast<QComboBox *>(editor);
                          if (combo && (!typed || !combo->isEditable()))
                              combo->showPopup();
                      }});
    if ((m_corner = m_view->findChild<QAbstractButton *>()))
        m_corner->installEventFilter(this);
    makeLegibleWhenDisabled(this);
    // The first channel's RX frequency is where work starts; current, not selected.
    m_view->selectionModel()->setCurrentIndex(indexOf(1, Column::RxFrequency), QItemSelectionModel::NoUpdate);
    m_view->installEventFilter(this);                               // for its context menu
    m_view->verticalHeader()->viewport()->installEventFilter(this); // a channel selected by its number
    // Sized by setLanguage(), which the window calls before it is first shown.
}

QModelIndex ChannelGrid::indexOf(int row, int field) const
{
    return m_model->index(row - 1, ChannelTableModel::columnOf(field));
}

QString ChannelGrid::text(int row, int field) const
{
    return m_model->text(indexOf(row, field));
}

QString ChannelGrid::toolTip(int row, int field) const
{
    return indexOf(row, field).data(Qt::ToolTipRole).toString();
}

QRect ChannelGrid::cellRect(int row, int field) const
{
    return m_view->visualRect(indexOf(row, field));
}

int ChannelGrid::currentChannel() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

int ChannelGrid::currentField() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? ChannelTableModel::fieldOf(current) : 0;
}

void ChannelGrid::setCurrentCell(int row, int field)
{
    m_view->setCurrentIndex(indexOf(row, field));
}

QList<int> ChannelGrid::selectedChannels() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row() + 1))
            rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && currentChannel())
        rows << currentChannel();
    return rows;
}

void ChannelGrid::selectChannels(const QList<int> &rows)
{
    QItemSelection selection;
    for (int row : rows)
        selection.select(indexOf(row, Column::RxFrequency), indexOf(row, Column::Scan));
    if (!rows.isEmpty())
        m_view->selectionModel()->setCurrentIndex(indexOf(rows.first(), std::max(currentField(), 1)),
                                                  QItemSelectionModel::NoUpdate);
    m_view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_selectionSaid = selectedChannels(); // the command that made it says what it did
}

QList<int> ChannelGrid::pickTargets() const
{
    const QList<int> selected = selectedChannels();
    return selected.size() > 1 && selected.contains(currentChannel()) ? selected : QList<int> {currentChannel()};
}

QWidget *ChannelGrid::openEditorWidget() const
{
    return m_delegate->openEditor();
}

QLineEdit *ChannelGrid::frequencyEditor() const
{
    return qobject_cast<QLineEdit *>(openEditorWidget());
}

QComboBox *ChannelGrid::toneEditor() const
{
    auto *combo = qobject_cast<QComboBox *>(openEditorWidget());
    return combo && combo->isEditable() ? combo : nullptr;
}

QComboBox *ChannelGrid::optionEditor() const
{
    auto *combo = qobject_cast<QComboBox *>(openEditorWidget());
    return combo && !combo->isEditable() ? combo : nullptr;
}

void ChannelGrid::setLanguage(LanguageMode mode, const CellTexts &texts, const QStringList &headerTexts)
{
    cancelEdit(); // an open editor holds the old language's items
    m_model->setLanguage(mode, texts, headerTexts);
    m_cornerText = headerTexts.value(0);
    if (m_corner)
        m_corner->update();
    fitToContents();
}

const CellTexts &ChannelGrid::cellTexts() const
{
    return m_model->cellTexts();
}

void ChannelGrid::takeFocus()
{
    if (!isEnabled())
        return;
    if (!m_view->currentIndex().isValid())
        m_view->selectionModel()->setCurrentIndex(indexOf(1, Column::RxFrequency), QItemSelectionModel::NoUpdate);
    m_view->setFocus();
}

void ChannelGrid::commitEdit()
{
    finishEdit();
}

void ChannelGrid::cancelEdit()
{
    m_delegate->cancel();
}

// Ends the edit as leaving the editor does, then says what was refused; a key that moves (Tab, an
// arrow) then moves the grid's current cell, so that the next Enter edits the cell moved to.
void ChannelGrid::finishEdit(QKeyEvent *moveKey)
{
    m_delegate->finish();
    if (moveKey) {
        QKeyEvent forwarded(QEvent::KeyPress, moveKey->key(), moveKey->modifiers());
        QCoreApplication::sendEvent(m_view, &forwarded);
    }
    if (std::exchange(m_refused, false))
        emit frequencyOutOfBand();
}

// A channel can only be started with its RX frequency.
QModelIndex ChannelGrid::cellToEdit(const QModelIndex &asked) const
{
    return m_model->channel(asked.row() + 1) ? asked : indexOf(asked.row() + 1, Column::RxFrequency);
}

// A digit typed on a closed frequency or tone cell opens its editor with that digit (a "D" too
// on a tone cell); an empty channel opens its RX frequency.
std::optional<GridView::Opening> ChannelGrid::typedOpening(const QModelIndex &current, QChar typed) const
{
    const int field = ChannelTableModel::fieldOf(current);
    if (field < Column::RxFrequency || field > Column::TxTone)
        return std::nullopt;
    const QModelIndex cell = cellToEdit(current);
    if (const auto opening = ChannelRules::editorTextOfKeyOnCell(typed, ChannelTableModel::fieldOf(cell)))
        return GridView::Opening {cell, *opening};
    return std::nullopt;
}

// Every editor the delegate makes: its keys, its list's keys and its focus are the grid's.
void ChannelGrid::watchEditor(QWidget *editor)
{
    editor->installEventFilter(this);
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->view()->installEventFilter(this);
}

bool ChannelGrid::filterToneKey(QComboBox *editor, QKeyEvent *event)
{
    if (!typesCharacter(event))
        return false;
    if (const auto key = ChannelRules::toneKey(event->text().front()))
        editor->lineEdit()->insert(QString(*key));
    return true;
}

// Keys in an open editor. Enter ends the edit at once (not by way of the focus loss, which the
// toolkit does not send while the window is inactive, as it is right after a message box); Tab,
// Shift+Tab and, in the frequency editor, Up and Down end it and then move; Escape closes the
// editor and the cell keeps what it had. Up and Down in the lists pick, as lists do.
bool ChannelGrid::handleEditorKey(QWidget *editor, QKeyEvent *event)
{
    if (isEnter(event)) {
        finishEdit();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelEdit();
        return true;
    }
    auto *frequency = qobject_cast<QLineEdit *>(editor);
    const bool verticalMove = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (isTab(event) || (frequency && verticalMove && !(event->modifiers() & Qt::AltModifier))) {
        finishEdit(event);
        return true;
    }
    if (frequency && typesCharacter(event)) {
        const qsizetype kept = frequency->text().size() - frequency->selectedText().size();
        return !ChannelRules::frequencyKeyAllowed(event->text().front()) || kept >= ChannelRules::FrequencyEditorLength;
    }
    if (auto *tone = toneEditor(); tone && editor == tone)
        return filterToneKey(tone, event);
    return false;
}

// Keys in a dropped-down list: Tab leaves the list and the editor as in the editor; Escape
// closes the list and the editor at once; a key of the menu bar closes both, storing nothing,
// and then reaches the menu bar; typing in the tone list closes it and replaces the text, as
// typing into the freshly opened editor does.
bool ChannelGrid::handleListKey(QComboBox *combo, QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape || opensMenu(event)) {
        cancelEdit();
        m_view->setFocus();
        if (opensMenu(event))
            QCoreApplication::postEvent(
                window(), new QKeyEvent(QEvent::KeyPress, event->key(), event->modifiers(), event->text()));
        return true;
    }
    if (isTab(event)) {
        finishEdit(event);
        return true;
    }
    if (combo->isEditable() && typesCharacter(event)) {
        combo->hidePopup();
        combo->lineEdit()->selectAll();
        return filterToneKey(combo, event);
    }
    return false;
}

// The tinted rows grey with the others: their colours are the model's, not the palette's.
void ChannelGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        m_model->setGreyed(!isEnabled());
    QWidget::changeEvent(event);
}

// A selection the user widened or narrowed with the keys or the mouse is said ("Selected channels
// 2 to 4."): a screen reader reads the cell the focus is on, not what else is selected. Selections
// the commands make are said by the commands.
void ChannelGrid::sayUserSelection()
{
    if (m_selectionCheckPending)
        return;
    m_selectionCheckPending = true;
    QTimer::singleShot(0, this, [this] {
        m_selectionCheckPending = false;
        const QList<int> now = selectedChannels();
        if (now != m_selectionSaid && now.size() > 1)
            Notice::of(this).say(Messages::ChannelsSelected.text(m_model->language())
                                     .arg(CommandWording::channels(now, [this](const Message &message) {
                                         return message.text(m_model->language());
                                     })));
        m_selectionSaid = now;
    });
}

bool ChannelGrid::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if ((watched == m_view && type == QEvent::KeyPress)
        || ((watched == m_view->viewport() || watched == m_view->verticalHeader()->viewport())
            && type == QEvent::MouseButtonRelease))
        sayUserSelection();
    if (watched == m_corner && type == QEvent::Paint) {
        paintCorner(m_corner);
        return true;
    }
    if ((watched == m_view || watched == m_view->viewport()) && type == QEvent::ContextMenu) {
        requestContextMenu(static_cast<QContextMenuEvent *>(event));
        return true;
    }
    QWidget *editor = openEditorWidget();
    // Shift+F10 opens the context menu as the Menu key does: on Linux the toolkit maps only that
    // key to a keyboard context menu. From a dropped-down list it closes the list and its editor
    // first, storing nothing, as the menu bar's keys do.
    auto *combo = qobject_cast<QComboBox *>(editor);
    // view() makes a list that has none yet: it is asked only of a key, never of the events its
    // making sends.
    const bool fromList = type == QEvent::KeyPress && combo && watched == combo->view();
    if (type == QEvent::KeyPress && (watched == m_view || (editor && watched == editor) || fromList)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            if (fromList) {
                cancelEdit();
                m_view->setFocus();
            }
            const QRect cell = m_view->visualRect(m_view->currentIndex());
            emit contextMenuRequested(m_view->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()));
            return true;
        }
    }
    if (!editor)
        return QWidget::eventFilter(watched, event);
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == editor)
            return handleEditorKey(editor, key);
        if (combo && watched == combo->view())
            return handleListKey(combo, key);
    }
    if (type == QEvent::FocusOut && watched == editor && endsEdit(static_cast<QFocusEvent *>(event))
        && !m_delegate->isEnding())
        finishEdit(); // leaving an option list keeps the cell: it stores only a pick
    return QWidget::eventFilter(watched, event);
}

// The context menu opens where the mouse is, or by the menu key (or Shift+F10) below the current
// cell.
void ChannelGrid::requestContextMenu(const QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Mouse) {
        emit contextMenuRequested(event->globalPos());
        return;
    }
    const QRect cell = m_view->visualRect(m_view->currentIndex());
    emit contextMenuRequested(m_view->viewport()->mapToGlobal(cell.isValid() ? cell.bottomLeft() : QPoint()));
}

// The header's corner holds the channel number's heading ("信道"), as a header section does.
void ChannelGrid::paintCorner(QWidget *corner)
{
    QStyleOptionHeader option;
    option.initFrom(corner);
    option.rect = corner->rect();
    option.text = m_cornerText;
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

void ChannelGrid::fitToContents()
{
    // The layout's sizes are the least: a column widens where its header or any text it can
    // show would not fit.
    const CellTexts &texts = cellTexts();
    const QFontMetrics cells(m_view->font());
    const int padding = 2 * m_view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    QStringList candidates[9] = {
        {}, {"888.88888"}, {"254.1", "D777N", texts.toneOff}, {"888.88888"}, {"254.1", "D777N", texts.toneOff}};
    for (int column = Column::Power; column <= Column::Scan; ++column)
        candidates[column] = {texts.option(column, 0), texts.option(column, 1)};
    const int numberWidth =
        std::max({twipsToPixels(this, NumberTwips), cells.horizontalAdvance(QStringLiteral("16")) + padding,
                  cells.horizontalAdvance(m_cornerText) + padding});
    m_view->verticalHeader()->setFixedWidth(numberWidth);
    int width = 2 * m_view->frameWidth() + numberWidth;
    for (int field = Column::RxFrequency; field <= Column::Scan; ++field) {
        const int column = ChannelTableModel::columnOf(field);
        int w = std::max(twipsToPixels(this, ColumnTwips[field]), m_view->horizontalHeader()->sectionSizeHint(column));
        for (const QString &text : candidates[field])
            w = std::max(w, cells.horizontalAdvance(text) + padding);
        m_view->setColumnWidth(column, w);
        width += w;
    }
    const int rowHeight = std::max(twipsToPixels(this, RowTwips), cells.height() + 4);
    m_view->verticalHeader()->setMinimumSectionSize(1);
    m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int row = 0; row < ChannelCount; ++row)
        m_view->setRowHeight(row, rowHeight);
    const int headerHeight = m_view->horizontalHeader()->sizeHint().height();
    m_view->setFixedSize(width, 2 * m_view->frameWidth() + headerHeight + ChannelCount * rowHeight);
}
