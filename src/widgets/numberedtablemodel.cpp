/*
 * A table model whose column 0 numbers the rows and is never enabled. All the other cells come
 * from the subclass through cellData and editable. The row and column counts are fixed at
 * construction. rowChanged and allChanged tell the views about changes without a model reset.
 */
#include "widgets/numberedtablemodel.h"

NumberedTableModel::NumberedTableModel(int rows, int columns, int numberDigits, const QBrush &numberText,
                                       QObject *parent)
    : QAbstractTableModel(parent)
    , m_rows(rows)
    , m_columns(columns)
    , m_numberDigits(numberDigits)
    , m_numberText(numberText)
{}

void NumberedTableModel::setHeaderTexts(const QStringList &texts)
{
    m_headerTexts = texts;
    // New texts can change any heading, so the whole horizontal range is reported.
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
}

int NumberedTableModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows or columns.
    return parent.isValid() ? 0 : m_rows;
}

int NumberedTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant NumberedTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (index.column() > 0)
        return cellData(index, role);
    switch (role) {
    case Qt::DisplayRole:
    // Zero-padded to the digit count. For example, three digits and row index 4 give "005".
    case Qt::EditRole: return QStringLiteral("%1").arg(index.row() + 1, m_numberDigits, 10, QLatin1Char('0'));
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    // The number column has no flags at all, so it is coloured here rather than greyed as a
    // disabled cell.
    case Qt::ForegroundRole: return m_numberText;
    default: return {};
    }
}

QVariant NumberedTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections without a given text, and any other role, use the base model's heading.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headerTexts.size())
        return m_headerTexts.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags NumberedTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() == 0)
        return Qt::NoItemFlags;
    // The subclass's editable choice only adds or drops the editable flag. A cell right of the
    // numbers stays enabled and selectable either way.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable(index) ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

void NumberedTableModel::rowChanged(int row)
{
    // Column 0 is included, so the row's number repaints as well.
    emit dataChanged(index(row, 0), index(row, m_columns - 1));
}

void NumberedTableModel::allChanged()
{
    emit dataChanged(index(0, 0), index(m_rows - 1, m_columns - 1));
}
