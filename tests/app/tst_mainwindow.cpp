#include "app/channelgrid.h"
#include "app/channeltablemodel.h"
#include "app/mainwindow.h"
#include "dialogs/comparewindow.h"
#include "dialogs/datafiledialog.h"
#include "dialogs/optionsdialog.h"
#include "image/codec.h"
#include "image/tonelist.h"
#include "interchange/csvchanneltable.h"
#include "link/portslots.h"
#include "storage/datafile.h"
#include "widgets/messagebox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <cstring>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "common/files.h"
#include "common/richstates.h"
#include "common/windowtest.h"
#ifdef Q_OS_UNIX
#include "common/filesizelimit.h"
#endif
#include "common/scripteduser.h"
#include "common/specialfiles.h"
#include "common/windowparts.h"

using Column = EditorState::Column;

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Message boxes are answered from its answers, else with their first button.
    std::optional<ScriptedUser> m_user;

    // A window started with the given settings file (none when null) in a fresh folder, after
    // beforeStart has put what it wants into the user's folder.
    MainWindow &start(const QByteArray &settings = QByteArray(),
                      const std::function<void(const QDir &user)> &beforeStart = {})
    {
        m_window.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        if (beforeStart)
            beforeStart(QDir(m_dir->filePath("user")));
        m_window = startWindow(m_dir->path(), settings, m_user->desktop);
        m_user->messages.clear();
        return *m_window;
    }

    // The settings the window writes: in the user's folder, never beside the program.
    QString settingsPath() const { return m_dir->filePath("user/parameter"); }
    ChannelGrid &grid() { return m_window->channelGrid(); }
    QTableView *table() { return grid().view(); }
    template <class T>
    T *find(const char *name)
    {
        return findPart<T>(m_window.get(), name);
    }
    QComboBox *combo(const char *name) { return find<QComboBox>(name); }
    QAction *action(const char *name) { return find<QAction>(name); }
    QString cell(int row, int column) { return grid().text(row, column); }
    QStringList row(int r)
    {
        QStringList cells;
        for (int column = 1; column <= 8; ++column)
            cells << cell(r, column);
        return cells;
    }

    void clickCell(int row, int column, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(table()->viewport(), button, {}, grid().cellRect(row, column).center());
    }

    // A right click as the window system gives it: the button, then the context menu's event.
    void rightClickCell(int row, int column)
    {
        const QPoint at = grid().cellRect(row, column).center();
        QTest::mouseClick(table()->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, table()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table()->viewport(), &menu);
    }

    void typeFrequency(int row, int column, const QString &text)
    {
        clickCell(row, column);
        QVERIFY(grid().frequencyEditor());
        QTest::keyClicks(grid().frequencyEditor(), text); // replaces the cell's text, which the editor selects
        if (text.isEmpty())
            QTest::keyClick(grid().frequencyEditor(), Qt::Key_Backspace);
        QTest::keyClick(grid().frequencyEditor(), Qt::Key_Return);
    }

    // Picks an item of an open drop-down list as a user does, with the arrow keys and Enter.
    void pickFromList(QComboBox *combo, int index)
    {
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        view->setCurrentIndex(view->model()->index(index, 0));
        QTest::keyClick(view, Qt::Key_Return);
    }

    void choose(QComboBox *combo, int index)
    {
        combo->showPopup();
        pickFromList(combo, index);
    }

    // Where the platform delivers a key: an open drop-down list, else the window's focus widget,
    // whether or not the window is the active one.
    QWidget *keyTarget()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup->focusWidget() ? popup->focusWidget() : popup;
        QWidget *focus = m_window->focusWidget();
        return focus ? focus : m_window.get();
    }

    // Plays keys as a user does: "@r,c" clicks a cell, "<Key>" presses a key ("<Grid>" gives the
    // grid the focus, "<Inactive>" leaves no window active, as some desktops do after a message
    // box), anything else is typed character by character. Message boxes are the real ones,
    // closed by pressing Enter on them; their texts are collected.
    QStringList play(const QString &script)
    {
        QStringList boxes;
        QTimer boxCloser;
        connect(&boxCloser, &QTimer::timeout, [&boxes] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << box->text();
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
            }
        });
        boxCloser.start(10);
        m_user->desktop.messageBoxes = Desktop::real().messageBoxes;
        const QHash<QString, Qt::Key> keys {
            {"Enter", Qt::Key_Return}, {"Tab", Qt::Key_Tab},   {"Backtab", Qt::Key_Backtab}, {"Up", Qt::Key_Up},
            {"Down", Qt::Key_Down},    {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},     {"Home", Qt::Key_Home},
            {"Esc", Qt::Key_Escape},   {"F2", Qt::Key_F2}};
        for (const QString &token : script.split(' ', Qt::SkipEmptyParts)) {
            if (token.startsWith('@')) {
                const QStringList cell = token.mid(1).split(',');
                clickCell(cell[0].toInt(), cell[1].toInt());
            } else if (token == "<Grid>") {
                table()->setFocus();
            } else if (token == "<Inactive>") {
                QApplication::setActiveWindow(nullptr);
            } else if (token.startsWith('<')) {
                const Qt::Key key = keys.value(token.mid(1, token.size() - 2));
                QTest::keyClick(keyTarget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            } else {
                for (QChar c : token)
                    QTest::keyClick(keyTarget(), c.toLatin1());
            }
        }
        m_user->answerMessageBoxes();
        return boxes;
    }

    // A file with two channels in band 0, in English.
    QString richFile()
    {
        const QString path = m_dir->filePath("rich.DAT");
        [&] { QVERIFY(DataFile::write(path, encodeImage(twoChannels()))); }();
        return path;
    }

private slots:
    void init()
    {
        m_user.emplace();
        m_user->otherwise = [](const MessageBoxRequest &request) {
            return request.style.buttons == MessageButtons::YesNo
                    || request.style.buttons == MessageButtons::YesNoCancel
                ? MessageAnswer::Yes
                : MessageAnswer::Ok;
        };
    }

    void cleanup()
    {
        if (m_window)
            m_window->channelGrid().commitEdit();
        m_window.reset(); // the test's changes are discarded without a question: the responder answers
        m_user.reset();
    }

    // During a session the status blinks (shown, hidden, five times a second): the progress bar
    // beside it keeps its place and width.
    void progressBarKeepsItsPlace()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        auto *status = findPart<QLabel>(&w, "Label");
        auto *progress = findPart<QProgressBar>(&w, "ProgressBar1");
        status->setText("Is communication, please later……");
        status->show();
        progress->show();
        QApplication::processEvents();
        const QRect shown = progress->geometry();
        status->hide();
        w.centralWidget()->layout()->activate();
        QApplication::processEvents();
        QCOMPARE(progress->geometry(), shown);
    }

    // ---- Start-up and shutdown ----

    void startUp_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("texts"); // title, header 1, time-out, pre-alert, squelch, voice, battery
        QTest::newRow("first run") << QByteArray()
                                   << QStringList {"QV-540 对讲机编程软件 V1.20", "接收频率", "30 秒", "1 秒", "1 级", "中文", "使能"};
        QTest::newRow("English") << QByteArray("\x00\x00\x01", 3)
                                 << QStringList {"QV-540 Radio Software V1.20", "RX frequency", "30 S", "1 S", "1 Group", "Chinese", "On"};
        // clang-format on
    }
    void startUp()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, texts);
        MainWindow &w = start(settings);
        QCOMPARE(w.windowTitle(), texts[0]);
        QCOMPARE(grid().model()->headerData(0, Qt::Horizontal).toString(), texts[1]);
        QCOMPARE(combo("Combo3")->count(), 40);
        QCOMPARE(combo("Combo3")->itemText(39), texts[2].replace("30", "600"));
        QCOMPARE(combo("Combo3")->currentIndex(), 1);
        QCOMPARE(combo("Combo4")->currentText(), texts[3]);
        QCOMPARE(combo("Combo4")->count(), 11);
        QCOMPARE(combo("Combo9")->currentText(), texts[4]);
        QCOMPARE(combo("Combo9")->count(), 10);
        QCOMPARE(combo("Combo2")->currentText(), texts[5]);
        QCOMPARE(combo("Combo6")->currentText(), texts[6]);
        QCOMPARE(combo("Combo7")->currentIndex(), 1);
        QCOMPARE(combo("Combo1")->currentText(), QString("400-500MHz"));
        QCOMPARE(w.bandLimits().low, 400);
        QVERIFY(!action("mnulock")->isChecked());
        QVERIFY(table()->isEnabled());
        QVERIFY(!find<QProgressBar>("ProgressBar1")->isVisible());
        QVERIFY(action("mnumainhelp")->isEnabled());
        QVERIFY(action("mnumainhelp")->shortcut().isEmpty()); // its caption names F1 already
        for (int r = 1; r <= 16; ++r) {
            QCOMPARE(grid().model()->headerData(r - 1, Qt::Vertical).toString(),
                     QString("%1").arg(r, 2, 10, QChar('0')));
            QCOMPARE(row(r), QStringList(8, QString()));
        }
        QVERIFY(m_user->messages.isEmpty());
    }

    void settingsFile_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("no file") << QByteArray() << false << QByteArray("\x00\x00\x00", 3);
        QTest::newRow("locked, English, COM4") << QByteArray("\x01\x04\x01", 3) << true << QByteArray("\x01\x04\x01", 3);
        QTest::newRow("lock byte neither 0 nor 1") << QByteArray("\x07\x02\x00", 3) << false << QByteArray("\x00\x02\x00", 3);
        QTest::newRow("five bytes") << QByteArray("\x00\x03\x00\x41\x42", 5) << false << QByteArray("\x00\x03\x00\x41\x42", 5);
        // clang-format on
    }
    void settingsFile()
    {
        QFETCH(QByteArray, before);
        QFETCH(bool, locked);
        QFETCH(QByteArray, after);
        start(before.isEmpty() ? QByteArray() : before);
        QCOMPARE(action("mnulock")->isChecked(), locked);
        for (QWidget *area :
             std::initializer_list<QWidget *> {find<QGroupBox>("Frame1"), find<QGroupBox>("Frame2"), table()})
            QCOMPARE(area->isEnabled(), !locked);
        action("mnuQuit")->trigger();
        QCOMPARE(readFileBytes(settingsPath()), after);
    }

    // The settings files, "parameter", "port-device" and "recent-files.ini", as a FIFO or as a
    // link to another program's terminal: the window starts, with the preset beside the program,
    // as if they were missing; it takes no line typed into the terminal and, closing, writes into
    // none of them.
    void settingsFilesThatAreNoFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "FIFO";
        QTest::newRow("terminal") << "terminal";
    }
    void settingsFilesThatAreNoFiles()
    {
        QFETCH(QString, kind);
        PseudoTerminal terminal;
        QVERIFY(terminal.type("typed in another program\n"));
        std::vector<std::unique_ptr<WatchedFifo>> fifos;
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3), [&](const QDir &user) {
            for (const char *name : {"parameter", "port-device", "recent-files.ini"})
                QVERIFY(placeSpecialFile(kind, user.filePath(name), terminal, fifos));
        });
        QCOMPARE(w.windowTitle(), QString("QV-540 Radio Software V1.20")); // the preset's English
        auto *recent = find<QMenu>("mnuRecent");
        emit recent->aboutToShow();
        QVERIFY(recent->actions().isEmpty());
        action("mnuQuit")->trigger();
        for (const auto &fifo : fifos)
            QCOMPARE(fifo->written(), QByteArray());
        if (kind == "terminal")
            QCOMPARE(terminal.unread(), QByteArray("typed in another program\n"));
        QVERIFY(m_user->messages.isEmpty());
    }

    // The device a port-device file names, shown when it is missing: its control characters
    // escaped, and no more of it than fits beside the message.
    void rememberedDeviceIsShownEscaped()
    {
        const QByteArray device = "/dev/qv540-gone\x1B[2J" + QByteArray(3000, 'x');
        start(QByteArray("\x00\x03\x01", 3),
              [&](const QDir &user) { QVERIFY(writeFileBytes(user.filePath("port-device"), device + '\n')); });
        action("mnureadFre")->trigger();
        QCOMPARE(m_user->messages.size(), 1);
        const QString text = m_user->messageText();
        QVERIFY2(text.contains("COM3 (/dev/qv540-gone\\x1B[2Jxxx"), qPrintable(text));
        QVERIFY(!text.contains(QChar(0x1B)));
        QVERIFY2(text.size() < 400, qPrintable(text));
    }

    void lockCommand()
    {
        MainWindow &w = start();
        action("mnulock")->trigger();
        QVERIFY(!table()->isEnabled() && !find<QGroupBox>("Frame1")->isEnabled()
                && !find<QGroupBox>("Frame2")->isEnabled());
        clickCell(1, 1);
        QVERIFY(!grid().frequencyEditor()); // a locked grid opens no editor
        w.close();
        QCOMPARE(readFileBytes(settingsPath()).left(1), QByteArray("\x01", 1));
        action("mnulock")->trigger();
        QVERIFY(table()->isEnabled() && find<QGroupBox>("Frame1")->isEnabled()
                && find<QGroupBox>("Frame2")->isEnabled());
    }

    // A disabled table (the lock, a session) looks disabled in every row: the tinted rows and
    // their numbers take the greyed text of the others, on their tint faded; enabled again,
    // the tints and their dark text come back.
    void disabledTableGreysTintedRows()
    {
        start();
        const QAbstractItemModel *model = table()->model();
        const QModelIndex tinted = model->index(1, 0);
        const QBrush tint = tinted.data(Qt::BackgroundRole).value<QBrush>();
        auto colours = [&] {
            return QList {tinted.data(Qt::ForegroundRole).value<QBrush>().color(),
                          model->headerData(1, Qt::Vertical, Qt::ForegroundRole).value<QBrush>().color()};
        };
        action("mnulock")->trigger();
        const QColor greyed = table()->palette().color(QPalette::Disabled, QPalette::Text);
        QCOMPARE(colours(), QList({greyed, greyed}));
        QVERIFY(tinted.data(Qt::BackgroundRole).value<QBrush>() != tint);
        action("mnulock")->trigger();
        QCOMPARE(colours(), QList({QColor(Qt::black), QColor(Qt::black)}));
        QCOMPARE(tinted.data(Qt::BackgroundRole).value<QBrush>(), tint);
    }

    // ---- The grid and its editors ----

    void firstFrequencyMakesAChannel()
    {
        start(QByteArray("\x00\x00\x01", 3));
        clickCell(1, Column::Power); // an empty row starts with its RX frequency
        QVERIFY(grid().frequencyEditor());
        QCOMPARE(grid().frequencyEditor()->geometry(), grid().cellRect(1, Column::RxFrequency));
        QCOMPARE(grid().currentField(), 1);
        QTest::keyClicks(grid().frequencyEditor(), "4x3a8.12345678"); // letters do not pass; a tenth character neither
        QCOMPARE(grid().frequencyEditor()->text(), QString("438.12345"));
        QTest::keyClick(grid().frequencyEditor(), Qt::Key_Return);
        QVERIFY(!grid().frequencyEditor());
        QVERIFY(table()->hasFocus());
        QCOMPARE(row(1), (QStringList {"438.12000", "Off", "438.12000", "Off", "Hight", "Off", "Wide", "Have"}));
    }

    void frequencyOutOfBand_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("upper limit") << "500";
        QTest::newRow("below") << "399.99999";
    }
    void frequencyOutOfBand()
    {
        QFETCH(QString, typed);
        start(QByteArray("\x00\x00\x01", 3));
        typeFrequency(1, 1, "436.125");
        typeFrequency(1, 3, typed);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].text, QString("Beyond the frequency range"));
        QCOMPARE(m_user->messages[0].title, QString("Lumeo"));
        QCOMPARE(m_user->messages[0].buttons, QStringList {"OK"});
        QCOMPARE(cell(1, 3), QString("436.12500"));
        typeFrequency(2, 1, typed); // an empty row stays empty
        QCOMPARE(row(2), QStringList(8, QString()));
    }

    void erasingFrequencies()
    {
        start();
        typeFrequency(1, 1, "436.125");
        typeFrequency(1, 3, "");
        QCOMPARE(cell(1, 3), QString("436.12500"));
        typeFrequency(1, 1, "");
        QCOMPARE(row(1), QStringList(8, QString()));
    }

    void keyboardAndMouse()
    {
        start();
        typeFrequency(1, 1, "436.125");
        grid().setCurrentCell(1, 3);
        table()->setFocus();
        QTest::keyClick(table(), Qt::Key_Right);
        QTest::keyClick(table(), Qt::Key_Left);
        QTest::keyClick(table(), Qt::Key_Left);
        QCOMPARE(grid().currentField(), 2);
        QVERIFY(!grid().frequencyEditor() && !grid().toneEditor()); // arrows only move
        grid().setCurrentCell(1, 3);
        QTest::keyClick(table(), Qt::Key_Return);
        QVERIFY(grid().frequencyEditor()); // Enter opens as a click does
        QCOMPARE(grid().frequencyEditor()->geometry(), grid().cellRect(1, 3));
        QTest::keyClick(grid().frequencyEditor(), Qt::Key_Return);

        rightClickCell(1, 5); // the channel commands' menu, and no editor
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QVERIFY(!grid().optionEditor());
        QApplication::activePopupWidget()->close();
    }

    // The grid by keyboard, from a fresh window or a file: after the keys, the channels and
    // whether an editor is still open. Real message boxes, closed with Enter.
    void keyboard_data()
    {
        // clang-format off
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("rows"); // channels 1.. as "cell|cell|...", "" for empty
        QTest::addColumn<bool>("editorOpen");
        QTest::addColumn<int>("refusals"); // "Beyond the frequency range" messages shown

        const auto added = [](const char *f) { return QString("%1|Off|%1|Off|Hight|Off|Wide|Have").arg(f); };
        const QString first = "436.12500|67.0|436.12500|D023N|Low|Carrow|Narrow|No";
        const QString second = "445.00625|Off|440.00000|Off|Hight|Off|Wide|Have";

        // A refusal, Enter on the message, then Enter reopens the editor: the next value counts.
        QTest::newRow("refused, then the same row, three times")
            << false << "@1,1 500 <Enter> <Enter> 460 <Enter> @1,1 500 <Enter> <Enter> 461 <Enter> "
                        "@1,1 500 <Enter> <Enter> 462 <Enter>"
            << QStringList {"462.00000|Off|460.00000|Off|Hight|Off|Wide|Have"} << false << 3;
        QTest::newRow("refused, then the next row, three times")
            << false << "@1,1 500 <Enter> <Down> <Enter> 441 <Enter> <Enter> 500 <Enter> <Down> <Enter> 442 <Enter> "
                        "<Enter> 500 <Enter> <Down> <Enter> 443 <Enter>"
            << QStringList {"", added("441.00000"), added("442.00000"), added("443.00000")} << false << 3;
        QTest::newRow("keys reach an inactive window")
            << false << "@1,1 <Inactive> 436.125 <Enter> <Enter> 438 <Enter>"
            << QStringList {"438.00000|Off|436.12500|Off|Hight|Off|Wide|Have"} << false << 0;

        // Keys that leave an editor end the edit first.
        QTest::newRow("Tab stores, then moves")
            << false << "@1,1 436.125 <Tab> <Tab> 438 <Enter>"
            << QStringList {"436.12500|Off|438.00000|Off|Hight|Off|Wide|Have"} << false << 0;
        QTest::newRow("Shift+Tab stores, then moves")
            << true << "@1,3 437 <Backtab> <Backtab> 439 <Enter>"
            << QStringList {"439.00000|67.0|437.00000|D023N|Low|Carrow|Narrow|No", second} << false << 0;
        QTest::newRow("Up and Down store, then move")
            << false << "@2,1 440 <Up> <Enter> 441 <Down> <Down> <Enter> 442 <Enter>"
            << QStringList {added("441.00000"), added("440.00000"), added("442.00000")} << false << 0;
        QTest::newRow("Escape keeps the frequency")
            << true << "@1,1 438 <Esc> @2,3 4 <Esc>" << QStringList {first, second} << false << 0;
        QTest::newRow("one Escape closes the list and the editor, keeping the tone")
            << true << "@1,2 <Esc> @2,4 9 <Esc>" << QStringList {first, second} << false << 0;
        QTest::newRow("one Escape closes a list opened by a click")
            << true << "@1,5 <Esc>" << QStringList {first, second} << false << 0;
        QTest::newRow("one Escape closes a list opened by Enter or F2")
            << true << "@1,1 <Esc> <Tab> <Enter> <Esc> <Tab> <Tab> <F2> <Esc>" << QStringList {first, second} << false << 0;
        QTest::newRow("F2 opens a cell as Enter does")
            << true << "@1,1 <Esc> <F2> 438 <Enter>"
            << QStringList {"438.00000|67.0|436.12500|D023N|Low|Carrow|Narrow|No", second} << false << 0;
        QTest::newRow("Tab stores a typed tone; arrows pick")
            << true << "@1,2 88.5 <Tab> <Tab> <Enter> <Down> <Enter>"
            << QStringList {"436.12500|88.5|436.12500|D025N|Low|Carrow|Narrow|No", second} << false << 0;
        QTest::newRow("Tab leaves an option list unpicked")
            << true << "@1,5 <Tab> <Enter> <Up> <Enter>"
            << QStringList {"436.12500|67.0|436.12500|D023N|Low|Off|Narrow|No", second} << false << 0;
        QTest::newRow("Left and Right move the caret")
            << false << "@1,1 4361 <Left> . <Right> <Enter>" << QStringList {added("436.10000")} << false << 0;

        // Typing on a closed cell opens its editor with what was typed; nothing else jumps.
        QTest::newRow("typing replaces a frequency")
            << true << "@1,1 <Esc> 440 <Enter>"
            << QStringList {"440.00000|67.0|436.12500|D023N|Low|Carrow|Narrow|No", second} << false << 0;
        QTest::newRow("a letter does nothing")
            << true << "@2,1 <Esc> x441 <Enter>"
            << QStringList {first, "441.00000|Off|440.00000|Off|Hight|Off|Wide|Have"} << false << 0;
        QTest::newRow("typing on tone cells")
            << true << "@1,2 <Esc> <Esc> 100 <Tab> <Tab> d23i <Enter>"
            << QStringList {"436.12500|100.0|436.12500|D023I|Low|Carrow|Narrow|No", second} << false << 0;
        QTest::newRow("typing on an empty channel starts it")
            << false << "@1,1 <Esc> <Right> 436 <Enter>" << QStringList {added("436.00000")} << false << 0;
        QTest::newRow("typing leaves the editor open")
            << false << "@1,1 <Esc> 43" << QStringList {""} << true << 0;

        // The channel number is never the current cell.
        QTest::newRow("first focus on RX, Left and Home stay")
            << false << "<Grid> <Left> <Home> <Enter> 436.125 <Enter>" << QStringList {added("436.12500")} << false << 0;
        // clang-format on
    }
    // A command chosen from a menu reopened by keyboard after an Escape gives the keys back to the
    // grid, not to the menu bar, where they would be lost.
    void focusAfterAMenuCommand()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        QVERIFY(w.openDataFile(richFile()));
        QApplication::setActiveWindow(&w);
        table()->setFocus();
        for (const auto &[key, modifiers] : {std::pair {Qt::Key_E, Qt::AltModifier},
                                             {Qt::Key_Escape, Qt::NoModifier},
                                             {Qt::Key_E, Qt::AltModifier},
                                             {Qt::Key_C, Qt::NoModifier}})
            QTest::keyClick(keyTarget(), key, modifiers);
        QTRY_COMPARE(w.focusWidget(), table());
        QTest::keyClick(keyTarget(), Qt::Key_Down);
        QCOMPARE(grid().currentChannel(), 2);
    }

    void keyboard()
    {
        QFETCH(bool, file);
        QFETCH(QString, keys);
        QFETCH(QStringList, rows);
        QFETCH(bool, editorOpen);
        QFETCH(int, refusals);
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        if (file)
            QVERIFY(w.openDataFile(richFile()));
        const QStringList boxes = play(keys);
        QCOMPARE(boxes, QStringList(refusals, "Beyond the frequency range"));
        for (int r = 1; r <= rows.size(); ++r)
            QCOMPARE(row(r).join('|'), rows[r - 1].isEmpty() ? QString("|||||||") : rows[r - 1]);
        QCOMPARE(grid().openEditorWidget() != nullptr, editorOpen);
    }

    // Keys that leave the grid: a menu key in an open list closes the list and the editor,
    // storing nothing, and opens the menu; F10 opens the menu bar; Ctrl+Tab and Ctrl+Shift+Tab
    // leave the grid (an edit stored first); Alt+B and Alt+G go to the band and the settings,
    // unless the lock has greyed them.
    void keysOutOfTheGrid()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        QVERIFY(w.openDataFile(richFile()));
        const QStringList before = row(1);
        auto openMenu = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
        for (const QKeyCombination keys : {QKeyCombination(Qt::AltModifier, Qt::Key_F), QKeyCombination(Qt::Key_F10)}) {
            clickCell(1, 5); // power: the list opens with its editor
            QTRY_VERIFY(grid().optionEditor()->view()->isVisible());
            QTest::keyClick(keyTarget(), keys.key(), keys.keyboardModifiers());
            QTRY_VERIFY(openMenu());
            QCOMPARE(openMenu()->objectName(), QString("mnuFile"));
            QVERIFY(!grid().openEditorWidget());
            QTest::keyClick(openMenu(), Qt::Key_Escape);
            QTRY_VERIFY(!openMenu());
            QCOMPARE(row(1), before);
        }
        table()->setFocus();
        QTest::keyClick(table(), Qt::Key_F10);
        QTRY_VERIFY(openMenu());
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QTRY_VERIFY(!openMenu());

        clickCell(2, 1);
        QTest::keyClicks(grid().frequencyEditor(), "441");
        QTest::keyClick(grid().frequencyEditor(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(cell(2, 1), QString("441.00000"));
        QVERIFY(!table()->isAncestorOf(QApplication::focusWidget()) && QApplication::focusWidget() != table());
        table()->setFocus();
        QTest::keyClick(table(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != table());

        QTest::keyClick(table(), Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), combo("Combo1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), combo("Combo2"));
        action("mnulock")->trigger();
        QWidget *focus = QApplication::focusWidget();
        for (Qt::Key letter : {Qt::Key_B, Qt::Key_G}) {
            QTest::keyClick(&w, letter, Qt::AltModifier);
            QCOMPARE(QApplication::focusWidget(), focus);
        }
    }

    void pasteKeepsWhatTypingAccepts()
    {
        start();
        clickCell(1, 1);
        QApplication::clipboard()->setText(" 4x3 8.1a2345678");
        QTest::keySequence(grid().frequencyEditor(), QKeySequence::Paste);
        QCOMPARE(grid().frequencyEditor()->text(), QString("438.12345"));
        QTest::keyClick(grid().frequencyEditor(), Qt::Key_Return);
        QCOMPARE(cell(1, 1), QString("438.12000"));
    }

    // A channel outside the band (a radio or a file can hold one) stays as it is, but shows it.
    void outOfBandChannelIsMarked()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        EditorState file;
        file.channel(1) = Channel::on(mhz(u"145.02500"));
        file.channel(1)->tx = mhz(u"436.12500");
        const QString path = m_dir->filePath("other band.DAT");
        QVERIFY(DataFile::write(path, encodeImage(file)));
        QVERIFY(w.openDataFile(path));
        const QModelIndex rx = grid().indexOf(1, Column::RxFrequency);
        const QModelIndex tx = grid().indexOf(1, Column::TxFrequency);
        QCOMPARE(cell(1, Column::RxFrequency), QString("145.02500"));
        QCOMPARE(grid().toolTip(1, Column::RxFrequency), QString("Beyond the frequency range: 400-500MHz"));
        QVERIFY(rx.data(Qt::BackgroundRole) != tx.data(Qt::BackgroundRole));
        QVERIFY(grid().toolTip(1, Column::TxFrequency).isEmpty());
        typeFrequency(1, 1, "436.125"); // back in the band: unmarked
        QVERIFY(grid().toolTip(1, Column::RxFrequency).isEmpty());
        QCOMPARE(rx.data(Qt::BackgroundRole), tx.data(Qt::BackgroundRole));
    }

    void typedTones_data()
    {
        // clang-format off
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cell");
        QTest::newRow("lower-case DCS") << "d23n" << "D023N";
        QTest::newRow("DCS above 777") << "D999i" << "D777I";
        QTest::newRow("not octal") << "D089N" << "Off";
        QTest::newRow("no letter") << "D23" << "Off";
        QTest::newRow("CTCSS") << "85" << "85.0";
        QTest::newRow("CTCSS too high") << "300" << "Off";
        QTest::newRow("letters filtered") << "8x8.5" << "88.5";
        // clang-format on
    }
    void typedTones()
    {
        QFETCH(QString, typed);
        QFETCH(QString, cell);
        start(QByteArray("\x00\x00\x01", 3));
        typeFrequency(1, 1, "436.125");
        clickCell(1, Column::TxTone);
        QComboBox *combo = grid().toneEditor();
        QVERIFY(combo && combo->isVisible());
        QTRY_VERIFY(combo->view()->isVisible());             // opens with its list dropped down
        QTest::keyClick(combo->view(), typed[0].toLatin1()); // typing closes the list and types
        QVERIFY(!combo->view()->isVisible());
        QTest::keyClicks(combo, typed.mid(1));
        QTest::keyClick(combo, Qt::Key_Return);
        QVERIFY(!grid().toneEditor());
        QCOMPARE(this->cell(1, Column::TxTone), cell);
        QCOMPARE(ToneList::indexOf(m_window->state().toneFallback(1, Column::TxTone)), 0);
    }

    void pickedTone()
    {
        start();
        typeFrequency(1, 1, "436.125");
        clickCell(1, Column::RxTone);
        pickFromList(grid().toneEditor(), 163);
        QVERIFY(!grid().toneEditor());
        QCOMPARE(cell(1, Column::RxTone), QString("D047I"));
        QCOMPARE(ToneList::indexOf(m_window->state().toneFallback(1, Column::RxTone)), 163);
        clickCell(1, Column::RxTone);
        QTest::keyClick(grid().toneEditor()->view(), '3'); // refused: back to the picked tone
        QTest::keyClicks(grid().toneEditor(), "00");
        table()->setFocus();
        QCOMPARE(cell(1, Column::RxTone), QString("D047I"));
    }

    void optionCells()
    {
        MainWindow &w = start();
        typeFrequency(1, 1, "436.125");
        clickCell(1, Column::Power);
        QComboBox *power = grid().optionEditor();
        QVERIFY(power && power->isVisible());
        QCOMPARE(power->currentText(), QString("高")); // opening shows the cell's item, writes nothing
        QCOMPARE(cell(1, Column::Power), QString("高"));
        pickFromList(power, 0);
        QVERIFY(!grid().optionEditor());
        QCOMPARE(cell(1, Column::Power), QString("低"));
        QCOMPARE(w.state().channel(1)->power, Power::Low);

        clickCell(1, Column::Bandwidth);
        QComboBox *band = grid().optionEditor();
        QTRY_VERIFY(band->view()->isVisible());
        QTest::keyClick(band->view(), Qt::Key_Escape); // dropped down and left without a pick
        QVERIFY(!grid().optionEditor());
        QCOMPARE(cell(1, Column::Bandwidth), QString("宽带"));
        QCOMPARE(w.state().channel(1)->bandwidth, Bandwidth::Wide);
    }

    // ---- Band selection ----

    void bandQuestion()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        typeFrequency(1, 1, "436.125");
        m_user->answers << MessageAnswer::Cancel;
        choose(combo("Combo1"), 5);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].text, QString("Change frequency channel list will remove, sure?"));
        QCOMPARE(m_user->messages[0].title, QString("Attention!"));
        QCOMPARE(m_user->messages[0].buttons, (QStringList {"OK", "Cancel"}));
        QCOMPARE(combo("Combo1")->currentIndex(), 0);
        QCOMPARE(cell(1, 1), QString("436.12500"));
        typeFrequency(2, 1, "150"); // checked against the band still in force
        QCOMPARE(m_user->messageText(), QString("Beyond the frequency range"));

        m_user->answers << MessageAnswer::Ok;
        choose(combo("Combo1"), 5);
        QCOMPARE(combo("Combo1")->currentIndex(), 5);
        QCOMPARE(w.state().currentBand, 5);
        QCOMPARE(row(1), QStringList(8, QString()));
        QCOMPARE(w.bandLimits().low, 136);
        QCOMPARE(w.bandLimits().high, 174);
        const int before = int(m_user->messages.size());
        choose(combo("Combo1"), 5); // the band in force asks nothing
        QCOMPARE(m_user->messages.size(), before);
    }

    // Changing the band empties the table, so only a band picked from the open list changes it:
    // on the closed list the arrow keys open the list, and Page Up, Page Down, Home, End, typed
    // characters and the wheel do nothing. The question defaults to Cancel, and while it is open
    // the grid still marks against the band in force. Cancel leaves the focus on the list, where
    // Down opens it again; OK moves it to the grid.
    void bandListChangesOnlyByAPick()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        typeFrequency(1, 1, "436.125");
        QComboBox *band = combo("Combo1");
        QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), band);
        for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_4, Qt::Key_A})
            QTest::keyClick(band, key);
        QWheelEvent wheel(QPointF(5, 5), band->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(band, &wheel);
        QCOMPARE(band->currentIndex(), 0);
        QVERIFY(!band->view()->isVisible());
        QVERIFY(m_user->messages.isEmpty());

        QStringList tooltipsWhileAsked;
        m_user->whileOpen = [&](const MessageBoxRequest &) { tooltipsWhileAsked << grid().toolTip(1, 1); };
        auto pickNextBand = [&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // opens the list
            QTRY_VERIFY(band->view()->isVisible());
            QTest::keyClick(band->view(), Qt::Key_Down);
            QTest::keyClick(band->view(), Qt::Key_Return);
        };
        m_user->answers << MessageAnswer::Cancel;
        pickNextBand();
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].style.defaultButton, 1);  // Cancel
        QCOMPARE(tooltipsWhileAsked, QStringList {QString()}); // 436.125 lies in the band in force
        QCOMPARE(band->currentIndex(), 0);
        QCOMPARE(cell(1, 1), QString("436.12500"));
        QCOMPARE(QApplication::focusWidget(), band);

        // A screen reader's bridge may hand the Return that picked the band to the list once more
        // after the question closed: without a new key press, no question comes again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(band->view()->isVisible());
        QTest::keyClick(band->view(), Qt::Key_Down);
        QKeyEvent picked(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        m_user->answers << MessageAnswer::Cancel;
        QApplication::sendEvent(band->view(), &picked);
        QCOMPARE(m_user->messages.size(), 2);
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(band->view(), &again);
        QCOMPARE(m_user->messages.size(), 2);
        QCOMPARE(band->currentIndex(), 0);

        m_user->answers << MessageAnswer::Ok;
        pickNextBand();
        QCOMPARE(w.state().currentBand, 1);
        QCOMPARE(cell(1, 1), QString());
        QCOMPARE(QApplication::focusWidget(), table());
    }

    // Where the keyboard focus is once a real message box has closed: in the grid's current
    // cell after the window's questions; back on the band selector after its question answered
    // Cancel; on the dialog's control after a box of a feature dialog.
    void focusAfterMessageBoxes_data()
    {
        // clang-format off
        QTest::addColumn<QString>("ask");    // what raises the box
        QTest::addColumn<QString>("button"); // the button pressed
        QTest::addColumn<QString>("focus");  // the object name of the focused widget afterwards
        QTest::newRow("New, Cancel") << "new" << "Cancel" << "Grid1";
        QTest::newRow("New, OK") << "new" << "OK" << "Grid1";
        QTest::newRow("band, OK") << "band" << "OK" << "Grid1";
        QTest::newRow("band, Cancel") << "band" << "Cancel" << "Combo1";
        QTest::newRow("frequency beyond the band") << "frequency" << "OK" << "Grid1";
        QTest::newRow("a dialog's message") << "fixed priority" << "OK" << "Combo11";
        // clang-format on
    }
    void focusAfterMessageBoxes()
    {
        QFETCH(QString, ask);
        QFETCH(QString, button);
        QFETCH(QString, focus);
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        if (ask != "fixed priority")
            typeFrequency(1, 1, "436.125");
        m_user->desktop.messageBoxes = Desktop::real().messageBoxes;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == button)
                        b->click();
        });
        closer.start(10);
        QWidget *window = &w;
        if (ask == "new") {
            action("mnuNew")->trigger();
        } else if (ask == "band") {
            combo("Combo1")->setFocus();
            QTest::keyClick(combo("Combo1"), Qt::Key_Down); // opens the list
            pickFromList(combo("Combo1"), 5);
        } else if (ask == "frequency") {
            typeFrequency(2, 1, "520");
        } else {
            action("mnudtmf")->trigger();
            window = &w.optionsDialog();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QComboBox *priority = findPart<QComboBox>(window, "Combo11");
            priority->setFocus();
            QTest::keyClick(priority, Qt::Key_Down); // "fixed" without a channel: refused
            QCOMPARE(priority->currentIndex(), 0);
        }
        QTRY_VERIFY(QApplication::activeWindow() == window);
        QCOMPARE(window->focusWidget()->objectName(), focus);
        m_user->answerMessageBoxes();
    }

    // ---- Files ----

    void saveThenOpen()
    {
        MainWindow &w = start();
        m_user->answers << MessageAnswer::Ok;
        choose(combo("Combo1"), 5);
        typeFrequency(1, 1, "145.025");
        typeFrequency(3, 1, "150");
        clickCell(3, Column::RxTone);
        pickFromList(grid().toneEditor(), 60);
        choose(combo("Combo3"), 7);
        choose(combo("Combo9"), 9);
        const QStringList channel3 = row(3);

        const QString name = m_dir->filePath("radio"); // no extension: ".DAT" is added
        m_user->fileNames << name;
        action("mnuAssave")->trigger();
        const QString path = name + ".DAT";
        QCOMPARE(readFileBytes(path).size(), 853);
        QVERIFY(readFileBytes(path).startsWith("QVF54"));
        QCOMPARE(w.windowTitle(), "Lumeo-" + path);

        m_user->answers << MessageAnswer::Ok;
        action("mnuNew")->trigger();
        QCOMPARE(row(3), QStringList(8, QString()));
        QCOMPARE(combo("Combo1")->currentIndex(), 5); // New keeps the band and the settings
        QCOMPARE(combo("Combo3")->currentIndex(), 7);
        choose(combo("Combo3"), 2);

        m_user->fileNames << path;
        m_user->answers << MessageAnswer::No; // the changes since the save are not kept
        action("mnuOpen")->trigger();
        QCOMPARE(row(3), channel3);
        QCOMPARE(cell(1, 1), QString("145.02500"));
        QCOMPARE(combo("Combo1")->currentIndex(), 5);
        QCOMPARE(combo("Combo3")->currentIndex(), 7);
        QCOMPARE(combo("Combo9")->currentIndex(), 9);
        QCOMPARE(w.windowTitle(), "Lumeo-" + path);
    }

    void overwriteQuestion()
    {
        start();
        const QString path = m_dir->filePath("kept.DAT");
        writeFileBytes(path, "old");
        typeFrequency(1, 1, "436.125");
        m_user->fileNames << path; // then the second dialog is cancelled
        m_user->answers << MessageAnswer::No;
        action("mnuAssave")->trigger();
        QCOMPARE(int(m_user->fileDialogs.size()), 2);
        QCOMPARE(m_user->messageText(), QString("该文件已存在，是否覆盖？"));
        QCOMPARE(m_user->messages.last().buttons, (QStringList {"是", "否"}));
        QCOMPARE(readFileBytes(path), QByteArray("old"));

        m_user->fileNames << path;
        m_user->answers << MessageAnswer::Yes;
        action("mnuAssave")->trigger();
        QCOMPARE(readFileBytes(path).size(), 853);
    }

    void notADataFile_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message"); // %1: the file's path
        QTest::newRow("wrong signature") << "QVX54" + QByteArray(848, '\xFF') << "文件类型不对，无法打开。";
        QTest::newRow("too short") << "QVF54" + QByteArray(700, '\x00') << "文件太短，容纳不下完整的对讲机数据，无法打开：%1";
        // clang-format on
    }
    void notADataFile()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        MainWindow &w = start();
        typeFrequency(1, 1, "436.125");
        const QString title = w.windowTitle();
        const QString path = m_dir->filePath("other.DAT");
        writeFileBytes(path, contents);
        m_user->fileNames << path;
        m_user->answers << MessageAnswer::No; // not saved first
        action("mnuOpen")->trigger();
        QCOMPARE(m_user->messageText(), message.arg(path));
        QCOMPARE(cell(1, 1), QString("436.12500"));
        QCOMPARE(w.windowTitle(), title);
    }

    void failures()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        typeFrequency(1, 1, "436.125");
        const QString title = w.windowTitle();
        m_user->fileNames << m_dir->filePath("missing/folder/radio.DAT");
        action("mnuAssave")->trigger();
        QVERIFY(m_user->messageText().startsWith("The file could not be saved"));
        QCOMPARE(w.windowTitle(), title);

        m_user->fileNames << m_dir->filePath("missing.DAT");
        m_user->answers << MessageAnswer::No; // not saved first
        action("mnuOpen")->trigger();
        QVERIFY(m_user->messageText().startsWith("The file could not be opened"));
        QCOMPARE(cell(1, 1), QString("436.12500"));

        m_user->answers << MessageAnswer::No;
        action("mnuOpen")->trigger(); // a cancelled dialog says nothing
        const int before = int(m_user->messages.size());
        action("mnuAssave")->trigger();
        QCOMPARE(m_user->messages.size(), before);
    }

    // The disk fills up during a save: a message, and the old file, the caption and the unsaved
    // changes as they were.
    void saveOntoAFullDisk()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a file size limit (POSIX)");
#else
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        const QString path = richFile();
        const QByteArray old = readFileBytes(path);
        QVERIFY(w.openDataFile(path));
        const QString title = w.windowTitle();
        typeFrequency(3, 1, "436.125");
        m_user->fileNames << path;
        m_user->answers << MessageAnswer::Yes; // overwrite
        {
            const FileSizeLimit fullDisk(500);
            action("mnuAssave")->trigger();
        }
        QVERIFY2(m_user->messageText().startsWith("The file could not be saved"), qPrintable(m_user->messageText()));
        QCOMPARE(readFileBytes(path), old);
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), (QStringList {"parameter", "rich.DAT"}));
        m_user->answers << MessageAnswer::Cancel;
        QVERIFY(!w.close());
        QCOMPARE(m_user->messageText(), QString("The channel data or settings have changed. Save them?"));
#endif
    }

    // Open with unsaved changes asks first, as closing does.
    void openAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<int>("fileDialogs");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("opened");
        QTest::newRow("yes: saved, then opened") << true << MessageAnswer::Yes << 2 << true << true;
        QTest::newRow("no: opened, changes dropped") << true << MessageAnswer::No << 1 << false << true;
        QTest::newRow("cancel: nothing") << true << MessageAnswer::Cancel << 0 << false << false;
        QTest::newRow("no changes: no question") << false << MessageAnswer::Withdrawn << 1 << false << true;
    }
    void openAsksAboutUnsavedChanges()
    {
        QFETCH(bool, changed);
        QFETCH(MessageAnswer, answer);
        QFETCH(int, fileDialogs);
        QFETCH(bool, saved);
        QFETCH(bool, opened);
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        const QString file = richFile();
        if (changed)
            typeFrequency(1, 1, "438");
        const QStringList before = row(1);
        const QString savePath = m_dir->filePath("kept.DAT");
        if (answer == MessageAnswer::Yes)
            m_user->fileNames << savePath;
        m_user->fileNames << file;
        if (changed)
            m_user->answers << answer;
        action("mnuOpen")->trigger();
        QCOMPARE(m_user->messages.size(), changed ? 1 : 0);
        if (changed) {
            QCOMPARE(m_user->messages[0].text, QString("The channel data or settings have changed. Save them?"));
            QCOMPARE(m_user->messages[0].buttons, (QStringList {"Yes", "No", "Cancel"}));
        }
        QCOMPARE(int(m_user->fileDialogs.size()), fileDialogs);
        QCOMPARE(QFileInfo::exists(savePath), saved);
        QCOMPARE(cell(1, 1), opened ? QString("436.12500") : before[0]);
        // What was opened counts as saved; changes kept by Cancel are still unsaved.
        const qsizetype asked = m_user->messages.size();
        m_user->answers << MessageAnswer::No;
        QVERIFY(w.close());
        QCOMPARE(m_user->messages.size() - asked, opened ? 0 : 1);
    }

    void newCommand()
    {
        start();
        typeFrequency(1, 1, "436.125");
        m_user->answers << MessageAnswer::Cancel;
        action("mnuNew")->trigger();
        QCOMPARE(m_user->messages[0].text, QString("所有信道的数据将被清除！"));
        QCOMPARE(m_user->messages[0].title, QString("警告"));
        QCOMPARE(cell(1, 1), QString("436.12500"));
        action("mnuNew")->trigger();
        QCOMPARE(cell(1, 1), QString());
    }

    // A typed tone that is refused falls back on the tone of the file, not of an earlier one.
    void openedToneIsTheFallback()
    {
        MainWindow &w = start();
        typeFrequency(1, 1, "436.125");
        clickCell(1, Column::RxTone);
        pickFromList(grid().toneEditor(), 5); // 77.0, remembered as picked
        EditorState file;
        file.channel(1) = Channel::on(mhz(u"436.12500"));
        file.channel(1)->rxTone = tone(u"88.5");
        const QString path = m_dir->filePath("tone.DAT");
        QVERIFY(DataFile::write(path, encodeImage(file)));
        QVERIFY(w.openDataFile(path));
        clickCell(1, Column::RxTone);
        QTest::keyClick(grid().toneEditor()->view(), '3');
        QTest::keyClicks(grid().toneEditor(), "00");
        QTest::keyClick(grid().toneEditor(), Qt::Key_Return);
        QCOMPARE(cell(1, Column::RxTone), QString("88.5"));
    }

    // ---- Closing ----

    void closingAsksOnlyAboutChanges_data()
    {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("cancel") << MessageAnswer::Cancel << false << false;
        QTest::newRow("no") << MessageAnswer::No << true << false;
        QTest::newRow("yes") << MessageAnswer::Yes << true << true;
    }
    void closingAsksOnlyAboutChanges()
    {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        MainWindow &w = start();
        QVERIFY(w.close()); // nothing changed: nothing asked
        QVERIFY(m_user->messages.isEmpty());

        start();
        choose(combo("Combo9"), 4);
        m_user->answers << answer;
        m_user->fileNames << m_dir->filePath("closing.DAT");
        QCOMPARE(m_window->close(), closed);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messages[0].buttons, (QStringList {"是", "否", "取消"}));
        QCOMPARE(QFileInfo::exists(m_dir->filePath("closing.DAT")), saved);
        QCOMPARE(QFileInfo::exists(settingsPath()), closed);
    }

    // Only files are opened: a pipe or a device would keep the window waiting for ever. Each way
    // a file reaches the window refuses them with a message, and the programming stays.
    void specialFilesAreNotOpened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("way");
        for (const char *kind : {"pipe", "folder", "socket", "device"})
            for (const char *way : {"Open", "drop", "command line", "Import CSV"})
                QTest::addRow("%s by %s", kind, way) << QString(kind) << QString(way);
    }
    void specialFilesAreNotOpened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, way);
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        QVERIFY(w.openDataFile(richFile()));
        const QStringList before = row(1);
        QString path = m_dir->filePath(kind + ".DAT");
        int socket = -1;
        if (kind == "pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "socket") {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path) - 1);
            QVERIFY(::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0);
        } else {
            path = "/dev/zero";
        }
        if (way == "Open") {
            m_user->fileNames << path;
            action("mnuOpen")->trigger();
        } else if (way == "drop") {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(kind == "device" ? m_dir->filePath("zero.DAT") : path)});
            if (kind == "device")
                QVERIFY(QFile::link("/dev/zero", m_dir->filePath("zero.DAT"))); // a .DAT name for the device
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(&w, &enter);
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(&w, &drop);
        } else if (way == "command line") {
            QVERIFY(!w.openDataFile(path));
        } else {
            m_user->fileNames << path;
            action("mnuImportCsv")->trigger();
        }
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY2(m_user->messageText().startsWith("The file could not be opened: it is not a regular file"),
                 qPrintable(m_user->messageText()));
        QCOMPARE(row(1), before);
        if (socket >= 0)
            ::close(socket);
    }

    // A channel list larger than any that makes sense is refused before it is read further.
    // The desktop's usual shortcuts, shown in the menu in every language; Ctrl+Q closes the window.
    void standardShortcuts()
    {
        for (const QByteArray &settings :
             {QByteArray(3, '\0'), QByteArray("\x00\x00\x01", 3), QByteArray("\x00\x00\x02", 3)}) {
            MainWindow &w = start(settings);
            const std::pair<const char *, QKeySequence> shortcuts[] = {
                {"mnuNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
                {"mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
                {"mnuAssave", QKeySequence(Qt::CTRL | Qt::Key_S)},
                {"mnuPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
                {"mnuQuit", QKeySequence(Qt::CTRL | Qt::Key_Q)}};
            for (const auto &[name, keys] : shortcuts)
                QCOMPARE(action(name)->shortcut(), keys);
            QTest::keySequence(&w, QKeySequence(Qt::CTRL | Qt::Key_Q));
            QVERIFY(!w.isVisible());
        }
    }

    // Compare with File: the rows of what differs, the editor's value first, in the language in
    // force and again after a switch; nothing of the programming changes; keys reach Write and
    // Close, Escape closes; a file that is no data file is refused as Open refuses it.
    void compareWithAFile()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        m_user->answerMessageBoxes();
        const QString path = m_dir->filePath("two.DAT");
        QVERIFY(DataFile::write(path, encodeImage(twoChannels())));
        QVERIFY(w.openDataFile(path));
        typeFrequency(1, 1, "438");
        const EditorState before = w.state();

        m_user->fileNames << path;
        action("mnuCompareFile")->trigger();
        CompareWindow &compare = w.compareWindow();
        QVERIFY(compare.isVisible());
        QTreeWidget *list = compare.list();
        QCOMPARE(list->topLevelItemCount(), 1);
        QTreeWidgetItem *item = list->topLevelItem(0);
        QCOMPARE((QStringList {item->text(0), item->text(1), item->text(2)}),
                 (QStringList {"Channel 1 RX frequency", "438.00000", cellText(twoChannels(), 1, 1, {})}));
        QCOMPARE(list->headerItem()->text(2), QString("File (two.DAT)"));
        QCOMPARE(compare.windowTitle(), QString("Compare"));
        // A screen reader hears whose each value is.
        QAccessibleTableInterface *rows = QAccessible::queryAccessibleInterface(list)->tableInterface();
        QVERIFY(rows);
        QCOMPARE(rows->cellAt(0, 1)->text(QAccessible::Name), QString("Editor: 438.00000"));
        QCOMPARE(rows->cellAt(0, 2)->text(QAccessible::Name), "File: " + cellText(twoChannels(), 1, 1, {}));
        QCOMPARE(w.state(), before);
        QVERIFY(w.windowTitle().endsWith("two.DAT"));

        action("mnuChineseF")->trigger();
        QCOMPARE(list->topLevelItem(0)->text(0), QString("信道 1 接收頻率"));
        QCOMPARE(compare.windowTitle(), QString("比較"));
        QCOMPARE(compare.focusWidget(), list);
        QTest::keyClick(list, Qt::Key_Tab);
        QCOMPARE(compare.focusWidget()->objectName(), QString("Command1"));
        QTest::keyClick(compare.focusWidget(), Qt::Key_Tab);
        QCOMPARE(compare.focusWidget()->objectName(), QString("Command2"));
        QTest::keyClick(compare.focusWidget(), Qt::Key_Escape);
        QVERIFY(!compare.isVisible());

        const QString text = m_dir->filePath("text.DAT");
        QVERIFY(writeFileBytes(text, "not a data file"));
        m_user->fileNames << text;
        action("mnuCompareFile")->trigger();
        QCOMPARE(m_user->messages.size(), 1);
        QVERIFY(!compare.isVisible());
    }

    // Saved over the file it lists, the comparison reads that file again: nothing differs then.
    // A save under another name leaves the file's side as it is.
    void compareWithAFileSavedOver()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        const QString path = m_dir->filePath("two.DAT");
        QVERIFY(DataFile::write(path, encodeImage(twoChannels())));
        QVERIFY(w.openDataFile(path));
        typeFrequency(1, 1, "438");
        m_user->fileNames << path;
        action("mnuCompareFile")->trigger();
        CompareWindow &compare = w.compareWindow();
        QCOMPARE(compare.list()->topLevelItemCount(), 1);

        m_user->fileNames << m_dir->filePath("other.DAT");
        action("mnuAssave")->trigger();
        QCOMPARE(compare.list()->topLevelItemCount(), 1);

        m_user->fileNames << path;
        m_user->answers << MessageAnswer::Yes; // overwrite
        action("mnuAssave")->trigger();
        QVERIFY(compare.sameLine()->isVisible());
        QVERIFY(compare.list()->isHidden());
        QCOMPARE(compare.list()->headerItem()->text(2), QString("File (two.DAT)"));
    }

    void importOfAHugeFile()
    {
        start(QByteArray("\x00\x00\x01", 3));
        QByteArray huge = "Location,Frequency\n1,436.125\n";
        huge.append(1024 * 1024, '\n');
        QVERIFY(writeFileBytes(m_dir->filePath("huge.csv"), huge));
        m_user->fileNames << m_dir->filePath("huge.csv");
        action("mnuImportCsv")->trigger();
        QCOMPARE(m_user->messageText(),
                 QString("huge.csv: larger than 1 MiB; a channel list of 16 channels needs a few kB"));
        QCOMPARE(row(1), QStringList(8, QString()));
    }

    // The Open dialog shows data files whatever the case of their extension.
    void openDialogFilter()
    {
        QTemporaryDir dir;
        for (const char *name : {"a.DAT", "b.dat", "c.txt"})
            writeFileBytes(dir.filePath(name), "x");
        std::unique_ptr<QFileDialog> dialog(DataFileDialog::create(nullptr, DataFileDialog::Kind::Open));
        QCOMPARE(dialog->nameFilters(), QStringList {"Lumeo(*.DAT)"});
        dialog->setDirectory(dir.path());
        dialog->show();
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        const QModelIndex root = model->index(dir.path());
        QTRY_COMPARE(model->rowCount(root), 2);
        QStringList shown;
        for (int i = 0; i < model->rowCount(root); ++i)
            shown << model->index(i, 0, root).data().toString();
        shown.sort();
        QCOMPARE(shown, (QStringList {"a.DAT", "b.dat"}));
    }

    // The file list follows the program's language: sizes, dates and the names of file types in
    // its forms, not the system's. Once the folder has been read each column is as wide as what
    // it shows (the toolkit sizes them for samples in English), a file's long name among them,
    // and the dialog has grown to show them all, as far as the screen has room.
    void fileListFollowsTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("texts"); // a file's size, type and date, a folder's type
        QTest::newRow("English") << QByteArray("\x00\x00\x01", 3)
                                 << QStringList {"100 bytes", "unknown", "1/2/24 3:04 PM", "Folder"};
        QTest::newRow("Simplified") << QByteArray("\x00\x00\x00", 3)
                                    << QStringList {"100 字节", "未知", "2024/1/2 15:04", "文件夹"};
        QTest::newRow("Traditional") << QByteArray("\x00\x00\x02", 3)
                                     << QStringList {"100 byte", "不明", "2024/1/2 下午3:04", "資料夾"};
    }
    void fileListFollowsTheLanguage()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, texts);
        start(settings);
        QTemporaryDir dir;
        const QString name = "a programming kept with a name longer than the list's samples.DAT";
        QVERIFY(writeFileBytes(dir.filePath(name), QByteArray(100, '\0')));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2024, 1, 2), QTime(15, 4)), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(QDir(dir.path()).mkdir("backups"));

        std::unique_ptr<QFileDialog> dialog(DataFileDialog::create(m_window.get(), DataFileDialog::Kind::Open));
        QSignalSpy loaded(dialog->findChild<QFileSystemModel *>(), &QFileSystemModel::directoryLoaded);
        dialog->setDirectory(dir.path());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTRY_VERIFY(loaded.contains(QVariantList {dir.path()}));
        QAbstractItemView *view = dialog->findChild<QTreeView *>("treeView");
        QVERIFY(view && view->isVisible()); // the detail view
        auto shown = [view](const QString &entry, int column) {
            const QModelIndex folder = view->rootIndex();
            for (int row = 0; row < view->model()->rowCount(folder); ++row)
                if (view->model()->index(row, 0, folder).data().toString() == entry)
                    return view->model()->index(row, column, folder).data().toString();
            return QString("(%1 not shown)").arg(entry);
        };
        QTRY_COMPARE(shown(name, 1), texts[0]);
        QCOMPARE(shown(name, 2), texts[1]);
        QCOMPARE(shown(name, 3), texts[2]);
        QCOMPARE(shown("backups", 2), texts[3]);
        const QHeaderView *header = static_cast<QTreeView *>(view)->header();
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column)) // as the user may have chosen before
                QVERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column),
                         qPrintable(QString::number(column)));
        const QRect available = dialog->screen()->availableGeometry();
        QVERIFY(header->length() <= view->viewport()->width() || dialog->frameGeometry().width() == available.width());
        QVERIFY(available.contains(dialog->frameGeometry()));
    }

    // ---- CSV files ----

    void csvCommandsFollowSave_data()
    {
        // clang-format off
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("Simplified") << QByteArray("\x00\x00\x00", 3) << QStringList {"导入 CSV(&I)...", "导出 CSV(&X)..."};
        QTest::newRow("English") << QByteArray("\x00\x00\x01", 3) << QStringList {"Import CSV(&I)...", "Export CSV(&X)..."};
        QTest::newRow("Traditional") << QByteArray("\x00\x00\x02", 3) << QStringList {"導入 CSV(&I)...", "導出 CSV(&X)..."};
        // clang-format on
    }
    void csvCommandsFollowSave()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QStringList, texts);
        start(settings);
        QStringList order;
        for (QAction *action : find<QMenu>("mnuFile")->actions())
            order << (action->isSeparator() ? "|"
                          : action->menu()  ? action->menu()->objectName()
                                            : action->objectName());
        // New, Open, Save | Compare with File, Import CSV, Export CSV, Export PDF, Print | Open Backup,
        // Recent Files | Quit
        QCOMPARE(order,
                 (QStringList {"mnuNew", "mnuOpen", "mnuAssave", "|", "mnuCompareFile", "mnuImportCsv", "mnuExportCsv",
                               "mnuExportPdf", "mnuPrint", "|", "mnuOpenBackup", "mnuRecent", "|", "mnuQuit"}));
        QCOMPARE(action("mnuImportCsv")->text(), texts[0]);
        QCOMPARE(action("mnuExportCsv")->text(), texts[1]);
    }

    // An import replaces the channels in one step and keeps the band and the settings; it asks
    // nothing first, says what it skipped, and counts as an unsaved edit.
    void importCsvIsOneEdit()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        const QString file = m_dir->filePath("sixteen.DAT");
        const CellTexts english = CellTexts::forLanguage(Language::English);
        QVERIFY(DataFile::write(file, encodeImage(richChannels(0))));
        QVERIFY(w.openDataFile(file));
        const QString path = m_dir->filePath("list.csv");
        writeFileBytes(path,
                       "Location,Frequency,Tone,rToneFreq,Power\n"
                       "5,438.12345,Tone,100,1.0W\n3,446.00625,,,\n9,520,,,\n");
        m_user->fileNames << path;
        action("mnuImportCsv")->trigger();
        QCOMPARE(int(m_user->fileDialogs.size()), 1);
        QCOMPARE(m_user->messages.size(), 1);
        QCOMPARE(m_user->messageText(),
                 QString("Channels imported from list.csv: 2.\nThese rows were skipped:\n"
                         "line 4: the RX frequency 520 MHz lies outside the band 400-500MHz"));
        QCOMPARE(m_user->messages[0].style.icon, MessageIcon::Exclamation);
        QCOMPARE(row(1), QStringList(8, QString()));
        QCOMPARE(row(3).join('|'), QString("446.00625|Off|446.00625|Off|Hight|Off|Wide|Have"));
        QCOMPARE(row(5).join('|'), QString("438.12000|Off|438.12000|100.0|Low|Off|Wide|Have"));
        QCOMPARE(row(16), QStringList(8, QString()));
        QCOMPARE(combo("Combo1")->currentIndex(), 0);
        QCOMPARE(combo("Combo9")->currentIndex(), 3);
        QCOMPARE(combo("Combo3")->currentIndex(), 11);

        m_user->answers << MessageAnswer::No;
        QVERIFY(w.close());
        QCOMPARE(m_user->messages.size(), 2);
        QCOMPARE(m_user->messageText(), QString("The channel data or settings have changed. Save them?"));
    }

    void importCsvThatCannotBeUsedChangesNothing()
    {
        MainWindow &w = start(QByteArray("\x00\x00\x01", 3));
        QVERIFY(w.openDataFile(richFile()));
        const QStringList before = row(1);
        const QString path = m_dir->filePath("names.csv");
        writeFileBytes(path, "Location,Name\n1,Hill\n");
        m_user->fileNames << path << m_dir->filePath("missing.csv");
        action("mnuImportCsv")->trigger();
        QCOMPARE(m_user->messageText(), QString("The CSV file could not be imported: it has no Frequency column."));
        QCOMPARE(m_user->messages.last().style.icon, MessageIcon::Critical);
        action("mnuImportCsv")->trigger();
        QVERIFY(m_user->messageText().startsWith("The file could not be opened: " + m_dir->filePath("missing.csv")));
        QCOMPARE(row(1), before);
        const qsizetype shown = m_user->messages.size();
        QVERIFY(w.close()); // nothing changed: nothing asked
        QCOMPARE(m_user->messages.size(), shown);
    }

    void exportCsvWritesTheChannels()
    {
        MainWindow &w = start();
        QVERIFY(w.openDataFile(richFile()));
        const QString name = m_dir->filePath("list"); // no extension: ".csv" is added
        m_user->fileNames << name;
        action("mnuExportCsv")->trigger();
        const QByteArray written = readFileBytes(name + ".csv");
        QCOMPARE(written, CsvChannelTable::exportTable(w.state()).text.toUtf8());
        QVERIFY(written.contains(
            "\r\n2,,445.006250,-,5.006250,,88.5,88.5,023,NN,023,Tone->Tone,FM,6.25,,5.0W,,,,,,off\r\n"));
        QVERIFY(m_user->messages.isEmpty());

        m_user->fileNames << name + ".csv"; // then the second dialog is cancelled
        m_user->answers << MessageAnswer::No;
        action("mnuExportCsv")->trigger();
        QCOMPARE(int(m_user->fileDialogs.size()), 3);
        QCOMPARE(m_user->messageText(), QString("该文件已存在，是否覆盖？"));
        m_user->fileNames << m_dir->filePath("missing/folder/list.csv");
        action("mnuExportCsv")->trigger();
        QVERIFY(m_user->messageText().startsWith("无法保存文件，原有文件保持不变："
                                                 + m_dir->filePath("missing/folder/list.csv")));
        QVERIFY(w.close()); // an export changes nothing
    }

    // The CSV dialogs are those of Open and Save: a path typed into the name and Enter choose it.
    void csvDialogsTakeATypedPath_data()
    {
        QTest::addColumn<DataFileDialog::Kind>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("import an existing file") << DataFileDialog::Kind::ImportCsv << "list.CSV";
        QTest::newRow("export to a new file") << DataFileDialog::Kind::ExportCsv << "new.csv";
    }
    void csvDialogsTakeATypedPath()
    {
        QFETCH(DataFileDialog::Kind, kind);
        QFETCH(QString, name);
        QTemporaryDir dir;
        writeFileBytes(dir.filePath("list.CSV"), "Frequency\n446\n");
        std::unique_ptr<QFileDialog> dialog(DataFileDialog::create(nullptr, kind));
        QCOMPARE(dialog->nameFilters(), QStringList {"CSV(*.csv)"});
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        auto *nameEdit = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(nameEdit);
        nameEdit->setFocus();
        QTest::keyClicks(nameEdit, dir.filePath(name));
        QTest::keyClick(nameEdit, Qt::Key_Return);
        QTRY_VERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList {dir.filePath(name)});
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
