// The channel table's model: the grid's texts in the language set, the marking of frequencies
// outside the band, the flags, and edits that go through the channel rules into the programming
// or are refused with it.

#include "app/channeltablemodel.h"
#include "document/programmingdocument.h"
#include "i18n/captions.h"
#include "interchange/channelclipboard.h"
#include "widgets/legibility.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "common/richstates.h"

using Column = EditorState::Column;

namespace {

QStringList headerTexts(LanguageMode mode)
{
    QStringList texts;
    for (int column = 0; column <= 8; ++column)
        texts << captionText(QStringLiteral("Grid1.header[%1]").arg(column), mode);
    return texts;
}

} // namespace

class TestChannelTableModel : public QObject
{
    Q_OBJECT

private:
    ProgrammingDocument m_document;
    std::unique_ptr<ChannelTableModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    QString text(int row, int field) { return m_model->index(row - 1, field - 1).data().toString(); }
    QStringList row(int r)
    {
        QStringList cells;
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            cells << text(r, field);
        return cells;
    }

private slots:
    void init()
    {
        m_document.setLocked(false);
        m_document.replace(Command::Open, twoChannels());
        m_model = std::make_unique<ChannelTableModel>(m_document);
        m_model->setLanguage(Language::English, CellTexts::forLanguage(Language::English),
                             headerTexts(Language::English));
        // Checks the model's answers to the views at every change.
        m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(),
                                                              QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void textsInTheLanguage()
    {
        QCOMPARE(m_model->rowCount(), 16);
        QCOMPARE(m_model->columnCount(), 8);
        QCOMPARE(row(1), (QStringList {"436.12500", "67.0", "436.12500", "D023N", "Low", "Carrow", "Narrow", "No"}));
        QCOMPARE(row(3), QStringList(8, QString()));
        QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QString("RX frequency"));
        QCOMPARE(m_model->headerData(15, Qt::Vertical).toString(), QString("16"));
        QCOMPARE(m_model->headerData(0, Qt::Vertical).toString(), QString("01"));

        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        m_model->setLanguage(Language::Traditional, CellTexts::forLanguage(Language::Traditional),
                             headerTexts(Language::Traditional));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(text(1, Column::Power), QString("低"));
        QCOMPARE(text(2, Column::Bandwidth), QString("寬帶"));
        QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QString("接收頻率"));
    }

    // A frequency outside the programming's band is tinted and says the band's limits.
    void outOfBandMarking()
    {
        m_document.edit(Command::EditChannel, [](EditorState &state) { state.channel(2)->tx = mhz(u"520.00000"); });
        const QModelIndex outside = m_model->index(1, Column::TxFrequency - 1);
        const QModelIndex inside = m_model->index(1, Column::RxFrequency - 1);
        QCOMPARE(outside.data(Qt::ToolTipRole).toString(), QString("Beyond the frequency range: 400-500MHz"));
        QVERIFY(inside.data(Qt::ToolTipRole).isNull());
        QVERIFY(outside.data(Qt::BackgroundRole).value<QBrush>() != inside.data(Qt::BackgroundRole).value<QBrush>());
        QVERIFY(m_model->isOutOfBand(outside) && !m_model->isOutOfBand(inside));
    }

    // The tinted rows (every second one, and a frequency out of the band) keep their tint and
    // get a text colour readable on it, also under a dark palette's light text; in a disabled
    // table both are greyed, as the palette greys the other rows, and still readable.
    void tintedRowsStayReadable_data()
    {
        QTest::addColumn<bool>("greyed");
        QTest::newRow("enabled") << false;
        QTest::newRow("disabled") << true;
    }
    void tintedRowsStayReadable()
    {
        QFETCH(bool, greyed);
        const QBrush enabledTint = m_model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>();
        m_model->setGreyed(greyed);
        m_document.edit(Command::EditChannel, [](EditorState &state) { state.channel(1)->tx = mhz(u"520.00000"); });
        auto luminance = [](const QColor &c) {
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        const QModelIndex cells[] = {m_model->index(1, 0), m_model->index(0, Column::TxFrequency - 1)};
        for (const QModelIndex &cell : cells) {
            QVERIFY(cell.data(Qt::ForegroundRole).isValid()); // else the palette's: light under a dark one
            const QColor text = cell.data(Qt::ForegroundRole).value<QBrush>().color();
            const QColor tint = cell.data(Qt::BackgroundRole).value<QBrush>().color();
            const double a = luminance(text), b = luminance(tint);
            QVERIFY2((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05) >= 4.5,
                     qPrintable(tint.name() + " " + text.name()));
        }
        QVERIFY(!m_model->index(0, 0).data(Qt::ForegroundRole).isValid()); // an untinted row: the palette's
        const QColor rowNumber = m_model->headerData(1, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color();
        QCOMPARE(rowNumber, greyed ? disabledTextColor() : QColor(Qt::black));
        for (const QModelIndex &cell : cells)
            QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), rowNumber);
        QCOMPARE(m_model->index(1, 0).data(Qt::BackgroundRole).value<QBrush>() == enabledTint, !greyed);
    }

    void flagsAndDrops()
    {
        const Qt::ItemFlags flags = m_model->flags(m_model->index(4, 2));
        for (Qt::ItemFlag flag : {Qt::ItemIsEnabled, Qt::ItemIsSelectable, Qt::ItemIsEditable, Qt::ItemIsDragEnabled,
                                  Qt::ItemIsDropEnabled})
            QVERIFY(flags.testFlag(flag));
        QMimeData channels;
        channels.setData(ChannelClipboard::ExactFormat, "{}");
        QMimeData text; // from another program: a paste where it is dropped
        text.setText("436.125");
        QMimeData image;
        image.setData("image/png", "\x89PNG");
        QVERIFY(m_model->canDropMimeData(&channels, Qt::MoveAction, -1, -1, m_model->index(3, 0)));
        QVERIFY(m_model->canDropMimeData(&text, Qt::CopyAction, -1, -1, m_model->index(3, 0)));
        QVERIFY(!m_model->canDropMimeData(&image, Qt::CopyAction, -1, -1, m_model->index(3, 0)));
        m_document.setLocked(true);
        QVERIFY(!m_model->canDropMimeData(&channels, Qt::CopyAction, -1, -1, m_model->index(3, 0)));
        QVERIFY(!m_model->canDropMimeData(&text, Qt::CopyAction, -1, -1, m_model->index(3, 0)));
    }

    // Channels dropped on a cell: a move from the table's own drag moves them within it, another
    // drop pastes them, each as one step; a move past channel 16 is refused whole and not taken,
    // a copy past it keeps what fits.
    void dropsOfChannels()
    {
        QSignalSpy dropped(m_model.get(), &ChannelTableModel::channelsDropped);
        QSignalSpy refused(m_model.get(), &ChannelTableModel::dropPastChannel16);
        QSignalSpy overflowed(m_model.get(), &ChannelTableModel::dropOverflowed);
        const std::unique_ptr<QMimeData> channels(m_model->mimeData({m_model->index(1, 3), m_model->index(0, 0)}));
        const QStringList first = row(1), second = row(2);
        auto onRow = [this](int r) { return m_model->index(r - 1, 0); };

        QVERIFY(!m_model->dropMimeData(channels.get(), Qt::MoveAction, -1, -1, onRow(16)));
        QCOMPARE(refused.count(), 1);
        QVERIFY(m_model->dropMimeData(channels.get(), Qt::CopyAction, -1, -1, onRow(16)));
        QCOMPARE(row(16), first);
        QCOMPARE(overflowed.count(), 1);
        QCOMPARE(overflowed.last().first().toInt(), 1);
        QVERIFY(m_document.undo());
        QCOMPARE(row(16), QStringList(8, QString()));

        m_model->beginDrag({1, 2});
        QVERIFY(m_model->dropMimeData(channels.get(), Qt::MoveAction, -1, -1, onRow(5)));
        QVERIFY(m_model->endDrag());
        QCOMPARE(dropped.last().first().value<QList<int>>(), (QList<int> {5, 6}));
        QCOMPARE(row(5) + row(6), first + second);
        QCOMPARE(row(1), QStringList(8, QString()));
        QVERIFY(m_document.undo());
        QCOMPARE(row(1) + row(2), first + second);

        QVERIFY(!m_model->dropMimeData(channels.get(), Qt::CopyAction, -1, -1, QModelIndex())); // on no cell
        m_document.setLocked(true);
        QVERIFY(!m_model->dropMimeData(channels.get(), Qt::CopyAction, -1, -1, onRow(5)));
        QCOMPARE(row(5), QStringList(8, QString()));
    }

    // Edits go through the channel rules, to every channel given that exists, as one step.
    void edits()
    {
        using Edit = ChannelRules::FrequencyEdit;
        QCOMPARE(m_model->endFrequencyEdit(3, Column::RxFrequency, "440.123"), Edit::Stored);
        QCOMPARE(text(3, Column::RxFrequency), QString("440.12000"));
        QCOMPARE(m_model->endFrequencyEdit(3, Column::TxFrequency, "520"), Edit::OutOfBand);
        QCOMPARE(text(3, Column::TxFrequency), QString("440.12000"));
        m_model->pickOption({1, 2, 3, 4}, Column::Power, 1);
        QCOMPARE(text(1, Column::Power), QString("Hight"));
        QCOMPARE(text(3, Column::Power), QString("Hight"));
        QCOMPARE(text(4, Column::Power), QString()); // no channel there: none made
        m_model->endToneEdit({1, 2}, Column::RxTone, "D23N", false);
        QCOMPARE(text(2, Column::RxTone), QString("D023N"));
        QVERIFY(m_document.undo());
        QCOMPARE(text(1, Column::RxTone), QString("67.0"));
        QCOMPARE(text(2, Column::RxTone), QString("Off"));
    }

    // One cell's edit through setData: the channel rules decide, as one undo step, and what they
    // made of the value is said; a refused value stores nothing and says false.
    void setDataOfOneCell()
    {
        QSignalSpy refused(m_model.get(), &ChannelTableModel::frequencyRefused);
        QSignalSpy noted(m_model.get(), &ChannelTableModel::noted);
        const QModelIndex tx = m_model->index(1, Column::TxFrequency - 1);
        const QString before = text(2, Column::TxFrequency);
        QVERIFY(!m_model->setData(tx, "520"));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(text(2, Column::TxFrequency), before);
        QVERIFY(m_model->setData(m_model->index(2, Column::RxFrequency - 1), "440.123"));
        QCOMPARE(noted.count(), 1); // lowered onto the raster, and a channel created
        QVERIFY(noted.last().first().toString().contains("3"));
        const QModelIndex tone = m_model->index(0, Column::RxTone - 1);
        m_model->setData(tone, "12345");    // the cell keeps its tone, or falls back on one
        QCOMPARE(noted.count(), 2);         // the refused tone
        QVERIFY(m_model->setData(tone, 9)); // an item of the list
        QCOMPARE(text(1, Column::RxTone), QString("88.5"));
        QVERIFY(m_model->setData(m_model->index(0, Column::Power - 1), 1));
        QCOMPARE(text(1, Column::Power), QString("Hight"));
        QVERIFY(m_document.undo());
        QCOMPARE(text(1, Column::Power), QString("Low"));
        QCOMPARE(text(1, Column::RxTone), QString("88.5"));
        m_document.setLocked(true);
        QVERIFY(!m_model->setData(tone, 1));
        QCOMPARE(text(1, Column::RxTone), QString("88.5"));
    }

    // Under the lock, or while a session runs, nothing changes.
    void refusedEdits()
    {
        const EditorState before = m_document.state();
        for (const EditingMode &mode : {EditingMode {SessionPhase::Idle, true}, {SessionPhase::Running, false}}) {
            m_document.setLocked(mode.locked);
            m_document.setSessionPhase(mode.session);
            QCOMPARE(m_model->endFrequencyEdit(3, Column::RxFrequency, "440"), ChannelRules::FrequencyEdit::Unchanged);
            m_model->pickTone({1, 2}, Column::TxTone, 5);
            m_model->pickOption({1}, Column::Scan, 1);
            QCOMPARE(m_document.state(), before);
        }
        m_document.setSessionPhase(SessionPhase::Idle);
    }
};

QTEST_MAIN(TestChannelTableModel)
#include "tst_channeltablemodel.moc"
