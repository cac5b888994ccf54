/*
 * Answers a screen reader's questions about table views through three interfaces that interfaceFor
 * hands out: TableAccessible for the view, CellAccessible for each cell or header, and
 * EditedCellAccessible for the viewport. The table makes a cell's interface only when it is first
 * asked for. It registers that interface and keeps its id in m_children under its child number
 * until the model changes or the table's interface goes. childNumber turns a row and column into a
 * child number, and plainChild splits the number back. While an editor is open, the table answers
 * the edited cell's number with the viewport, which borrows its texts and headers from the plain
 * cell kept under that number.
 */
#include "widgets/accessibletable.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

// A table view read by a screen reader: its cells and headers are children numbered as the view
// numbers them in its own accessibility events (row by row after a row of column headers, each
// row led by its header), and the cell being edited is the view's viewport, whose child is the
// editor, so that the editor stands inside its cell in the accessible tree (the toolkit's own
// table leaves it outside, parented to nothing it knows).

namespace {

// The editor open in a table view, if any: the view's delegates open their editors on the
// viewport, of which they are the only widgets.
QWidget *openEditor(const QTableView *view)
{
    // Only a visible direct child counts, and the first one found is taken; a hidden child of the
    // viewport is skipped, so only a shown editor makes a cell count as edited.
    for (QWidget *child : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            return child;
    return nullptr;
}

// The cell of the open editor; invalid without one.
QModelIndex editedIndex(const QTableView *view)
{
    QWidget *editor = openEditor(view);
    // The cell is found by the editor's centre point, so an editor lying within its cell's
    // rectangle maps back to that cell; a centre outside every cell gives an invalid index.
    return editor ? view->indexAt(editor->geometry().center()) : QModelIndex();
}

// The child number of a cell, a header (row -1: a column header; column -1: a row header) or the
// corner (-1, -1).
int childNumber(const QTableView *view, int row, int column)
{
    // Numbers run row by row, with one leading row for the column headers and one leading column
    // for the row headers. With 3 columns the corner is 0 and the header of column 2 is 0 * 4 + 2
    // + 1 = 3. Cell (0, 0) is 1 * 4 + 0 + 1 = 5, and the header of row 1 is 2 * 4 - 1 + 1 = 8.
    return (row + 1) * (view->model()->columnCount() + 1) + column + 1;
}

// A cell or header of the table, by row and column (-1 for a header's other coordinate).
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    // The view is held through a QPointer, so once the view is destroyed the cell reports itself
    // invalid and answers with empty values.
    CellAccessible(QTableView *view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    bool isValid() const override { return m_view && m_view->model(); }
    // A cell has no QObject of its own: it exists only as a registered interface, which the table
    // finds again by its id.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Headers offer no table cell interface; only a cell with both coordinates at least 0
        // offers one.
        return type == QAccessible::TableCellInterface && isCell() ? static_cast<QAccessibleTableCellInterface *>(this)
                                                                   : nullptr;
    }

    QAccessible::Role role() const override
    {
        if (isCell())
            return QAccessible::Cell;
        return m_row < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QString text(QAccessible::Text which) const override
    {
        if (!isValid() || (which != QAccessible::Name && which != QAccessible::Description))
            return {};
        // The name reads the model's accessible text role and the description its accessible
        // description role, from the cell's data or from the header's section in the matching
        // orientation.
        const int role = which == QAccessible::Name ? Qt::AccessibleTextRole : Qt::AccessibleDescriptionRole;
        QAbstractItemModel *model = m_view->model();
        QVariant value;
        if (isCell())
            value = model->data(model->index(m_row, m_column), role);
        else if (m_row < 0 && m_column >= 0)
            value = model->headerData(m_column, Qt::Horizontal, role);
        else if (m_row >= 0)
            value = model->headerData(m_row, Qt::Vertical, role);
        // An empty name falls back to the displayed text, so a model that sets no accessible text
        // is still read by what it shows; an empty description stays empty. The corner (-1, -1)
        // matches none of the branches and reads as an empty string.
        if (value.toString().isEmpty() && which == QAccessible::Name) {
            if (isCell())
                value = model->data(model->index(m_row, m_column), Qt::DisplayRole);
            else if (m_row < 0 && m_column >= 0)
                value = model->headerData(m_column, Qt::Horizontal, Qt::DisplayRole);
            else if (m_row >= 0)
                value = model->headerData(m_row, Qt::Vertical, Qt::DisplayRole);
        }
        return value.toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (isCell()) {
            // visualRect is in the viewport's coordinates, so the cell's top left is mapped to the
            // screen through the viewport.
            const QRect cell = m_view->visualRect(m_view->model()->index(m_row, m_column));
            return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
        }
        QHeaderView *header = m_row < 0 ? m_view->horizontalHeader() : m_view->verticalHeader();
        const int section = m_row < 0 ? m_column : m_row;
        // The corner has no section and a hidden header shows none, so both get an empty
        // rectangle.
        if (section < 0 || header->isHidden())
            return {};
        // The section's position is measured in the header's viewport, so a section scrolled out
        // of sight lies outside that viewport.
        const int at = header->sectionViewportPosition(section);
        const QRect area = m_row < 0 ? QRect(at, 0, header->sectionSize(section), header->height())
                                     : QRect(0, at, header->width(), header->sectionSize(section));
        return QRect(header->viewport()->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A cell or header whose screen rectangle misses the viewport is marked offscreen; an
        // empty rectangle meets nothing, so the corner and the headers of a hidden header view are
        // always offscreen.
        if (!rect().intersects(QRect(m_view->viewport()->mapToGlobal(QPoint()), m_view->viewport()->size())))
            state.offscreen = true;
        // Headers carry only the offscreen flag.
        if (!isCell())
            return state;
        const QModelIndex index = m_view->model()->index(m_row, m_column);
        state.selectable = true;
        state.focusable = true;
        state.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(index);
        // A cell is focused only while the view itself has the focus and the cell is the view's
        // current one.
        state.focused = m_view->hasFocus() && m_view->currentIndex() == index;
        state.editable = (index.flags() & Qt::ItemIsEditable) != 0;
        state.disabled = !m_view->isEnabled();
        return state;
    }

    // As a cell of the table.
    bool isSelected() const override { return state().selected; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    QList<QAccessibleInterface *> columnHeaderCells() const override;
    QList<QAccessibleInterface *> rowHeaderCells() const override;
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool isCell() const { return m_row >= 0 && m_column >= 0; }

    QPointer<QTableView> m_view;
    int m_row;
    int m_column;
};

// The table itself.
class TableAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit TableAccessible(QTableView *view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~TableAccessible() override
    {
        // The cell interfaces were handed to the framework's registry, so they are deleted from it
        // by id when the table's interface goes.
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QTableView *view() const { return static_cast<QTableView *>(object()); }
    int rows() const { return view()->model() ? view()->model()->rowCount() : 0; }
    int columns() const { return view()->model() ? view()->model()->columnCount() : 0; }

    // The cells and headers, numbered as the view numbers them; the cell being edited is the
    // viewport, which holds the editor.
    int childCount() const override { return (rows() + 1) * (columns() + 1); }
    QAccessibleInterface *child(int index) const override
    {
        const QModelIndex edited = editedIndex(view());
        // The edited cell's number is answered with the viewport, so that the editor is reached as
        // its child; every other number, the headers included, gets its plain interface.
        if (edited.isValid() && index == childNumber(view(), edited.row(), edited.column()))
            return QAccessible::queryAccessibleInterface(view()->viewport());
        return plainChild(index);
    }
    // The interface of a cell or header of its own, kept for as long as the table's.
    QAccessibleInterface *plainChild(int index) const
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // This undoes childNumber. With 3 columns, index 5 gives row 5 / 4 - 1 = 0 and column 5 %
        // 4 - 1 = 0, and index 3 gives row -1 and column 2, the header of column 2.
        const int row = index / (columns() + 1) - 1;
        const int column = index % (columns() + 1) - 1;
        // A number already asked for returns the interface made then, so the same number keeps the
        // same interface until the cache is cleared.
        auto known = m_children.constFind(index);
        if (known != m_children.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto *cell = new CellAccessible(view(), row, column);
        // Registering hands the interface to the registry in exchange for an id, and only that id
        // is kept; the cache is mutable because this lookup is const.
        m_children.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        // The viewport stands at the edited cell's number while an editor is open and has no
        // number otherwise.
        if (child->object() == view()->viewport()) {
            const QModelIndex edited = editedIndex(view());
            return edited.isValid() ? childNumber(view(), edited.row(), edited.column()) : -1;
        }
        // Any other interface is found by searching the cache for its id; one this table never
        // made yields -1.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        for (auto it = m_children.constBegin(); it != m_children.constEnd(); ++it)
            if (it.value() == id)
                return it.key();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        // Only cells are hit: indexAt works in the viewport's coordinates and knows nothing of the
        // headers, so a point over a header gives null.
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    // As a table.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rows() || column < 0 || column >= columns())
            return nullptr;
        // The cell is looked up through child(), so the cell being edited is answered with the
        // viewport.
        return child(childNumber(view(), row, column));
    }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    // A description is the header's name, with the same fallback to the displayed text.
    QString columnDescription(int column) const override { return header(-1, column); }
    QString rowDescription(int row) const override { return header(row, -1); }
    int selectedCellCount() const override { return int(selected().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selected())
            cells << cellAt(index.row(), index.column());
        return cells;
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<int> selectedColumns() const override
    {
        QList<int> all;
        for (int column = 0; column < columns(); ++column)
            if (isColumnSelected(column))
                all << column;
        return all;
    }
    QList<int> selectedRows() const override
    {
        QList<int> all;
        for (int row = 0; row < rows(); ++row)
            if (isRowSelected(row))
                all << row;
        return all;
    }
    bool isColumnSelected(int column) const override
    {
        // An empty parent index asks about the model's top-level rows and columns.
        return view()->selectionModel() && view()->selectionModel()->isColumnSelected(column, {});
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, {});
    }
    // Selecting is the user's, by keys and clicks.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        // A change to the model can put other rows and columns under the same child numbers, so
        // every cached interface is dropped and made again when next asked for.
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
        m_children.clear();
    }

private:
    QModelIndexList selected() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }
    QString header(int row, int column) const
    {
        QAccessibleInterface *cell = child(childNumber(view(), row, column));
        return cell ? cell->text(QAccessible::Name) : QString();
    }

    mutable QHash<int, QAccessible::Id> m_children;
};

// The viewport of a table view, as the cell being edited: its child is the editor. Without an
// editor open it stands for the current cell and has no child.
class EditedCellAccessible : public QAccessibleWidget, public QAccessibleTableCellInterface
{
public:
    explicit EditedCellAccessible(QWidget *viewport) : QAccessibleWidget(viewport, QAccessible::Cell) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The viewport's parent widget is the table view, which interfaceFor checks before it makes
    // this interface.
    QTableView *view() const { return static_cast<QTableView *>(widget()->parentWidget()); }
    QModelIndex index() const
    {
        const QModelIndex edited = editedIndex(view());
        // Without an open editor the current cell stands in; it is invalid when the view has no
        // current cell.
        return edited.isValid() ? edited : view()->currentIndex();
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(view()); }
    // The editor is the only child, and it is there only while a visible editor is on the
    // viewport.
    int childCount() const override { return editorInterface() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override { return index == 0 ? editorInterface() : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child == editorInterface() ? 0 : -1;
    }
    QString text(QAccessible::Text which) const override
    {
        // The texts are the plain cell's, so the edited cell reads the same as it does when it is
        // not being edited.
        QAccessibleInterface *cell = plainCell();
        return cell ? cell->text(which) : QString();
    }
    QRect rect() const override
    {
        const QRect cell = view()->visualRect(index());
        // visualRect is relative to the viewport, which is this widget, so the widget's own
        // mapping places the cell on the screen.
        return QRect(widget()->mapToGlobal(cell.topLeft()), cell.size());
    }

    bool isSelected() const override { return view()->selectionModel()->isSelected(index()); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    int columnIndex() const override { return index().column(); }
    int rowIndex() const override { return index().row(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QAccessibleInterface *cell = plainCell();
        return cell ? cell->tableCellInterface()->columnHeaderCells() : QList<QAccessibleInterface *>();
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QAccessibleInterface *cell = plainCell();
        return cell ? cell->tableCellInterface()->rowHeaderCells() : QList<QAccessibleInterface *>();
    }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QAccessibleInterface *editorInterface() const
    {
        QWidget *editor = openEditor(view());
        return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    }
    // The cell's own interface, for its texts and headers: the table keeps one for every cell.
    QAccessibleInterface *plainCell() const
    {
        const QModelIndex at = index();
        if (!at.isValid())
            return nullptr;
        // Asked of the table's own cells: child() would answer with this very viewport.
        auto *table = static_cast<TableAccessible *>(parent());
        return table->plainChild(childNumber(view(), at.row(), at.column()));
    }
};

QList<QAccessibleInterface *> CellAccessible::columnHeaderCells() const
{
    // The parent is the view's interface, which interfaceFor makes a TableAccessible for a
    // QTableView; the header comes from the table's cache, not through child().
    auto *table = static_cast<TableAccessible *>(parent());
    return {table->plainChild(childNumber(m_view, -1, m_column))};
}

QList<QAccessibleInterface *> CellAccessible::rowHeaderCells() const
{
    auto *table = static_cast<TableAccessible *>(parent());
    return {table->plainChild(childNumber(m_view, m_row, -1))};
}

} // namespace

namespace AccessibleTable {

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("QTableView"))
        return new TableAccessible(static_cast<QTableView *>(object));
    // A viewport is a plain QWidget, so only an object asked about under that class name is looked
    // at further.
    if (className != QLatin1String("QWidget"))
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Only the viewport of a table view qualifies; any other plain widget, the editor included,
    // gets no interface from here.
    if (auto *view = qobject_cast<QTableView *>(widget->parentWidget()); view && view->viewport() == widget)
        return new EditedCellAccessible(widget);
    return nullptr;
}

} // namespace AccessibleTable
