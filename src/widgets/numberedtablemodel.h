#pragma once

#include <QAbstractTableModel>
#include <QBrush>
#include <QStringList>

// The table of a dialog's grid whose first column numbers its rows (1 up, with as many digits as
// given): read-only, never selected or edited, and shown in the text colour given rather than
// greyed as a disabled cell is. The other columns are the subclass's; the headings are the
// grid's, in the language set.
class NumberedTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    NumberedTableModel(int rows, int columns, int numberDigits, const QBrush &numberText, QObject *parent = nullptr);

    void setHeaderTexts(const QStringList &texts);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    // A cell right of the number column: what it shows, and whether it opens (by default it does).
    virtual QVariant cellData(const QModelIndex &index, int role) const = 0;
    virtual bool editable(const QModelIndex &) const { return true; }
    // Every cell of a row, or of the table, has changed (no reset: the view keeps its sizes).
    void rowChanged(int row);
    void allChanged();

private:
    int m_rows;
    int m_columns;
    int m_numberDigits;
    QBrush m_numberText;
    QStringList m_headerTexts;
};
