#pragma once

#include "dialogs/featuredialog.h"
#include "rules/testfrequencyrules.h"
#include "widgets/desktop.h"
#include "widgets/gridview.h"
#include "widgets/numberedtablemodel.h"

#include <array>

class LineEditDelegate;

// The dialog's working copy of the sixteen test-frequency rows as a table: the row number, the
// receive and the transmit frequency. An edit goes through the test-frequency rules: a value
// they refuse leaves the row as it was; a transmit cell opens only while its row has a receive
// frequency.
class TestFrequencyModel : public NumberedTableModel
{
    Q_OBJECT

public:
    using Rows = std::array<TestFrequencyRules::Row, ChannelCount>;
    static constexpr int ReceiveColumn = 1;
    static constexpr int TransmitColumn = 2;

    TestFrequencyModel(const QBrush &numberText, QObject *parent = nullptr);

    void load(const Rows &rows);
    const Rows &rows() const { return m_rows; }

    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A frequency entered at index was stored lowered onto the raster, not as typed.
    void lowered(const QModelIndex &index);

protected:
    QVariant cellData(const QModelIndex &index, int role) const override;
    bool editable(const QModelIndex &index) const override;

private:
    Rows m_rows;
};

// The test-frequency dialog: sixteen receive and transmit frequency pairs in a grid. A click,
// Enter or F2 opens a cell, a digit or point typed on it too; a transmit cell stays shut while
// its row has no receive frequency. Enter ends an edit and never presses OK; an ended edit is
// lowered onto its raster, and a receive frequency is copied to its transmit cell.
class TestFrequencyDialog : public FeatureDialog
{
    Q_OBJECT

public:
    explicit TestFrequencyDialog(ProgrammingDocument &document, const Desktop &desktop = Desktop::real(),
                                 QWidget *parent = nullptr);

    GridView *table() const { return m_table; }
    void retranslate(LanguageMode mode) override;

protected:
    void load(const EditorState &state) override;
    void store(EditorState &state) override;
    bool showsSame(const EditorState &a, const EditorState &b) const override;
    void finishEditing() override;
    QWidget *firstControl() const override;

private:
    GridView *m_table;
    TestFrequencyModel *m_model;
    LineEditDelegate *m_delegate;
};
