// The window as a screen reader meets it, through the toolkit's accessibility interfaces: every
// control named in the user's language, the channel grid read as a table, and what the window
// says through its notices.

#include "app/channelgrid.h"
#include "app/mainwindow.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/comparewindow.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/fleetdialog.h"
#include "dialogs/fleetjobwindow.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/portdialog.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"
#include "document/programmingdocument.h"
#include "fleet/fleetjob.h"
#include "help/helpwindow.h"
#include "image/codec.h"
#include "storage/datafile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "common/accessiblecontrols.h"
#include "common/everywindow.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

namespace {

// Settings handed to startWindow for a test's window. everyControlNamed uses the English column of
// ExpectedNames only when the fetched settings equal English, so these two must stay distinct.
const QByteArray Simplified("\x00\x00\x00", 3);
const QByteArray English("\x00\x00\x01", 3);

// One row of the expected-name table: the key that keyOf builds for a control, and the accessible
// name expected under each of the two settings.
struct ExpectedName
{
    const char *control; // window and object name
    // UTF-8 text, converted with QString::fromUtf8 when everyControlNamed builds its lookup hash.
    const char *simplified;
    const char *english;
};

// Every control of every window, by what it sets or does.
// clang-format off
const ExpectedName ExpectedNames[] = {
    {"Form1.toolbar[0]", "新建", "New"},
    {"Form1.toolbar[1]", "打开", "Open"},
    {"Form1.toolbar[2]", "保存", "Save"},
    {"Form1.toolbar[3]", "读频", "Read Frequency"},
    {"Form1.toolbar[4]", "写频", "Write Frequency"},
    {"Form1.Grid1", "信道表", "Channel table"},
    {"Form1.Combo1", "频段", "Band"},
    {"Form1.Combo2", "语言通知", "Language"},
    {"Form1.Combo3", "发射超时", "Time-out"},
    {"Form1.Combo4", "发射超时预警", "Time-out Warn"},
    {"Form1.Combo9", "静噪等级", "Squelch Grade"},
    {"Form1.Combo6", "省电", "Battery Save"},
    {"Form1.Combo7", "提示音", "Beep"},
    {"Form1.ProgressBar1", "读写频进度", "Read and write progress"},
    {"Form1.Label2", "厂家网页", "Maker's web page"},
    {"Form5.Combo6", "VOX功能", "VOX Function"},
    {"Form5.Combo7", "VOX增益电平", "VOX GBIN"},
    {"Form5.Combo8", "VOX延迟时间", "VOX Delay time"},
    {"Form5.Combo9", "VOX可进行音调", "VOX volume control"},
    {"Form5.Check3", "取消操作", "Cancel operation"},
    {"Form5.Check4", "接收时禁止VOX", "Received banned VOX"},
    {"Form5.Combo4", "PTT ID", "PTT ID"},
    {"Form5.Combo10", "复制", "Duplicate"},
    {"Form5.Command3", "DTMF", "DTMF"},
    {"Form5.Combo11", "优先", "Priority"},
    {"Form5.Combo12", "优先信道", "Preferred channel"},
    {"Form5.Combo13", "回扫时间A", "Retrace Time A"},
    {"Form5.Combo14", "回扫时间B", "Retrace Time B"},
    {"Form5.Combo15", "返回信道", "Return channel"},
    {"Form5.Text5", "扫描接收恢复延时时间(秒)", "Scan receive delay time(S)"},
    {"Form5.VScroll1", "扫描接收恢复延时调节", "Scan receive delay step"},
    {"Form5.Text6", "扫描发射恢复延时时间(秒)", "Scan launch delay time(S)"},
    {"Form5.VScroll2", "扫描发射恢复延时调节", "Scan launch delay step"},
    {"Form5.Combo0", "DTMF 速率", "DTMF rate"},
    {"Form5.Combo16", "首位数码时间", "first digit time"},
    {"Form5.Combo18", "首位数码延迟", "first digit delay (ms)"},
    {"Form5.Combo17", "*和#音", "* and # tone"},
    {"Form5.Combo19", "D键设定", "D key"},
    {"Form5.Combo20", "DTMF 侧音", "DTMF side tone"},
    {"Form5.Combo22", "组呼码", "group call code"},
    {"Form5.Combo21", "自动复位定时器", "auto reset timer"},
    {"Form5.mfgrid1", "自动拨号存储器", "Auto-dial codes"},
    {"Form5.Text1", "ID码", "PTT ID code"},
    {"Form5.Text3", "发射开始(16位)", "PTT start code"},
    {"Form5.Text4", "发射结束(16位)", "PTT end code"},
    {"Form5.Command1", "确定", "OK"},
    {"Form5.Command2", "取消", "Cancel"},
    {"Form6.Combo1", "PF1", "PF1"},
    {"Form6.Command1", "确定", "OK"},
    {"Form6.Command2", "取消", "Cancel"},
    {"Form7.Text1", "嵌入信息 1", "Embedded text 1"},
    {"Form7.Text2", "嵌入信息 2", "Embedded text 2"},
    {"Form7.Command1", "确定", "OK"},
    {"Form7.Command2", "取消", "Cancel"},
    {"Form2.Slider1", "发射高功率", "TX-Hight Power"},
    {"Form2.Slider3", "发射低功率", "TX-Low Power"},
    {"Form2.Command1", "确定", "OK"},
    {"Form4.mfgrid1", "测试频率", "Test frequencies"},
    {"Form4.Command1", "确定", "OK"},
    {"Form4.Command2", "取消", "Cancel"},
    {"frmAbout.lblDescription", "厂家网页", "Maker's web page"},
    {"frmAbout.cmdOK", "确定", "OK"},
    {"frmHelp.List1", "页面", "Pages"},
    {"frmHelp.Text1", "搜索", "Search"},
    {"frmHelp.List2", "找到的位置", "Places Found"},
    {"frmHelp.cmdBack", "后退", "Back"},
    {"frmHelp.cmdForward", "前进", "Forward"},
    {"frmHelp.helpText", "帮助主题", "Help Topics"},
    {"frmHelp.cmdClose", "关闭", "Close"},
    {"Compare.List1", "差异", "Differences"},
    {"Compare.Command1", "写频", "Write"},
    {"Compare.Command2", "关闭", "Close"},
    {"FormCOM.Command2", "查找对讲机", "Find the radio"},
    {"FormCOM.Command1", "关闭", "Close"},
    {"Fleet.Option1", "窗口中的数据", "What the Window Shows"},
    {"Fleet.Option2", "数据文件", "Data File"},
    {"Fleet.Text1", "要写入的数据文件", "Data file to write"},
    {"Fleet.Command3", "选择数据文件", "Choose the data file"},
    {"Fleet.Text2", "日志文件", "Log File"},
    {"Fleet.Command4", "选择日志文件", "Choose the log file"},
    {"Fleet.Text3", "原数据保存文件夹", "Folder for Kept Copies"},
    {"Fleet.Command1", "开始", "Start"},
    {"Fleet.Command2", "取消", "Cancel"},
    {"FleetJob.List1", "写频线", "Cables"},
    {"FleetJob.List2", "记录", "Rows"},
    {"FleetJob.List3", "需要处理", "Needs Attention"},
    {"FleetJob.Command2", "打开日志", "Open the Log"},
    {"FleetJob.Command1", "停止", "Stop"},
    {"FleetJob.Command3", "关闭", "Close"},
};
// clang-format on

// A control's key in the table above: the toolbar's buttons, which have no object names, by place.
QString keyOf(const QWidget *window, const AccessibleControl &control, int &toolbarButton)
{
    // Any QMainWindow is keyed as Form1 whatever its objectName, so every main-window row in the
    // table starts with Form1. Dialogs and other windows are keyed by their own objectName.
    const QString windowName = qobject_cast<const QMainWindow *>(window) ? QString("Form1") : window->objectName();
    // A button without an object name is numbered by the caller's counter, in the order
    // accessibleControls lists it. For example, with the counter at 2 the key is toolbar[2] and
    // the counter becomes 3. The caller resets the counter for each window.
    if (control.widget->objectName().isEmpty() && control.role == QAccessible::Button)
        return windowName + QString(".toolbar[%1]").arg(toolbarButton++);
    return windowName + u'.' + control.widget->objectName();
}

QString nameOf(QObject *object)
{
    // The object must have an accessible interface, because the returned pointer is used without a
    // check.
    return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
}

// The name of a cell's column or row header.
QString headerName(QAccessibleInterface *cell, Qt::Orientation orientation)
{
    QAccessibleTableCellInterface *table = cell->tableCellInterface();
    // Only the first header cell is read. value(0) gives null on an empty list, and the function
    // then returns an empty string.
    QAccessibleInterface *header =
        (orientation == Qt::Horizontal ? table->columnHeaderCells() : table->rowHeaderCells()).value(0);
    return header ? header->text(QAccessible::Name) : QString();
}

// A cell of the grid's table interface, by channel and EditorState column.
QAccessibleInterface *cellOf(ChannelGrid &grid, int channel, int field)
{
    // The grid maps a channel and column to a model index. The view's table interface then gives
    // the cell at that row and column, which is the cell a screen reader meets rather than the
    // model's data.
    const QModelIndex index = grid.indexOf(channel, field);
    return QAccessible::queryAccessibleInterface(grid.view())->tableInterface()->cellAt(index.row(), index.column());
}

} // namespace

// Each slot makes its own QTemporaryDir, ScriptedUser and window, so no state carries from one
// test to the next.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private:
    // Opens the channel's cell editor as a user does (Return on the cell), types text and ends
    // the edit with Return.
    static void typeInCell(MainWindow &window, int channel, int field, const QString &text, bool clear = false)
    {
        // The cell is made current and the grid takes the focus first, so the Return below reaches
        // the view and opens that cell's editor.
        window.channelGrid().setCurrentCell(channel, field);
        window.channelGrid().takeFocus();
        QTest::keyClick(window.channelGrid().view(), Qt::Key_Return);
        // With clear set, one Backspace in the opened editor erases its content before typing.
        // editsAreSaid sets it for an empty typed string, so that case becomes a cleared entry.
        if (clear)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        for (const QChar character : text) // the first key closes a tone list, the next go to its line
            QTest::keyClicks(QApplication::focusWidget(), QString(character));
        // Return on whatever widget holds the focus ends the edit. The cell text and notices the
        // callers check come from this commit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

private slots:
    // Every control of the main window and of every dialog has a name that says what it sets, in
    // the window's language; the port slots are named by slot and device.
    void everyControlNamed_data()
    {
        QTest::addColumn<QByteArray>("settings");
        // Each row runs the whole test once with one language's settings.
        QTest::newRow("Simplified Chinese") << Simplified;
        QTest::newRow("English") << English;
    }
    void everyControlNamed()
    {
        QFETCH(QByteArray, settings);
        const bool english = settings == English;
        // Keyed by window and control. If ExpectedNames held a key twice, insert would keep the
        // later row.
        QHash<QString, QString> expected;
        for (const ExpectedName &name : ExpectedNames)
            expected.insert(name.control, QString::fromUtf8(english ? name.english : name.simplified));

        QTemporaryDir dir;
        ScriptedUser user;
        auto window = startWindow(dir.path(), settings, user.desktop);
        findPart<QProgressBar>(window.get(), "ProgressBar1")->show(); // as during a session
        // Owned windows are shown so that their controls are listed and checked too.
        showOwnedWindows(*window);
        MadeWindows made(*window, user.desktop, dir.path());
        int controls = 0;
        for (QWidget *shown : everyWindow(*window, made)) {
            // Reset for each window, so toolbar numbering starts again at 0 in every window.
            int toolbarButton = 0;
            for (const AccessibleControl &control : accessibleControls(shown)) {
                ++controls;
                const QString key = keyOf(shown, control, toolbarButton);
                // Port slot names depend on the devices present. They are only checked to start
                // with COM, and they count toward the total without a table lookup.
                if (key.startsWith("FormCOM.OptionCOM_")) {
                    QVERIFY2(control.name.startsWith("COM"), qPrintable(key));
                    continue;
                }
                // A control missing from the table fails with its key and current name in the
                // message, which shows what row it needs.
                QVERIFY2(expected.contains(key), qPrintable("no name expected for " + key + ": " + control.name));
                QCOMPARE(control.name, expected.value(key));
            }
        }
        // The controls checked must equal the table's rows plus the 20 port slots. An extra
        // control, or a table row with no control behind it, changes the count and fails here.
        QCOMPARE(controls, int(std::size(ExpectedNames)) + 20); // and the 20 port slots: none missed
    }

    // A language switch renames the controls, the DTMF page's too; the focus stays on the grid's
    // cell. The lock greys the grid: the focus rests on the named frame around it.
    void namesFollowTheLanguageAndTheFocus()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        auto window = startWindow(dir.path(), Simplified, user.desktop);
        // The wait for activation comes first, so the focus comparisons further down see the real
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // The options dialog is shown and hidden once before the language switch. Its DTMF page
        // names are therefore checked on a dialog that already existed when the language changed.
        window->optionsDialog().present();
        window->optionsDialog().hide();
        window->channelGrid().setCurrentCell(4, 3);
        window->channelGrid().takeFocus();
        QCOMPARE(nameOf(findPart<QComboBox>(window.get(), "Combo6")), QString("省电"));
        // The English menu action switches language at run time. Names are then read again through
        // the accessibility interface, not from the widgets' texts.
        findPart<QAction>(window.get(), "mnuEnglish")->trigger();
        QCOMPARE(nameOf(findPart<QComboBox>(window.get(), "Combo6")), QString("Battery Save"));
        QCOMPARE(nameOf(findPart<QComboBox>(&window->optionsDialog(), "Combo0")), QString("DTMF rate"));
        QCOMPARE(nameOf(findPart<QComboBox>(&window->optionsDialog(), "Combo4")), QString("PTT ID"));
        // The switch must leave the focus on the grid's view and channel 4 current, as set before
        // it.
        QCOMPARE(QApplication::focusWidget(), window->channelGrid().view());
        QCOMPARE(window->channelGrid().currentChannel(), 4);

        // The lock disables the grid, so the focus moves off it. The name read is that of the
        // widget now holding the focus.
        findPart<QAction>(window.get(), "mnulock")->trigger();
        QVERIFY(!window->channelGrid().isEnabled());
        QCOMPARE(nameOf(QApplication::focusWidget()), QString("Channels and settings"));
    }

    // The grid as a table: channels as rows with their numbers as headers, columns a screen
    // reader tells apart, an out-of-band frequency described as its tooltip says, and the open
    // editor named by channel and column.
    void gridReadsAsTable()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        EditorState state = twoChannels(); // band 0, 400-500MHz
        // Channel 2's TX becomes 146.00000, below band 0's 400-500MHz, so only that cell carries
        // the out-of-band description checked below.
        state.channel(2)->tx = Frequency::ofText(u"146.00000").value();
        const QString path = dir.filePath("out.DAT");
        // The state is written to a file and opened, so the grid shows it as loaded from a data
        // file.
        QVERIFY(DataFile::write(path, encodeImage(state)));
        auto window = startWindow(dir.path(), English, user.desktop);
        QVERIFY(window->openDataFile(path));
        ChannelGrid &grid = window->channelGrid();

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid.view());
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QString("Channel table"));
        // One row for each of the 16 channels, and 8 columns of fields.
        QCOMPARE(table->tableInterface()->rowCount(), 16);
        QCOMPARE(table->tableInterface()->columnCount(), 8);
        // Headers are read from channel 1's cells. Field n is compared with columns[n-1]; for
        // example, field 3 gives TX frequency.
        auto columnName = [&](int field) { return headerName(cellOf(grid, 1, field), Qt::Horizontal); };
        const QStringList columns {"RX frequency", "RX QT/DQT", "TX frequency", "TX QT/DQT",
                                   "Power",        "Forbid",    "Bandwidth",    "Scan"};
        for (int field = 1; field <= 8; ++field)
            QCOMPARE(columnName(field), columns.at(field - 1));
        QAccessibleInterface *outside = cellOf(grid, 2, EditorState::TxFrequency);
        // The vertical header names the channel by its number, not by its zero-based row.
        QCOMPARE(headerName(outside, Qt::Vertical), QString("Channel 2"));
        QCOMPARE(outside->text(QAccessible::Name), QString("146.00000"));
        QCOMPARE(outside->text(QAccessible::Description), QString("Beyond the frequency range: 400-500MHz"));
        // The in-band RX cell of the same channel has no description, so the description belongs
        // to the out-of-band cell alone.
        QCOMPARE(cellOf(grid, 2, EditorState::RxFrequency)->text(QAccessible::Description), QString());
        // A row's reading starts with its channel; an empty cell is blank, an empty row an empty
        // channel, not silence.
        const QString rx = grid.text(2, EditorState::RxFrequency);
        // The name is "Channel 2, " plus the grid's own text for the cell, so the reading follows
        // whatever the grid shows.
        QCOMPARE(cellOf(grid, 2, EditorState::RxFrequency)->text(QAccessible::Name), "Channel 2, " + rx);
        // The edit goes through the document, not the grid, so the accessible cell names must
        // follow document changes.
        window->document().edit(Command::EditChannel, [](EditorState &edited) { edited.channel(1)->tx = {}; });
        QCOMPARE(cellOf(grid, 1, EditorState::TxFrequency)->text(QAccessible::Name), QString("blank"));
        QCOMPARE(cellOf(grid, 5, EditorState::Power)->text(QAccessible::Name), QString("empty channel"));
        QCOMPARE(cellOf(grid, 5, EditorState::RxFrequency)->text(QAccessible::Name),
                 QString("Channel 5, empty channel"));

        // Return on the current cell opens the frequency editor, whose name joins the channel and
        // the column header.
        grid.setCurrentCell(3, EditorState::RxFrequency);
        grid.takeFocus();
        QTest::keyClick(grid.view(), Qt::Key_Return);
        QCOMPARE(nameOf(grid.frequencyEditor()), QString("Channel 3, RX frequency"));
        // The editor stands inside its cell, which stands in the table where the cell was.
        QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(grid.frequencyEditor());
        QAccessibleInterface *edited = cellOf(grid, 3, EditorState::RxFrequency);
        QCOMPARE(edited->childCount(), 1);
        QCOMPARE(edited->child(0), editor);
        QCOMPARE(editor->parent(), edited);
        QCOMPARE(edited->indexOfChild(editor), 0);
        QCOMPARE(table->child(table->indexOfChild(edited)), edited);
        // rowIndex is zero-based: channel 3 is row 2.
        QCOMPARE(edited->tableCellInterface()->rowIndex(), 2);
        QCOMPARE(headerName(edited, Qt::Horizontal), QString("RX frequency"));
        // Escape closes the frequency editor first, so that the tone editor opened next is the
        // cell's only child.
        QTest::keyClick(grid.frequencyEditor(), Qt::Key_Escape);
        grid.setCurrentCell(1, EditorState::TxTone);
        QTest::keyClick(grid.view(), Qt::Key_Return);
        QAccessibleInterface *tone = QAccessible::queryAccessibleInterface(grid.toneEditor());
        QCOMPARE(tone->text(QAccessible::Name), QString("Channel 1, TX QT/DQT"));
        QCOMPARE(tone->parent(), cellOf(grid, 1, EditorState::TxTone));
        QCOMPARE(cellOf(grid, 3, EditorState::RxFrequency)->childCount(), 0); // closed: a cell again
        // Value carries the tone in the cell, while Name stays the channel and column.
        QCOMPARE(tone->text(QAccessible::Value), QString("D023N"));
    }

    // What an edit made of what was typed is said, not only shown.
    void editsAreSaid_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        // said.arg(cell) fills %1, so a row whose notice shows the value after rounding compares
        // against the cell's final text.
        QTest::addColumn<QString>("said"); // %1: the cell's text after the edit

        // 436.123 is not on the raster. The grid lowers it, and the lowered cell text is what %1
        // becomes in the expected notice.
        QTest::newRow("a new channel, lowered onto the raster")
            << 3 << int(EditorState::RxFrequency) << "436.123"
            << "Lowered onto the channel raster: %1. Channel 3 created, its other settings at their defaults";
        QTest::newRow("a new channel on the raster") << 3 << int(EditorState::RxFrequency) << "436.125"
                                                     << "Channel 3 created, its other settings at their defaults";
        QTest::newRow("a frequency on the raster") << 1 << int(EditorState::TxFrequency) << "438.125"
                                                   << "";
        // An empty typed string makes typeInCell clear the cell with Backspace before Return. On
        // channel 2 that clears the whole channel.
        QTest::newRow("a channel cleared") << 2 << int(EditorState::RxFrequency) << ""
                                           << "Channel 2 cleared";
        // Clearing channel 5 leaves it as it was and produces no notice at all.
        QTest::newRow("an empty row left empty") << 5 << int(EditorState::RxFrequency) << ""
                                                 << "";
        // A refused tone leaves the cell unchanged. The kept text read back fills %1.
        QTest::newRow("a tone refused") << 1 << int(EditorState::RxTone) << "300.0"
                                        << "QT/DQT 300.0 refused, %1 kept";
        QTest::newRow("a tone taken") << 1 << int(EditorState::RxTone) << "99.9"
                                      << "";
    }
    void editsAreSaid()
    {
        QFETCH(int, channel);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, said);
        QTemporaryDir dir;
        ScriptedUser user;
        const QString path = dir.filePath("two.DAT");
        QVERIFY(DataFile::write(path, encodeImage(twoChannels())));
        auto window = startWindow(dir.path(), English, user.desktop);
        QVERIFY(window->openDataFile(path));
        // Recording starts after the file is open, so any notice from opening is not counted.
        const NoticeRecorder notices(user.desktop);
        typeInCell(*window, channel, field, typed, typed.isEmpty());
        const QString cell = window->channelGrid().text(channel, field);
        // An empty said means that no notice at all is expected, rather than one empty notice.
        QCOMPARE(notices.recorded(), said.isEmpty() ? QStringList() : QStringList {said.arg(cell)});
        QCOMPARE(QApplication::focusWidget(), window->channelGrid().view()); // the notice takes no focus
    }

    // What the window's commands did is said: the lock and its release (after which the keys are
    // in the grid), a save, and a dialog's settings stored.
    void windowCommandsAreSaid()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        auto window = startWindow(dir.path(), English, user.desktop);
        // Replacing the state with Command::Open gives the window channels to lock and save
        // without a file dialog.
        window->document().replace(Command::Open, twoChannels());
        NoticeRecorder notices(user.desktop);
        QAction *lock = findPart<QAction>(window.get(), "mnulock");
        // Two triggers lock and then unlock editing, and each must give exactly one notice, in
        // that order.
        lock->trigger();
        lock->trigger();
        QCOMPARE(notices.recorded(), (QStringList {"Editing locked.", "Editing unlocked."}));
        // After the unlock the grid is enabled again and holds the keys.
        QCOMPARE(QApplication::focusWidget(), window->channelGrid().view());

        notices.clear();
        // The scripted user answers the save dialog with this path. The notice names the file
        // alone, without its folder.
        user.fileNames << dir.filePath("A5.DAT");
        // Ctrl+S sent to the grid's view must reach the save command.
        QTest::keyClick(window->channelGrid().view(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(notices.recorded(), QStringList {"Saved as A5.DAT."});

        notices.clear();
        OptionsDialog &options = window->optionsDialog();
        options.present();
        QVERIFY(QTest::qWaitForWindowExposed(&options));
        // Clicking Command1 closes the dialog and stores its settings, which gives the single
        // notice expected.
        QTest::mouseClick(findPart<QPushButton>(&options, "Command1"), Qt::LeftButton);
        QVERIFY(!options.isVisible());
        QCOMPARE(notices.recorded(), QStringList {"Settings stored."});
    }
};

// QTEST_MAIN creates the QApplication the tests need for focus, windows and accessibility
// interfaces, then runs every private slot.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
