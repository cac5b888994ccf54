// The channel table as a list, driven as a user does: channels selected with the mouse and the
// keyboard, then cut, copied, pasted, cleared, inserted, removed, moved, sorted and dragged by
// their keys, the Edit menu and the grid's context menu; the clipboard between two windows and
// with spreadsheets; each change one step of the undo history.

#include "app/channelgrid.h"
#include "app/mainwindow.h"
#include "document/programmingdocument.h"
#include "interchange/channelclipboard.h"
#include "rules/channellist.h"
#include "rules/channelrules.h"
#include "wording/messages.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/accessiblecontrols.h"
#include "common/channelpictures.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

using Column = EditorState::Column;

namespace {

enum class Way { Key, Menu, ContextMenu };

// A window's settings: unlocked, in English.
const QByteArray Unlocked("\x00\x00\x01", 3);

// Text offered in several formats, counting what a paste asks of it.
class CountingData : public QMimeData
{
public:
    mutable int formatsAsked = 0;
    mutable QStringList fetched;
    QStringList formats() const override
    {
        ++formatsAsked;
        return {"text/html", "text/plain;charset=utf-8", "text/plain", "text/csv"};
    }

protected:
    QVariant retrieveData(const QString &format, QMetaType) const override
    {
        fetched << format;
        return QByteArray("441\n");
    }
};

} // namespace

class TestChannelCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<MainWindow> m_second;
    std::optional<ScriptedUser> m_user;

    MainWindow &start(const EditorState &state, const QByteArray &settings = Unlocked)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_window = startWindow(m_dir->path(), settings, m_user->desktop);
        m_window->document().replace(Command::Open, state);
        QApplication::setActiveWindow(m_window.get());
        grid().takeFocus();
        return *m_window;
    }

    ChannelGrid &grid(MainWindow *window = nullptr) { return (window ? window : m_window.get())->channelGrid(); }
    QTableView *table(MainWindow *window = nullptr) { return grid(window).view(); }
    QString picture(MainWindow *window = nullptr) { return pictureOf((window ? window : m_window.get())->state()); }
    QAction *action(const char *name) { return findPart<QAction>(m_window.get(), name); }

    QStringList cells(int row)
    {
        QStringList texts;
        for (int field = Column::RxFrequency; field <= Column::Scan; ++field)
            texts << grid().text(row, field);
        return texts;
    }

    void clickCell(int row, int field, Qt::KeyboardModifiers modifiers = {}, MainWindow *window = nullptr)
    {
        QTest::mouseClick(table(window)->viewport(), Qt::LeftButton, modifiers,
                          grid(window).cellRect(row, field).center());
    }

    // Makes a cell current with a click, and closes the editor the click opens.
    void goToCell(int row, int field, MainWindow *window = nullptr)
    {
        clickCell(row, field, {}, window);
        QWidget *editor = grid(window).openEditorWidget();
        QVERIFY(editor);
        auto *list = qobject_cast<QComboBox *>(editor);
        QTest::keyClick(list && list->view()->isVisible() ? list->view() : editor, Qt::Key_Escape);
        QVERIFY(!grid(window).openEditorWidget());
    }

    void clickChannelNumber(int row, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *numbers = table()->verticalHeader();
        QTest::mouseClick(numbers->viewport(), Qt::LeftButton, modifiers,
                          QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row - 1) + 5));
    }

    // Selects whole channels by their numbers, as a user does: a click, then Ctrl+clicks.
    void selectByNumbers(const QList<int> &rows, Qt::KeyboardModifiers first = {})
    {
        for (int i = 0; i < rows.size(); ++i)
            clickChannelNumber(rows[i], i == 0 ? first : Qt::ControlModifier);
    }

    // The grid's context menu, opened by the menu key on the current cell; the action clicked.
    void chooseFromContextMenu(const char *name)
    {
        const QRect cell = table()->visualRect(table()->currentIndex());
        QContextMenuEvent event(QContextMenuEvent::Keyboard, cell.center(), table()->mapToGlobal(cell.center()));
        QApplication::sendEvent(table(), &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *chosen = action(name);
        QVERIFY(menu->actions().contains(chosen));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

    void chooseFromEditMenu(const char *name)
    {
        auto *menu = findPart<QMenu>(m_window.get(), "mnuEdit");
        menu->popup(m_window->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action(name)).center());
        QTRY_VERIFY(!menu->isVisible());
    }

    // The hand that drags, for the drags that follow: it carries the channels to a cell of a
    // window's grid and drops them there, holding Ctrl for a copy.
    void dropOn(MainWindow *target, int row, bool copy)
    {
        m_user->desktop.dragRunner = [this, target, row, copy](QDrag &drag, Qt::DropActions actions) {
            return dropData(target, row, Column::RxFrequency, copy, drag.mimeData(), actions);
        };
    }

    // What the system does with data dropped on cell (row, field): the events go to the widget
    // there that takes drops (an editor open there, if it takes them, else the table).
    Qt::DropAction dropData(MainWindow *target, int row, int field, bool copy, const QMimeData *data,
                            Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction)
    {
        QWidget *viewport = table(target)->viewport();
        const QPoint cell = grid(target).cellRect(row, field).center();
        QWidget *under = viewport->childAt(cell);
        while (under && under != viewport && !under->acceptDrops())
            under = under->parentWidget();
        if (!under)
            under = viewport;
        const QPoint at = under->mapFrom(viewport, cell);
        const Qt::KeyboardModifiers keys = copy ? Qt::ControlModifier : Qt::NoModifier;
        const Qt::DropAction proposed = copy ? Qt::CopyAction : Qt::MoveAction;
        QDragEnterEvent enter(at, actions, data, Qt::LeftButton, keys);
        QApplication::sendEvent(under, &enter);
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, keys);
        move.setDropAction(proposed);
        QApplication::sendEvent(under, &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(at, actions, data, Qt::LeftButton, keys);
        drop.setDropAction(proposed);
        QApplication::sendEvent(under, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    // Starts a drag from a cell of channel row: pressed, then moved further than a click.
    void drag(int row)
    {
        QWidget *viewport = table()->viewport();
        const QPoint from = grid().cellRect(row, Column::RxFrequency).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (const QPoint &by : {QPoint(0, 2), QPoint(0, 2 * QApplication::startDragDistance())}) {
            QMouseEvent move(QEvent::MouseMove, from + by, viewport->mapToGlobal(from + by), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(viewport, &move);
        }
    }

    void give(Way way, const char *name, const QKeySequence &keys)
    {
        switch (way) {
        case Way::Key: QTest::keySequence(table(), keys); break;
        case Way::Menu: chooseFromEditMenu(name); break;
        case Way::ContextMenu: chooseFromContextMenu(name); break;
        }
    }

private slots:
    void init() { m_user.emplace(); }

    void cleanup()
    {
        m_second.reset();
        m_window.reset();
        m_user.reset();
    }

    // Each command on a picture of the table and the channels selected: what it leaves and
    // selects, then Undo takes it back whole and Redo brings it again.
    void commands_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QString>("said");
        struct Row
        {
            const char *name;
            QKeySequence keys;
            const char *before;
            QList<int> selected;
            const char *after;
            QList<int> selectedAfter;
            const char *said; // to a screen reader
        };
        // clang-format off
        const Row rows[] = {
            {"mnuClearChannels",  QKeySequence(Qt::Key_Delete),          "ABCD............", {2, 3}, "A..D............", {2, 3}, "Cleared channels 2 to 3."},
            {"mnuCutChannels",    QKeySequence(Qt::CTRL | Qt::Key_X),    "ABCD............", {2},    "A.CD............", {2}, "Cut channel 2."},
            {"mnuInsertChannel",  QKeySequence(Qt::Key_Insert),          "ABCD............", {2},    "A.BCD...........", {2}, "Inserted empty channel 2; the channels below moved down."},
            {"mnuInsertChannel",  QKeySequence(Qt::Key_Insert),          "ABCD............", {2, 3, 4}, "A...BCD.........", {2, 3, 4}, "Inserted empty channels 2 to 4; the channels below moved down."},
            {"mnuInsertChannel",  QKeySequence(Qt::Key_Insert),          "ABCDE...........", {2, 5}, "A..BCDE.........", {2, 3}, "Inserted empty channels 2 to 3; the channels below moved down."},
            {"mnuRemoveChannels", QKeySequence(Qt::CTRL | Qt::Key_Delete), "ABCD...........P", {1, 3}, "BD...........P..", {1}, "Deleted channels 1, 3; the channels below moved up."},
            {"mnuMoveUp",         QKeySequence(Qt::ALT | Qt::Key_Up),    "ABCD............", {3, 4}, "ACDB............", {2, 3}, "Moved to channels 2 to 3."},
            {"mnuMoveDown",       QKeySequence(Qt::ALT | Qt::Key_Down),  "ABCD............", {1},    "BACD............", {2}, "Moved to channel 2."},
            {"mnuSortChannels",   QKeySequence(),                        "DC.BA...........", {4},    "ABCD............", {4}, "Sorted by RX frequency."},
            {"mnuSortChannels",   QKeySequence(),                        "DC.BA...........", {1, 2, 4}, "BC.DA...........", {1, 2, 4}, "Sorted by RX frequency."},
            {"mnuSortDescending", QKeySequence(),                        "BC.AD...........", {4},    "DCBA............", {4}, "Sorted by RX frequency, descending."},
            {"mnuSortDescending", QKeySequence(),                        "BC.AD...........", {1, 2, 4}, "CB.AD...........", {1, 2, 4}, "Sorted by RX frequency, descending."},
            {"mnuCloseGaps",      QKeySequence(),                        ".D..B.A........C", {2},    "DBAC............", {2}, "Gaps closed; the empty channels are at the end."},
        };
        // clang-format on
        for (const Row &row : rows)
            for (Way way : {Way::Key, Way::Menu, Way::ContextMenu}) {
                if (way == Way::Key && row.keys.isEmpty())
                    continue;
                const char *const wayNames[] = {"key", "Edit menu", "context menu"};
                QTest::addRow("%s %s by %s", row.name, row.before, wayNames[int(way)])
                    << way << row.name << row.keys << row.before << row.selected << row.after << row.selectedAfter
                    << row.said;
            }
    }
    void commands()
    {
        QFETCH(Way, way);
        QFETCH(QString, name);
        QFETCH(QKeySequence, keys);
        QFETCH(QString, before);
        QFETCH(QList<int>, selected);
        QFETCH(QString, after);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QString, said);
        NoticeRecorder notices(m_user->desktop);
        start(tableOf(before));
        selectByNumbers(selected);
        QCOMPARE(grid().selectedChannels(), selected);
        QCoreApplication::processEvents(); // a selection of several channels is said
        if (selected.size() > 1)
            QVERIFY2(notices.recorded().constLast().startsWith("Selected channels "),
                     qPrintable(notices.recorded().join('|')));
        notices.clear();
        give(way, qPrintable(name), keys);
        QCOMPARE(picture(), after);
        QCOMPARE(grid().selectedChannels(), selectedAfter);
        QVERIFY(m_user->messages.isEmpty());
        QVERIFY(!grid().openEditorWidget());
        QCOMPARE(notices.recorded(), QStringList {said});

        QTest::keySequence(table(), QKeySequence::Undo);
        QCOMPARE(picture(), before);
        QVERIFY(!m_window->document().canUndo()); // one step
        QVERIFY2(notices.recorded().constLast().startsWith("Undone: Channel "),
                 qPrintable(notices.recorded().constLast()));
        QTest::keySequence(table(), QKeySequence(Qt::CTRL | Qt::Key_Y));
        QCOMPARE(picture(), after);
        QVERIFY2(notices.recorded().constLast().startsWith("Redone: Channel "),
                 qPrintable(notices.recorded().constLast()));
    }

    // A move that would change nothing is greyed, in the menu and for its key: at the edges, a
    // selection whose first channel is 1 moving up, empty channels past empty ones; so is Fill
    // Down without a channel to fill from and another to fill. Insert is
    // refused, with a message naming how many, while the last channels hold something.
    void edges()
    {
        start(tableOf("ABCD..........OP"));
        const struct
        {
            QList<int> rows;
            bool up;
            bool down;
            bool fill; // Fill Down: a channel to fill from, and another to fill
        } cases[] = {{{1, 2}, false, true, true},  {{16}, true, false, false}, {{1, 5}, false, true, true},
                     {{8}, false, false, false},   {{3}, true, true, false},   {{15, 16}, true, false, true},
                     {{8, 9}, false, false, false}};
        for (const auto &c : cases) {
            selectByNumbers(c.rows);
            QCOMPARE(action("mnuMoveUp")->isEnabled(), c.up);
            QCOMPARE(action("mnuMoveDown")->isEnabled(), c.down);
            QCOMPARE(action("mnuFillDown")->isEnabled(), c.fill);
        }
        selectByNumbers({1, 5});
        QTest::keySequence(table(), QKeySequence(Qt::ALT | Qt::Key_Up));
        selectByNumbers({16});
        QTest::keySequence(table(), QKeySequence(Qt::ALT | Qt::Key_Down));
        selectByNumbers({3});
        QTest::keyClick(table(), Qt::Key_Insert);
        QCOMPARE(m_user->messageText(), Messages::InsertChannelFull.inEnglish());
        m_window->document().replace(Command::Open, tableOf("ABCD..........O."));
        selectByNumbers({2, 3, 4});
        QTest::keyClick(table(), Qt::Key_Insert);
        QCOMPARE(m_user->messageText(), Messages::InsertChannelsFull.inEnglish().arg(3));
        QCOMPARE(picture(), QString("ABCD..........O."));
        QVERIFY(!m_window->document().canUndo());
        QCOMPARE(m_user->messages.size(), 2);
        selectByNumbers({2});
        QTest::keyClick(table(), Qt::Key_Insert);
        QCOMPARE(picture(), QString("A.BCD..........O"));
    }

    // Shift+F10 opens the context menu at the current cell, as the Menu key does, from the grid,
    // from an open editor and from its dropped-down list.
    void shiftF10()
    {
        start(tableOf("ABCD............"));
        goToCell(3, Column::TxTone);
        for (int from : {0, 1, 2}) { // the grid, the editor, the list
            if (from > 0)
                QTest::keyClick(table(), Qt::Key_F2);
            QComboBox *list = grid().toneEditor();
            if (from == 2) {
                QVERIFY(list);
                QTRY_VERIFY(list->view()->isVisible());
            } else if (list && list->view()->isVisible()) {
                list->hidePopup();
            }
            QWidget *focus = from == 0 ? table() : from == 1 ? grid().openEditorWidget() : list->view();
            QVERIFY(focus);
            QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QVERIFY(menu->actions().contains(action("mnuInsertChannel")));
            const QRect cell = grid().cellRect(3, Column::TxTone);
            QCOMPARE(menu->pos(), table()->viewport()->mapToGlobal(cell.bottomLeft()));
            menu->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QVERIFY(!grid().openEditorWidget());
        }
    }

    // A click on a column's heading sorts all channels by it, ascending; a second click on the
    // same heading sorts descending; each is one undo step.
    void sortByHeading()
    {
        EditorState state = tableOf("ABC.D...........");
        state.channel(1)->power = Power::Low;
        state.channel(3)->power = Power::Low;
        start(state);
        QHeaderView *headings = table()->horizontalHeader();
        const auto clickHeading = [&](int field) {
            const int section = field - 1;
            QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                              QPoint(headings->sectionViewportPosition(section) + 5, headings->height() / 2));
        };
        clickHeading(Column::Power);
        QCOMPARE(picture(), QString("ACBD............"));
        clickHeading(Column::Power);
        QCOMPARE(picture(), QString("BDAC............"));
        clickHeading(Column::RxFrequency);
        QCOMPARE(picture(), QString("ABCD............"));
        QVERIFY(!grid().openEditorWidget());
        for (const char *was : {"BDAC............", "ACBD............", "ABC.D..........."}) {
            QVERIFY(m_window->document().undo());
            QCOMPARE(picture(), QString(was));
        }
        QVERIFY(!m_window->document().canUndo());
    }

    // The list tools, by the Edit menu, Fill Down also by its key, the sort also by a heading:
    // refused under the lock and while a session runs, allowed while its result is held. Fill
    // Down and Set TX Offset act on channels 2 to 4 (a step of 1 MHz, an offset of 5 MHz).
    void listToolsInModes_data()
    {
        QTest::addColumn<QString>("name"); // none: a click on the RX frequency's heading
        QTest::addColumn<int>("mode");     // 0 locked, 1 a session running, 2 its result held
        QTest::addColumn<QString>("after");
        const struct
        {
            const char *name;
            const char *after;
        } commands[] = {{"mnuSortChannels", "AB.............."},
                        {"mnuSortDescending", "BA.............."},
                        {"mnuCloseGaps", "BA.............."},
                        {"mnuFillDown", ".BCD............"},
                        {"Ctrl+D", ".BCD............"},
                        {"mnuTxOffset", ".B.A............"},
                        {"", "AB.............."}};
        const char *const modes[] = {"locked", "running", "held"};
        for (const auto &c : commands)
            for (int mode = 0; mode < 3; ++mode)
                QTest::addRow("%s %s", *c.name ? c.name : "heading", modes[mode])
                    << QString(c.name) << mode << (mode == 2 ? QString(c.after) : QString(".B.A............"));
    }
    void listToolsInModes()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, after);
        start(tableOf(".B.A............"));
        if (name == "mnuFillDown" || name == "Ctrl+D" || name == "mnuTxOffset") {
            grid().selectChannels({2, 3, 4});
            m_user->values = {name == "mnuTxOffset" ? "+5" : "1000"};
        }
        const bool asks = !m_user->values.isEmpty();
        if (mode == 0)
            action("mnulock")->trigger();
        else
            m_window->document().setSessionPhase(mode == 1 ? SessionPhase::Running : SessionPhase::Held);
        if (name == "Ctrl+D") {
            QTest::keySequence(table(), QKeySequence(Qt::CTRL | Qt::Key_D));
        } else if (name.isEmpty()) {
            QHeaderView *headings = table()->horizontalHeader();
            QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                              QPoint(headings->sectionViewportPosition(0) + 5, headings->height() / 2));
        } else {
            QCOMPARE(action(qPrintable(name))->isEnabled(), mode == 2); // greyed: no click gets through
            if (mode == 2)
                chooseFromEditMenu(qPrintable(name));
        }
        QCOMPARE(picture(), after);
        QCOMPARE(m_window->document().canUndo(), mode == 2);
        QCOMPARE(m_user->valueQuestions.size(), asks && mode == 2 ? 1 : 0);
    }

    // Fill Down and Set TX Offset on channels 1 to 5 of a table whose first channel stands 1.5
    // MHz below the band's upper edge (500 MHz), selected from the current cell down: the value
    // asked for, what the channels hold afterwards (the cells of the current column), what is
    // said; one undo step. Each by the Edit menu, the context menu and its key.
    void listTools_data()
    {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("field");
        QTest::addColumn<QStringList>("values"); // the answers to the question for a value
        QTest::addColumn<QStringList>("cells");  // the field of channels 1 to 5 afterwards
        QTest::addColumn<QString>("message");
        struct Row
        {
            const char *name;
            int field;
            QStringList values;
            QStringList cells;
            QString message;
        };
        const QString bad = Messages::FillDownStepBad.inEnglish().arg("1/2");
        // clang-format off
        const Row rows[] = {
            {"mnuFillDown", Column::RxFrequency, {"500"},        {"498.50000", "499.00000", "499.50000", "500.00000", "501.00000"},
             Messages::FillDownOutOfBand.inEnglish().arg("4, 5")},
            {"mnuFillDown", Column::RxFrequency, {"12.5 kHz"},   {"498.50000", "498.51250", "498.52500", "498.53750", "498.55000"}, ""},
            {"mnuFillDown", Column::RxFrequency, {"-6.25"},      {"498.50000", "498.49375", "498.48750", "498.48125", "498.47500"}, ""},
            {"mnuFillDown", Column::RxFrequency, {"1/2"},        {"498.50000", "", "", "500.00000", "501.00000"}, bad},
            {"mnuFillDown", Column::RxFrequency, {},             {"498.50000", "", "", "500.00000", "501.00000"}, ""},
            {"mnuFillDown", Column::RxTone,      {},             {"D023N", "", "", "D023N", "D023N"}, ""},
            {"mnuFillDown", Column::Power,       {},             {"Low", "", "", "Low", "Low"}, ""},
            {"mnuTxOffset", Column::RxFrequency, {"-5"},         {"493.50000", "", "", "495.00000", "496.00000"}, ""},
            {"mnuTxOffset", Column::TxFrequency, {"+1"},         {"499.50000", "", "", "500.00000", "501.00000"},
             Messages::TxOffsetOutOfBand.inEnglish().arg("4, 5")},
            {"mnuTxOffset", Column::TxFrequency, {"Simplex"},    {"498.50000", "", "", "500.00000", "501.00000"}, ""},
            {"mnuTxOffset", Column::TxFrequency, {"+0.6 MHz"},   {"499.10000", "", "", "500.00000", "501.00000"},
             Messages::TxOffsetOutOfBand.inEnglish().arg("4, 5")},
            {"mnuTxOffset", Column::TxFrequency, {"5 Hz"},       {"", "", "", "500.00000", "501.00000"},
             Messages::TxOffsetBad.inEnglish().arg("5 Hz")},
        };
        // clang-format on
        for (const Row &row : rows)
            for (Way way : {Way::Key, Way::Menu, Way::ContextMenu}) {
                if (way == Way::Key && QByteArray(row.name) != "mnuFillDown")
                    continue;
                const char *const wayNames[] = {"key", "Edit menu", "context menu"};
                QTest::addRow("%s column %d %s by %s", row.name, row.field, qPrintable(row.values.join(' ')),
                              wayNames[int(way)])
                    << way << row.name << row.field << row.values << row.cells << row.message;
            }
    }
    void listTools()
    {
        QFETCH(Way, way);
        QFETCH(QString, name);
        QFETCH(int, field);
        QFETCH(QStringList, values);
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        // Channels 4 and 5 stand outside the band (a read can bring them), their TX frequency too.
        EditorState state = tableOf("A..AA...........");
        state.channel(1)->rx = mhz(u"498.50000");
        state.channel(1)->tx = Frequency(); // receive only
        state.channel(1)->rxTone = tone(u"D023N");
        state.channel(1)->power = Power::Low;
        for (int row : {4, 5})
            state.channel(row)->rx = state.channel(row)->tx = mhz(row == 4 ? u"500.00000" : u"501.00000");
        start(state);
        const EditorState opened = m_window->state();
        goToCell(1, field);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid().selectedChannels(), (QList<int> {1, 2, 3, 4, 5}));
        m_user->values = values;
        give(way, qPrintable(name), QKeySequence(Qt::CTRL | Qt::Key_D));
        const bool asks = field <= Column::TxFrequency && (name == "mnuTxOffset" || field == Column::RxFrequency);
        QCOMPARE(m_user->valueQuestions.size(), asks ? 1 : 0);
        QVERIFY(m_user->values.isEmpty());
        QStringList after;
        for (int row = 1; row <= 5; ++row)
            after << grid().text(row, name == "mnuTxOffset" ? int(Column::TxFrequency) : field);
        QCOMPARE(after, cells);
        QCOMPARE(m_user->messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(m_user->messageText(), message);
        if (m_window->document().canUndo()) {
            QVERIFY(m_window->document().undo());
            QVERIFY(!m_window->document().canUndo());
            QCOMPARE(m_window->state(), opened);
        }
    }

    // Channels sharing RX frequency and RX tone are tinted in those two cells and described for
    // a screen reader with the channels they duplicate; the mark goes when they differ.
    void duplicatesMarked()
    {
        EditorState state = tableOf("ABA.A...........");
        state.channel(5)->rxTone = tone(u"88.5");
        start(state);
        const QAbstractItemModel *model = table()->model();
        const auto description = [&](int row, int field) {
            return model->data(grid().indexOf(row, field), Qt::AccessibleDescriptionRole).toString();
        };
        const auto tint = [&](int row, int field) {
            return model->data(grid().indexOf(row, field), Qt::BackgroundRole);
        };
        QCOMPARE(description(1, Column::RxFrequency), Messages::DuplicateChannel.inEnglish().arg("3"));
        QCOMPARE(description(3, Column::RxTone), Messages::DuplicateChannel.inEnglish().arg("1"));
        QCOMPARE(tint(1, Column::RxFrequency), tint(3, Column::RxTone));
        QVERIFY(tint(1, Column::RxFrequency) != tint(1, Column::TxFrequency));
        for (int row : {2, 5})
            QCOMPARE(description(row, Column::RxFrequency), QString());
        clickCell(3, Column::RxTone);
        QComboBox *combo = grid().toneEditor();
        QVERIFY(combo);
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), '8');
        QTest::keyClicks(combo, "8.5");
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(description(1, Column::RxFrequency), QString());
        QCOMPARE(description(3, Column::RxFrequency), Messages::DuplicateChannel.inEnglish().arg("5"));
    }

    // A paste, a drop and a value pasted on a cell say in the status bar which channels they left
    // sharing RX frequency and RX tone with others.
    void duplicatesSaidAfterPaste()
    {
        start(tableOf("ABC............."));
        const auto notice = [&] { return m_window->statusBar()->currentMessage(); };
        const auto said = [](const char *groups) { return Messages::DuplicatesPasted.inEnglish().arg(groups); };
        selectByNumbers({1});
        QTest::keySequence(table(), QKeySequence::Copy);
        goToCell(5, Column::RxFrequency);
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(notice(), said("1 = 5"));
        m_window->statusBar()->clearMessage();

        goToCell(7, Column::RxFrequency);
        QApplication::clipboard()->setText("401");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(notice(), said("2 = 7"));

        selectByNumbers({2, 3});
        dropOn(m_window.get(), 10, true);
        drag(2);
        QCOMPARE(picture(), QString("ABC.A.B..BC....."));
        QCOMPARE(notice(), said("2 = 7 = 10, 3 = 11"));

        m_window->statusBar()->clearMessage();
        goToCell(12, Column::RxFrequency);
        QApplication::clipboard()->setText("450\t\t450\n");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(notice(), QString());
    }

    // The mouse and the keys select channels; only a plain click opens an editor.
    void selecting()
    {
        start(tableOf("ABCDEFGH........"));
        clickCell(2, Column::Power);
        QVERIFY(grid().optionEditor());
        QTest::keyClick(grid().optionEditor()->view(), Qt::Key_Escape);
        clickCell(4, Column::Power, Qt::ShiftModifier);
        clickCell(7, Column::RxTone, Qt::ControlModifier);
        QVERIFY(!grid().openEditorWidget());
        QCOMPARE(grid().selectedChannels(), (QList<int> {2, 3, 4, 7}));
        clickChannelNumber(5);
        QCOMPARE(grid().selectedChannels(), (QList<int> {5}));
        QVERIFY(!grid().openEditorWidget());
        const NoticeRecorder notices(m_user->desktop);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid().selectedChannels(), (QList<int> {5, 6}));
        // Said, for a screen reader reads only the cell the focus is on.
        QTRY_COMPARE(notices.recorded(), QStringList {"Selected channels 5 to 6."});
        QTest::keySequence(table(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(grid().selectedChannels().size(), 16);
    }

    // With several channels selected, the tone or item picked in the current cell's editor goes
    // into that column of each of them that exists, as one step.
    void severalAtOnce()
    {
        start(tableOf("AB.D............"));
        goToCell(1, Column::Power);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(grid().selectedChannels(), (QList<int> {1, 2, 3, 4}));
        QTest::keyClick(table(), Qt::Key_F2);
        QComboBox *list = grid().optionEditor();
        QVERIFY(list);
        QTRY_VERIFY(list->view()->isVisible());
        list->view()->setCurrentIndex(list->view()->model()->index(0, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
        for (int row : {1, 2, 4})
            QCOMPARE(grid().text(row, Column::Power), QString("Low"));
        QCOMPARE(grid().text(3, Column::Power), QString());
        QVERIFY(m_window->document().undo());
        QVERIFY(!m_window->document().canUndo());
        QCOMPARE(grid().text(1, Column::Power), QString("Hight"));
    }

    // The keys of the channel commands belong to the grid: in an editor and in the lists beside
    // the grid they keep their own meaning.
    void keysElsewhere()
    {
        start(tableOf("ABCD............"));
        QApplication::clipboard()->setText("5");
        clickCell(1, Column::RxFrequency);
        QLineEdit *editor = grid().frequencyEditor();
        QVERIFY(editor);
        editor->setCursorPosition(0);
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keySequence(editor, QKeySequence::Paste);
        QCOMPARE(editor->text(), QString("500.00000"));
        QTest::keyClick(editor, Qt::Key_Escape);
        auto *squelch = findPart<QComboBox>(m_window.get(), "Combo9");
        squelch->setFocus();
        QTest::keyClick(squelch, Qt::Key_Delete);
        QTest::keyClick(squelch, Qt::Key_Insert);
        QTest::keySequence(squelch, QKeySequence::Paste);
        QCOMPARE(picture(), QString("ABCD............"));
        QVERIFY(!m_window->document().canUndo());
    }

    // Copied in one window, pasted in another: exactly what was copied, what the tone cells fall
    // back on included; past channel 16 what does not fit is left out, and said.
    void betweenWindows()
    {
        EditorState rich = richChannels(0);
        rich.toneFallback(5, Column::TxTone) = tone(u"D754I");
        ChannelRules::clearChannel(rich, 4);
        start(rich);
        selectByNumbers({2, 3, 4, 5});
        QTest::keySequence(table(), QKeySequence::Copy);
        const QList<ChannelList::Entry> copied = ChannelList::entriesOf(rich, {2, 3, 4, 5});

        m_second = startWindow(m_dir->path(), Unlocked, m_user->desktop);
        QApplication::setActiveWindow(m_second.get());
        goToCell(10, Column::TxTone, m_second.get());
        QTest::keySequence(table(m_second.get()), QKeySequence::Paste);
        QCOMPARE(ChannelList::entriesOf(m_second->state(), {10, 11, 12, 13}), copied);
        QCOMPARE(grid(m_second.get()).selectedChannels(), (QList<int> {10, 11, 12, 13}));
        QVERIFY(m_user->messages.isEmpty());

        goToCell(14, Column::RxFrequency, m_second.get());
        QTest::keySequence(table(m_second.get()), QKeySequence::Paste);
        QCOMPARE(ChannelList::entriesOf(m_second->state(), {14, 15, 16}), copied.first(3));
        QCOMPARE(m_user->messageText(), Messages::PasteOverflow.inEnglish().arg(1));
        QVERIFY(m_second->document().undo());
        QVERIFY(m_second->document().undo());
        QVERIFY(!m_second->document().canUndo());
    }

    // Text from a spreadsheet or another program, pasted at channel 3.
    void pastedText_data()
    {
        // clang-format off
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows"); // channels 3 and on, cells between "|"
        QTest::addColumn<QString>("message");  // part of the report; none when empty

        QTest::newRow("grid order, Simplified")
            << "436.125\t88.5\t441.125\tD023N\t低\t载波\t窄带\t无\n450\t关闭\t\t关闭\t高\t关闭\t宽带\t有\n"
            << QStringList {"436.12500|88.5|441.12500|D023N|Low|Carrow|Narrow|No", "450.00000|Off|||Hight|Off|Wide|Have"}
            << "";
        QTest::newRow("grid order, Traditional")
            << "436.125\t88.5\t441.125\tD023N\t低\t載波\t窄帶\t無\n"
            << QStringList {"436.12500|88.5|441.12500|D023N|Low|Carrow|Narrow|No", "403.00000|Off|403.00000|Off|Hight|Off|Wide|Have"}
            << "";
        QTest::newRow("CSV header")
            << "Location,Frequency,Duplex,Offset,Mode\n9,446.00625,+,5,NFM\n"
            << QStringList {"446.00625|Off|451.00625|Off|Hight|Off|Narrow|Have", "403.00000|Off|403.00000|Off|Hight|Off|Wide|Have"}
            << "";
        QTest::newRow("rows skipped")
            << "436.125\n146.52\n440\n"
            << QStringList {"436.12500|Off|402.00000|Off|Hight|Off|Wide|Have", "403.00000|Off|403.00000|Off|Hight|Off|Wide|Have",
                            "440.00000|Off|440.00000|Off|Hight|Off|Wide|Have"}
            << "line 2: the RX frequency 146.52 MHz lies outside the band 400-500MHz";
        QTest::newRow("no channels")
            << "Frequency\n146.52\n"
            << QStringList {"402.00000|Off|402.00000|Off|Hight|Off|Wide|Have"}
            << "Channels pasted: 0.";
        // clang-format on
    }
    void pastedText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        start(tableOf("ABCD............"));
        clickChannelNumber(3);
        QApplication::clipboard()->setText(text);
        QTest::keySequence(table(), QKeySequence::Paste);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(cells(3 + i).join('|'), rows[i]);
        QCOMPARE(m_user->messages.isEmpty(), message.isEmpty());
        if (!message.isEmpty())
            QVERIFY2(m_user->messageText().contains(message), qPrintable(m_user->messageText()));
    }

    // A clipboard that holds nothing to paste changes nothing and says so: no owner, an empty
    // text, a lone line end (one empty spreadsheet cell), an image only, the program's own format
    // refused (damaged, too deep, of wrong types, too many channels).
    void pastedNothing_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QByteArray deep;
        for (int i = 0; i < 2000; ++i)
            deep = "[" + deep + "]";
        QByteArray many = "{\"qv540Channels\":1,\"slots\":[";
        for (int i = 0; i < 10000; ++i)
            many += QByteArray(i ? "," : "") + "{\"fallbacks\":[\"\",\"\"]}";
        const QString exact = "application/x-qv540-channels";
        QTest::newRow("no owner") << QString() << QByteArray();
        QTest::newRow("empty text") << "text/plain" << QByteArray();
        QTest::newRow("a lone line end") << "text/plain" << QByteArray("\r\n");
        QTest::newRow("an image only") << "image/png" << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("own format, cut short") << exact << QByteArray("{\"qv540Channels\":1,\"slots\":[{\"fallb");
        QTest::newRow("own format, too deep") << exact << QByteArray("{\"qv540Channels\":1,\"slots\":") + deep + "}";
        QTest::newRow("own format, wrong types") << exact << QByteArray("{\"qv540Channels\":\"1\",\"slots\":{}}");
        QTest::newRow("own format, 10000 channels") << exact << many + "]}";
    }
    void pastedNothing()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        start(tableOf("ABCD............"));
        goToCell(2, Column::RxFrequency);
        auto *data = new QMimeData;
        if (!format.isEmpty())
            data->setData(format, bytes);
        QApplication::clipboard()->setMimeData(data);
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(picture(), QString("ABCD............"));
        QVERIFY(!m_window->document().canUndo());
        QCOMPARE(m_user->messageText(), Messages::PasteNothing.inEnglish());
    }

    // The formats on offer are asked for once, and only the one chosen is fetched: an owner that
    // does not answer costs the toolkit's wait twice, not once a format. Text offered only as
    // UTF-8 text is read.
    void pasteFetchesOneFormat()
    {
        start(tableOf("ABCD............"));
        goToCell(2, Column::TxFrequency);
        auto *data = new CountingData;
        QApplication::clipboard()->setMimeData(data);
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(data->formatsAsked, 1);
        QCOMPARE(data->fetched, QStringList {"text/plain;charset=utf-8"});
        QCOMPARE(grid().text(2, Column::TxFrequency), QString("441.00000"));
    }

    // Channels in the program's own format are checked as typed values are: one no typing gives is
    // refused and said, its row kept; one of another band is taken only when the user says so.
    void pastedOwnFormatChecked_data()
    {
        QTest::addColumn<QString>("rx");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        QTest::newRow("RX of letters") << "43A.B0000" << QList<MessageAnswer> {} << "401.00000"
                                       << "RX frequency \"43A.B0000\" is not a number";
        QTest::newRow("another band, No") << "146.52000" << QList<MessageAnswer> {MessageAnswer::No} << "401.00000"
                                          << "outside the band 400-500MHz";
        QTest::newRow("another band, Yes") << "146.52000" << QList<MessageAnswer> {MessageAnswer::Yes} << "146.52000"
                                           << Messages::PasteOutsideBand.inEnglish();
    }
    void pastedOwnFormatChecked()
    {
        QFETCH(QString, rx);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QString, after);
        QFETCH(QString, message);
        start(tableOf("ABCD............"));
        m_user->answers = answers;
        ChannelList::Entry slot;
        slot.channel = Channel::on(Frequency::ofBytes(frequencyBytes(rx)));
        auto *data = new QMimeData;
        data->setData("application/x-qv540-channels", ChannelClipboard::exactOf({slot}));
        QApplication::clipboard()->setMimeData(data);
        goToCell(2, Column::RxFrequency);
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(grid().text(2, Column::RxFrequency), after);
        QCOMPARE(grid().text(3, Column::RxFrequency), QString("402.00000"));
        QVERIFY2(m_user->messageText().contains(message), qPrintable(m_user->messageText()));
    }

    // More than 1 MiB is refused whole, and said.
    void pastedTooMuch_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("2 MiB of text") << "text/plain" << QByteArray("450\t").repeated(512 * 1024);
        QTest::newRow("own format over 1 MiB")
            << "application/x-qv540-channels"
            << QByteArray("{\"qv540Channels\":1,\"slots\":[]") + QByteArray(1024 * 1024, ' ') + "}";
    }
    void pastedTooMuch()
    {
        QFETCH(QString, format);
        QFETCH(QByteArray, bytes);
        start(tableOf("ABCD............"));
        goToCell(1, Column::RxFrequency);
        auto *data = new QMimeData;
        data->setData(format, bytes);
        QApplication::clipboard()->setMimeData(data);
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(picture(), QString("ABCD............"));
        QCOMPARE(m_user->messageText(), Messages::PasteTooLarge.inEnglish());
    }

    // The report of a paste refusing thousands of long rows names some and counts the others: its
    // box stays within the screen, its OK button in reach.
    void pasteReportOnScreen()
    {
        start(tableOf("................"));
        goToCell(1, Column::RxFrequency);
        QString text;
        for (int i = 0; i < 2000; ++i)
            text += QString("%1\t%2\n").arg(QString(200, QChar(u'9'))).arg(QString(200, QChar(u'x')));
        QApplication::clipboard()->setText(text);
        QRect box;
        QRect button;
        QRect screen;
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, [&] {
            if (auto *shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                box = shown->frameGeometry();
                const QAbstractButton *ok = shown->buttons().constFirst();
                button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                screen = shown->screen()->availableGeometry();
                QTest::keyClick(shown, Qt::Key_Escape);
            }
        });
        boxCloser.start(10);
        m_user->desktop.messageBoxes = Desktop::real().messageBoxes;
        QTest::keySequence(table(), QKeySequence::Paste);
        m_user->answerMessageBoxes();
        QVERIFY(!box.isEmpty());
        QVERIFY(box.contains(button));
        QVERIFY2(
            screen.contains(box),
            qPrintable(
                QString("%1x%2 on %3x%4").arg(box.width()).arg(box.height()).arg(screen.width()).arg(screen.height())));
        QCOMPARE(picture(), QString("................"));
    }

    // A column pasted on a cell fills that column only, one undo step, redone whole.
    void pastedColumn()
    {
        start(tableOf("ABC............."));
        goToCell(1, Column::Power);
        QApplication::clipboard()->setText("Low\nLow\nLow\nLow\n");
        QTest::keySequence(table(), QKeySequence::Paste);
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(grid().text(row, Column::Power), QString("Low"));
        QCOMPARE(grid().text(4, Column::RxFrequency), QString());
        QCOMPARE(m_user->messageText().contains("line 4"), true); // channel 4 is empty: its row refused
        QCOMPARE(grid().text(2, Column::RxFrequency), QString("401.00000"));
        QVERIFY(m_window->document().undo());
        QCOMPARE(grid().text(1, Column::Power), QString("Hight"));
        QVERIFY(!m_window->document().canUndo());
        QVERIFY(m_window->document().redo());
        QCOMPARE(grid().text(3, Column::Power), QString("Low"));
    }

    // Channels dragged from one cell to another: moved, or copied with Ctrl, within a window or
    // to another one, each window's change one step; a move that would push channels past
    // channel 16 is refused whole, and said; a move onto channels in use asks once (default No)
    // before it replaces them.
    void dragAndDrop_data()
    {
        // clang-format off
        QTest::addColumn<bool>("toSecond"); // dropped on a second window, which holds "........EFGH...."
        QTest::addColumn<bool>("copy");
        QTest::addColumn<int>("target");
        QTest::addColumn<QList<MessageAnswer>>("answers");
        QTest::addColumn<QString>("source");  // the first window afterwards, which held "ABCD............"
        QTest::addColumn<QString>("second");  // and the second
        QTest::addColumn<QString>("message");

        const QString first = "ABCD............";
        const QString second = "........EFGH....";
        const QList<MessageAnswer> none;
        const QList<MessageAnswer> yes {MessageAnswer::Yes};
        const QList<MessageAnswer> no {MessageAnswer::No};
        const QString replaces3 = Messages::DropReplaces.inEnglish().arg("3");
        const QString replaces9 = Messages::DropReplaces.inEnglish().arg("9, 10");
        QTest::newRow("moved within")          << false << false << 6  << none << "..CD.AB........." << second << "";
        QTest::newRow("copied within")         << false << true  << 6  << none << "ABCD.AB........." << second << "";
        QTest::newRow("moved onto itself and C, yes") << false << false << 2 << yes << ".ABD............" << second << replaces3;
        QTest::newRow("moved onto itself and C, no")  << false << false << 2 << no  << first << second << replaces3;
        QTest::newRow("moved past 16")         << false << false << 16 << none << first << second << Messages::DropPastChannel16.inEnglish();
        QTest::newRow("moved to another, yes") << true  << false << 9  << yes  << "..CD............" << "........ABGH...." << replaces9;
        QTest::newRow("moved to another, no")  << true  << false << 9  << no   << first << second << replaces9;
        QTest::newRow("moved to empty ones")   << true  << false << 2  << none << "..CD............" << ".AB.....EFGH...." << "";
        QTest::newRow("copied to another")     << true  << true  << 15 << none << first << "........EFGH..AB" << "";
        QTest::newRow("moved to another, past 16") << true << false << 16 << none << first << second << Messages::DropPastChannel16.inEnglish();
        // clang-format on
    }
    void dragAndDrop()
    {
        QFETCH(bool, toSecond);
        QFETCH(bool, copy);
        QFETCH(int, target);
        QFETCH(QList<MessageAnswer>, answers);
        QFETCH(QString, source);
        QFETCH(QString, second);
        QFETCH(QString, message);
        start(tableOf("ABCD............"));
        m_second = startWindow(m_dir->path(), Unlocked, m_user->desktop);
        m_second->document().replace(Command::Open, tableOf("........EFGH...."));
        MainWindow *window = m_window.get();
        m_user->answers = answers;
        selectByNumbers({1, 2});
        dropOn(toSecond ? m_second.get() : window, target, copy);
        drag(1);
        QCOMPARE(picture(), source);
        QCOMPARE(picture(m_second.get()), second);
        QCOMPARE(m_user->messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(m_user->messageText(), message);
        QVERIFY(m_user->answers.isEmpty());
        if (!answers.isEmpty())
            QCOMPARE(m_user->messages.first().style.defaultButton, 1); // No
        for (MainWindow *changed : {window, m_second.get()})
            if (changed->document().canUndo()) {
                QVERIFY(changed->document().undo());
                QVERIFY(!changed->document().canUndo());
            }
        QCOMPARE(picture(), QString("ABCD............"));
        QCOMPARE(picture(m_second.get()), QString("........EFGH...."));
    }

    // Copy with Column Names puts the grid's names in the window's language above the rows; a
    // paste reads them as a header, whatever the column pasted on.
    void copiedWithColumnNames()
    {
        start(tableOf("AB.............."));
        selectByNumbers({1, 2});
        chooseFromEditMenu("mnuCopyWithNames");
        const QString text = QApplication::clipboard()->text();
        QVERIFY2(text.startsWith("RX frequency\tQT/DQT\tTX frequency\tQT/DQT\tPower\tForbid\tBand\tScan\n400.00000\t"),
                 qPrintable(text));
        goToCell(5, Column::Power);
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(picture(), QString("AB..AB.........."));
        QVERIFY(m_user->messages.isEmpty());
    }

    // Channels moved onto a window whose cell editor is open there go to its table, not into the
    // editor as text; the source lets them go only once the target took them.
    void dropOnOpenEditor()
    {
        start(tableOf("ABCD............"));
        m_second = startWindow(m_dir->path(), Unlocked, m_user->desktop);
        m_second->document().replace(Command::Open, tableOf("........EFGH...."));
        QApplication::setActiveWindow(m_second.get());
        goToCell(9, Column::RxFrequency, m_second.get());
        QTest::keyClick(table(m_second.get()), Qt::Key_F2);
        QVERIFY(table(m_second.get())->indexWidget(grid(m_second.get()).indexOf(9, Column::RxFrequency)));
        QApplication::setActiveWindow(m_window.get());
        selectByNumbers({1, 2});
        m_user->answers = {MessageAnswer::Yes}; // channels 9 and 10 replaced, as asked
        dropOn(m_second.get(), 9, false);
        drag(1);
        QVERIFY(m_user->answers.isEmpty());
        QCOMPARE(picture(), QString("..CD............"));
        QCOMPARE(picture(m_second.get()), QString("........ABGH...."));
        QVERIFY(!table(m_second.get())->indexWidget(grid(m_second.get()).indexOf(9, Column::RxFrequency)));
    }

    // Channels moved to a window of another band are taken only when the user says so; declined,
    // the source keeps them, for the target took nothing.
    void dropOnAnotherBand_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::newRow("No") << MessageAnswer::No << "ABCD............"
                            << "................";
        QTest::newRow("Yes") << MessageAnswer::Yes << "..CD............"
                             << "....AB..........";
    }
    void dropOnAnotherBand()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(QString, source);
        QFETCH(QString, target);
        start(tableOf("ABCD............"));
        m_second = startWindow(m_dir->path(), Unlocked, m_user->desktop);
        EditorState other = tableOf("................");
        other.currentBand = 1; // 450-490 MHz: A and B lie below it
        m_second->document().replace(Command::Open, other);
        m_user->answers = {answer};
        selectByNumbers({1, 2});
        dropOn(m_second.get(), 5, false);
        drag(1);
        QCOMPARE(m_user->messageText(0), Messages::PasteOutsideBand.inEnglish());
        QCOMPARE(picture(), source);
        QCOMPARE(picture(m_second.get()), target);
    }

    // Text dropped from another program on a cell is a paste there: a spreadsheet's column of
    // powers on the power cells; a refused row is said and keeps its channel.
    void droppedText()
    {
        start(tableOf("ABC............."));
        QMimeData data;
        data.setText("Low\nLow\n");
        QCOMPARE(dropData(m_window.get(), 2, Column::Power, false, &data), Qt::MoveAction);
        QCOMPARE(cells(1).join('|'), QString("400.00000|Off|400.00000|Off|Hight|Off|Wide|Have"));
        QCOMPARE(grid().text(2, Column::Power), QString("Low"));
        QCOMPARE(grid().text(3, Column::Power), QString("Low"));
        QVERIFY(m_user->messages.isEmpty());
        QVERIFY(m_window->document().undo());
        QCOMPARE(grid().text(2, Column::Power), QString("Hight"));

        data.setText("88,5");
        QCOMPARE(dropData(m_window.get(), 1, Column::RxTone, false, &data), Qt::IgnoreAction);
        QCOMPARE(grid().text(1, Column::RxTone), QString("Off"));
        QVERIFY(!m_user->messages.isEmpty());
    }

    // One value on a cell is that value typed into it, in each channel selected.
    void pastedValue()
    {
        start(tableOf("ABC............."));
        goToCell(1, Column::Power);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QApplication::clipboard()->setText("低\n");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(grid().text(1, Column::Power), QString("Low"));
        QCOMPARE(grid().text(2, Column::Power), QString("Low"));
        QCOMPARE(grid().text(3, Column::Power), QString("Hight"));

        QApplication::clipboard()->setText("Medium");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(m_user->messageText(), QString("Power \"Medium\" is not a value of this column"));

        // Into several channels, a tone starts no channel in their empty rows, as typing it there
        // would not; a tone refused leaves the cells as they were, and is said.
        goToCell(2, Column::RxTone);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(table(), Qt::Key_Down, Qt::ShiftModifier);
        QApplication::clipboard()->setText("141.3");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(picture().left(5), QString("ABC.."));
        QCOMPARE(grid().text(2, Column::RxTone), QString("141.3"));
        QCOMPARE(grid().text(3, Column::RxTone), QString("141.3"));
        QApplication::clipboard()->setText("88,5");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(grid().text(3, Column::RxTone), QString("141.3"));
        QCOMPARE(m_user->messageText(), QString("QT/DQT \"88,5\" is not a value of this column"));

        clickChannelNumber(5);
        QApplication::clipboard()->setText(" 436.1234 ");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(grid().text(5, Column::TxFrequency), QString("436.12000"));
        QApplication::clipboard()->setText("520");
        QTest::keySequence(table(), QKeySequence::Paste);
        QCOMPARE(m_user->messageText(), Messages::BeyondRange.inEnglish());
        QCOMPARE(grid().text(5, Column::RxFrequency), QString("436.12000"));
    }
};

QTEST_MAIN(TestChannelCommands)
#include "tst_channelcommands.moc"
