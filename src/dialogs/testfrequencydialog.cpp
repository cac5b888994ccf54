/*
 * Shows and edits the test-frequency table, one row per channel with a receive and a transmit
 * column. TestFrequencyModel holds the rows and passes each edit through TestFrequencyRules, which
 * returns the new row or refuses the edit. The dialog puts the model in a GridView with a centred
 * line-edit delegate and copies the rows in and out of the editor state through load, store and
 * showsSame; finishEditing commits an open cell first. When a cell ends up showing a different
 * frequency than was typed, the model emits lowered and the dialog announces it.
 */
#include "dialogs/testfrequencydialog.h"

#include "i18n/captions.h"
#include "widgets/accessibility.h"
#include "widgets/gridview.h"
#include "widgets/layoutunits.h"
#include "widgets/lineeditdelegate.h"
#include "wording/messages.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Widths in twips: the channel column, then the receive and transmit columns, which are equal.
constexpr int ColumnTwips[3] = {900, 1530, 1530};
constexpr int RowTwips = 300;

} // namespace

TestFrequencyModel::TestFrequencyModel(const QBrush &numberText, QObject *parent)
    : NumberedTableModel(ChannelCount, 3, 2, numberText, parent)
{}

void TestFrequencyModel::load(const Rows &rows)
{
    m_rows = rows;
    allChanged();
}

QVariant TestFrequencyModel::cellData(const QModelIndex &index, int role) const
{
    const TestFrequencyRules::Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    // Display and edit give the same text, so an opened editor starts from what the cell shows.
    case Qt::EditRole: return index.column() == ReceiveColumn ? row.rx : row.tx;
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

bool TestFrequencyModel::editable(const QModelIndex &index) const
{
    // Receive cells always take edits; a transmit cell only when the rules allow it for its row.
    return index.column() == ReceiveColumn || TestFrequencyRules::transmitEditable(m_rows.at(index.row()));
}

bool TestFrequencyModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Column 0 holds the channel number and takes no edits.
    if (!index.isValid() || index.column() == 0 || role != Qt::EditRole)
        return false;
    const TestFrequencyRules::Row &current = m_rows.at(index.row());
    const QString text = value.toString();
    const auto result = index.column() == ReceiveColumn ? TestFrequencyRules::afterReceiveEdit(current, text)
                                                        : TestFrequencyRules::afterTransmitEdit(current, text);
    // The rules return no row when they refuse the text.
    if (!result)
        return false; // the cell keeps its text
    m_rows.at(index.row()) = *result;
    rowChanged(index.row());
    const std::optional<Frequency> typed = Frequency::ofText(text.trimmed());
    // The typed text and the stored text are parsed and compared; if the rules stored another
    // frequency, such as a lower one, lowered is emitted. Text that does not parse, or parses to
    // none, is not compared.
    if (typed && !typed->isNone() && Frequency::ofText(data(index).toString()) != typed)
        emit lowered(index);
    return true;
}

TestFrequencyDialog::TestFrequencyDialog(ProgrammingDocument &document, const Desktop &desktop, QWidget *parent)
    : FeatureDialog(document, desktop, "Form4", parent)
    , m_table(new GridView)
    , m_model(new TestFrequencyModel(palette().text(), this))
    , m_delegate(new LineEditDelegate(
          this, [](QLineEdit *editor, const QModelIndex &) { editor->setAlignment(Qt::AlignCenter); }))
{
    setWindowTitle(QStringLiteral("测试频率"));
    // Replaced by the caption texts when retranslate runs.
    m_model->setHeaderTexts({"频道", "接收频率", "发射频率"});
    m_table->setObjectName(QStringLiteral("mfgrid1"));
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    // The cell shows the lowered value; a screen reader hears it did not take what was typed.
    connect(m_model, &TestFrequencyModel::lowered, this, [this](const QModelIndex &index) {
        Notice::of(this).say(Messages::FrequencyLowered.text(language()).arg(index.data().toString()));
    });
    // A digit or point typed on a closed cell opens it with that character.
    m_table->setHooks({[](const QModelIndex &current, QChar typed) -> std::optional<GridView::Opening> {
        // Only characters that can begin a frequency open the cell; any other key keeps its grid
        // meaning.
        if (typed.isDigit() || typed == u'.')
            return GridView::Opening {current, QString(typed)};
        return std::nullopt;
    }});
    m_table->verticalHeader()->hide();
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setTabKeyNavigation(false); // arrows move in the grid; Tab goes on to OK
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < 3; ++column)
        m_table->setColumnWidth(column, twipsToPixels(this, ColumnTwips[column]));
    for (int row = 0; row < ChannelCount; ++row)
        m_table->setRowHeight(row, std::max(twipsToPixels(this, RowTwips), fontMetrics().height() + 4));
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Frame on both sides, the channel column, twice the receive column's width (the transmit
    // column is equal) and the vertical scroll bar, so all columns fit without horizontal
    // scrolling, which is switched off.
    m_table->setMinimumSize(2 * m_table->frameWidth() + m_table->columnWidth(0) + 2 * m_table->columnWidth(1)
                                + m_table->verticalScrollBar()->sizeHint().width(),
                            twipsToPixels(this, 5145));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    addButtons(layout);
}

void TestFrequencyDialog::retranslate(LanguageMode mode)
{
    FeatureDialog::retranslate(mode);
    QStringList header;
    for (int column = 0; column < 3; ++column)
        header << captionText(QStringLiteral("Form4.mfgrid1.header[%1]").arg(column), mode);
    m_model->setHeaderTexts(header);
}

QWidget *TestFrequencyDialog::firstControl() const
{
    return m_table;
}

void TestFrequencyDialog::load(const EditorState &state)
{
    m_delegate->discard(); // nothing of an open edit stays
    m_model->load(state.testFrequencyTable);
    // The cursor starts on channel 1's receive cell, which is always editable.
    m_table->setCurrentIndex(m_model->index(0, TestFrequencyModel::ReceiveColumn));
}

void TestFrequencyDialog::store(EditorState &state)
{
    state.testFrequencyTable = m_model->rows();
}

bool TestFrequencyDialog::showsSame(const EditorState &a, const EditorState &b) const
{
    return a.testFrequencyTable == b.testFrequencyTable;
}

void TestFrequencyDialog::finishEditing()
{
    // Commits an open cell's text into the model, so store takes it with the rest.
    m_delegate->finish();
}
