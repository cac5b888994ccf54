// What each mode of the window allows, every command by each way a user reaches it (its menu,
// its shortcut, its toolbar button, the control it lives in): an allowed command does what it
// does, a refused one does nothing at all, and the undo history is still usable afterwards.

#include "app/channelgrid.h"
#include "app/channelsheet.h"
#include "app/mainwindow.h"
#include "dialogs/datafiledialog.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"
#include "document/programmingdocument.h"
#include "image/codec.h"
#include "link/portslots.h"
#include "storage/datafile.h"
#include "widgets/messagebox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSlider>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "common/files.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

namespace {

// GridKey: a key of the channel commands, which act while the grid has the focus.
enum class Way { Menu, Shortcut, Toolbar, Control, Drop, Recent, GridKey };

const char *wayName(Way way)
{
    static const char *const names[] = {"menu", "shortcut", "toolbar", "control", "drop", "recent file", "grid key"};
    return names[int(way)];
}

// The six modes, in the order of the expectations below.
const EditingMode Modes[] = {{SessionPhase::Idle, false}, {SessionPhase::Running, false}, {SessionPhase::Held, false},
                             {SessionPhase::Idle, true},  {SessionPhase::Running, true},  {SessionPhase::Held, true}};
const char *const ModeNames[] = {"idle", "running", "held", "locked", "locked, running", "locked, held"};

// A command, one way of giving it, and whether each mode allows it ("Y" or "n" per mode, in
// the order of Modes): the rules a user relies on, written out here rather than read from the
// window's table.
struct Case
{
    Command command;
    Way way;
    const char *action; // the action's object name, for menus, shortcuts and the toolbar; for a
                        // dialog's OK, the command that shows the dialog (none: the keys dialog)
    QKeySequence keys;
    const char *allowed;
};

const Case Cases[] = {
    {Command::EditChannel, Way::Control, nullptr, {}, "YnYnnn"},
    {Command::ChangeBand, Way::Control, nullptr, {}, "YnYnnn"},
    {Command::ChangeSetting, Way::Control, nullptr, {}, "YnYnnn"},
    {Command::NewProgramming, Way::Menu, "mnuNew", {}, "Ynnnnn"},
    {Command::NewProgramming, Way::Toolbar, "mnuNew", {}, "Ynnnnn"},
    {Command::NewProgramming, Way::Shortcut, "mnuNew", QKeySequence(Qt::CTRL | Qt::Key_N), "Ynnnnn"},
    {Command::ImportCsv, Way::Menu, "mnuImportCsv", {}, "Ynnnnn"},
    {Command::ConfirmDialog, Way::Control, nullptr, {}, "YnYnnn"},
    {Command::ConfirmDialog, Way::Control, "mnudtmf", {}, "YnYnnn"},
    {Command::ConfirmDialog, Way::Control, "mnusetin", {}, "YnYnnn"},
    {Command::ConfirmDialog, Way::Control, "mnudebug", {}, "YnYnnn"},
    {Command::ConfirmDialog, Way::Control, "mnutestfre", {}, "YnYnnn"},
    {Command::Undo, Way::Menu, "mnuUndo", {}, "YnYnnn"},
    {Command::Undo, Way::Shortcut, "mnuUndo", QKeySequence(Qt::CTRL | Qt::Key_Z), "YnYnnn"},
    {Command::Redo, Way::Menu, "mnuRedo", {}, "YnYnnn"},
    {Command::Redo, Way::Shortcut, "mnuRedo", QKeySequence(Qt::CTRL | Qt::Key_Y), "YnYnnn"},
    {Command::Redo, Way::Shortcut, "mnuRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "YnYnnn"},
    {Command::Open, Way::Menu, "mnuOpen", {}, "YnnYnn"},
    {Command::Open, Way::Toolbar, "mnuOpen", {}, "YnnYnn"},
    {Command::Open, Way::Shortcut, "mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O), "YnnYnn"},
    {Command::Open, Way::Menu, "mnuOpenBackup", {}, "YnnYnn"},
    {Command::Open, Way::Drop, nullptr, {}, "YnnYnn"},
    {Command::Open, Way::Recent, nullptr, {}, "YnnYnn"},
    {Command::Read, Way::Menu, "mnureadFre", {}, "YnnYnn"},
    {Command::Read, Way::Shortcut, "mnureadFre", QKeySequence(Qt::CTRL | Qt::Key_R), "YnnYnn"},
    {Command::Read, Way::Toolbar, "mnureadFre", {}, "YnnYnn"},
    {Command::Write, Way::Menu, "mnuwriteFre", {}, "YnnYnn"},
    {Command::Write, Way::Shortcut, "mnuwriteFre", QKeySequence(Qt::CTRL | Qt::Key_W), "YnnYnn"},
    {Command::Write, Way::Toolbar, "mnuwriteFre", {}, "YnnYnn"},
    {Command::Save, Way::Menu, "mnuAssave", {}, "YYYYYY"},
    {Command::Save, Way::Toolbar, "mnuAssave", {}, "YnnYnn"}, // the toolbar is held during a session
    {Command::Save, Way::Shortcut, "mnuAssave", QKeySequence(Qt::CTRL | Qt::Key_S), "YYYYYY"},
    {Command::ExportCsv, Way::Menu, "mnuExportCsv", {}, "YYYYYY"},
    {Command::ExportPdf, Way::Menu, "mnuExportPdf", {}, "YYYYYY"},
    {Command::Print, Way::Menu, "mnuPrint", {}, "YYYYYY"},
    {Command::Print, Way::Shortcut, "mnuPrint", QKeySequence(Qt::CTRL | Qt::Key_P), "YYYYYY"},
    {Command::ShowDialog, Way::Menu, "mnudtmf", {}, "YnnYnn"},
    {Command::ShowDialog, Way::Menu, "mnusetin", {}, "YnnYnn"},
    {Command::ShowDialog, Way::Menu, "mnudebug", {}, "YnnYnn"},
    {Command::ShowDialog, Way::Menu, "mnutestfre", {}, "YnnYnn"},
    {Command::CompareRadio, Way::Menu, "mnuCompare", {}, "YnnYnn"},
    {Command::ProgramFleet, Way::Menu, "mnuFleet", {}, "YnnYnn"},
    {Command::CompareFile, Way::Menu, "mnuCompareFile", {}, "YYYYYY"},
    {Command::ChoosePort, Way::Menu, "mnucom", {}, "YnnYnn"},
    {Command::SwitchLanguage, Way::Menu, "mnuChineseJ", {}, "YYYYYY"},
    {Command::SwitchLanguage, Way::Menu, "mnuChineseF", {}, "YYYYYY"},
    {Command::ToggleLock, Way::Menu, "mnulock", {}, "YYYYYY"},
    // The channel commands act on channel 1, the current one. The grid is greyed under the lock
    // and while a session runs, so its keys reach nothing then; Copy Channels in the menu copies.
    {Command::CutChannels, Way::Menu, "mnuCutChannels", {}, "YnYnnn"},
    {Command::CutChannels, Way::GridKey, "mnuCutChannels", QKeySequence(Qt::CTRL | Qt::Key_X), "YnYnnn"},
    {Command::CopyChannels, Way::Menu, "mnuCopyChannels", {}, "YYYYYY"},
    {Command::CopyChannels, Way::GridKey, "mnuCopyChannels", QKeySequence(Qt::CTRL | Qt::Key_C), "YnYnnn"},
    {Command::CopyChannels, Way::Menu, "mnuCopyWithNames", {}, "YYYYYY"},
    {Command::PasteChannels, Way::Menu, "mnuPasteChannels", {}, "YnYnnn"},
    {Command::PasteChannels, Way::GridKey, "mnuPasteChannels", QKeySequence(Qt::CTRL | Qt::Key_V), "YnYnnn"},
    {Command::ClearChannels, Way::Menu, "mnuClearChannels", {}, "YnYnnn"},
    {Command::ClearChannels, Way::GridKey, "mnuClearChannels", QKeySequence(Qt::Key_Delete), "YnYnnn"},
    {Command::InsertChannel, Way::Menu, "mnuInsertChannel", {}, "YnYnnn"},
    {Command::InsertChannel, Way::GridKey, "mnuInsertChannel", QKeySequence(Qt::Key_Insert), "YnYnnn"},
    {Command::RemoveChannels, Way::Menu, "mnuRemoveChannels", {}, "YnYnnn"},
    {Command::RemoveChannels, Way::GridKey, "mnuRemoveChannels", QKeySequence(Qt::CTRL | Qt::Key_Delete), "YnYnnn"},
    {Command::MoveChannels, Way::Menu, "mnuMoveDown", {}, "YnYnnn"},
    {Command::MoveChannels, Way::GridKey, "mnuMoveDown", QKeySequence(Qt::ALT | Qt::Key_Down), "YnYnnn"},
    {Command::SortChannels, Way::Menu, "mnuSortChannels", {}, "YnYnnn"},
};

// What can be seen of a command having run.
struct Trace
{
    QByteArray image;
    int messages = 0;
    int fileDialogs = 0;
    int printers = 0;
    int modalWindows = 0;
    int dialogsShown = 0;
    bool undoable = false;
    bool redoable = false;
    QString title;
    LanguageMode language = Language::Simplified;
    bool locked = false;
    QString clipboard;

    friend bool operator==(const Trace &, const Trace &) = default;
};

} // namespace

class TestCommandModes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    // Every question is answered Cancel (or its only button): what it would change stays. No file
    // is chosen, no printer either.
    std::optional<ScriptedUser> m_user;
    int m_printers = 0;
    int m_modalWindows = 0;
    FeatureDialog *m_confirmed = nullptr; // the dialog whose OK a case gives

    MainWindow &w() { return *m_window; }
    QAction *action(const char *name) { return findPart<QAction>(m_window.get(), name); }

    Trace trace()
    {
        ProgrammingDocument &document = w().document();
        return {document.image().bytes(),
                int(m_user->messages.size()),
                int(m_user->fileDialogs.size()),
                m_printers,
                m_modalWindows,
                int(w().optionsDialog().isVisible()) + int(w().keysDialog().isVisible())
                    + int(w().embeddedTextsDialog().isVisible()) + int(w().powerTuningDialog().isVisible())
                    + int(w().testFrequencyDialog().isVisible()),
                document.canUndo(),
                document.canRedo(),
                w().windowTitle(),
                w().language(),
                document.isLocked(),
                QApplication::clipboard()->text()};
    }

    // A window with a file opened (two channels, the higher frequency first), two edits of which
    // one is undone (so that Undo and Redo both have a step), the keys dialog open with a choice
    // not yet confirmed, and a frequency on the clipboard.
    void prepare()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_window = startWindow(m_dir->path(), QByteArray("\x00\x00\x01", 3), m_user->desktop);
        const QString path = m_dir->filePath("two.DAT");
        EditorState two = twoChannels();
        std::swap(two.channels[0], two.channels[1]);
        QVERIFY(DataFile::write(path, encodeImage(two)));
        QApplication::clipboard()->setText("450");
        QVERIFY(w().openDataFile(path));
        auto *squelch = findPart<QComboBox>(m_window.get(), "Combo9");
        squelch->setCurrentIndex(5);
        squelch->setCurrentIndex(6);
        QVERIFY(w().document().undo());
        action("Key_enactment")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&w().keysDialog()));
        findPart<QComboBox>(&w().keysDialog(), "Combo1")->setCurrentIndex(4);
        w().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    // The dialog a dialog's OK is given in: open, with a change not yet confirmed (the debug
    // dialog's sliders move only in the debug mode).
    FeatureDialog *dialogWithAChange(const char *command)
    {
        if (!command)
            return &w().keysDialog();
        if (QByteArray(command) == "mnudebug")
            w().document().setDebugUnlocked(true);
        action(command)->trigger();
        const auto shown = [] { return qobject_cast<FeatureDialog *>(QApplication::activeWindow()); };
        if (!QTest::qWaitFor(shown))
            return nullptr;
        FeatureDialog *dialog = shown();
        if (auto *grid = qobject_cast<TestFrequencyDialog *>(dialog)) {
            QTest::keyClick(grid->table(), Qt::Key_Return);
            QTest::keyClicks(grid->focusWidget(), "446.00625");
            QTest::keyClick(grid->focusWidget(), Qt::Key_Return);
        } else if (auto *slider = dialog->findChild<QSlider *>()) {
            slider->setValue(slider->value() + 1);
        } else if (auto *text = dialog->findChild<QLineEdit *>(QStringLiteral("Text1"))) {
            text->setText(QStringLiteral("Changed"));
            text->setModified(true);
        } else {
            auto *list = findPart<QComboBox>(dialog, "Combo4");
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        }
        return dialog;
    }

    void enter(EditingMode mode)
    {
        if (mode.locked)
            action("mnulock")->trigger();
        w().document().setSessionPhase(mode.session);
        QCOMPARE(w().document().mode(), mode);
    }

    // Gives the command as a user does; a way that is closed (a greyed menu, button or control)
    // does nothing, as it does for the user.
    void give(const Case &c)
    {
        switch (c.way) {
        case Way::Menu: chooseFromMenu(action(c.action)); break;
        case Way::Shortcut: QTest::keySequence(m_window.get(), c.keys); break;
        case Way::Toolbar: clickToolbarButton(m_window.get(), c.action); break;
        case Way::Drop: {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(m_dir->filePath("two.DAT"))});
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(m_window.get(), &enter);
            if (!enter.isAccepted())
                break;
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, {});
            QApplication::sendEvent(m_window.get(), &drop);
            break;
        }
        case Way::Recent: {
            auto *recent = findPart<QMenu>(m_window.get(), "mnuRecent");
            if (!recent->menuAction()->isEnabled())
                break;
            emit recent->aboutToShow();
            chooseFromMenu(recent->actions().constFirst());
            break;
        }
        case Way::Control: useControl(c.command); break;
        case Way::GridKey: {
            QTableView *grid = w().channelGrid().view();
            grid->setFocus();
            if (grid->hasFocus())
                QTest::keySequence(grid, c.keys);
            break;
        }
        }
    }

    // Clicks the action in its menu, when the menus down to it are enabled (a user cannot open
    // them otherwise).
    void chooseFromMenu(QAction *action)
    {
        QList<QMenu *> path;
        for (QObject *holder = action->parent(); auto *menu = qobject_cast<QMenu *>(holder); holder = menu->parent())
            path.prepend(menu);
        for (QMenu *menu : path)
            if (!menu->menuAction()->isEnabled())
                return;
        QMenu *menu = path.last();
        menu->popup(m_window->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        menu->hide();
    }

    void useControl(Command command)
    {
        switch (command) {
        case Command::EditChannel: {
            ChannelGrid &grid = w().channelGrid();
            QTest::mouseClick(grid.view()->viewport(), Qt::LeftButton, {}, grid.cellRect(3, 1).center());
            if (grid.frequencyEditor()) {
                QTest::keyClicks(grid.frequencyEditor(), "440");
                QTest::keyClick(grid.frequencyEditor(), Qt::Key_Return);
            }
            break;
        }
        case Command::ChangeBand: {
            // A band picked from the open list; a greyed list does not open.
            auto *band = findPart<QComboBox>(m_window.get(), "Combo1");
            if (band->isEnabled())
                pickByKeyboard(band, 3);
            break;
        }
        case Command::ChangeSetting:
            QTest::keyClick(findPart<QComboBox>(m_window.get(), "Combo2"), Qt::Key_Down);
            break;
        case Command::ConfirmDialog:
            m_confirmed->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_confirmed));
            QTest::keyClick(m_confirmed->focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            break;
        default: QFAIL("no control for this command");
        }
    }

private slots:
    void init()
    {
        m_printers = m_modalWindows = 0;
        m_user.emplace();
        m_user->otherwise = [](const MessageBoxRequest &) { return MessageAnswer::Cancel; };
        m_user->desktop.printerChooser = [this](QWidget *, QPrinter &) {
            ++m_printers;
            return false;
        };
    }

    void cleanup()
    {
        m_window.reset();
        m_user.reset();
    }

    void commands_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("mode");
        for (int index = 0; index < int(std::size(Cases)); ++index) {
            const Case &c = Cases[index];
            for (int mode = 0; mode < int(std::size(Modes)); ++mode)
                QTest::addRow("%s by %s%s%s, %s", qPrintable(Commands::name(c.command)), wayName(c.way),
                              c.action ? " " : "", c.action ? c.action : "", ModeNames[mode])
                    << index << mode;
        }
    }
    void commands()
    {
        QFETCH(int, index);
        QFETCH(int, mode);
        const Case &c = Cases[index];
        const bool allowed = c.allowed[mode] == 'Y';
        prepare();
        if (c.command == Command::ConfirmDialog) {
            m_confirmed = dialogWithAChange(c.action);
            QVERIFY(m_confirmed);
        }
        enter(Modes[mode]);
        // The port dialog is modal: it is closed as soon as it shows.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ++m_modalWindows;
                modal->close();
            }
        });
        closer.start(10);

        const Trace before = trace();
        const EditorState state = w().state();
        give(c);
        closer.stop();
        if (allowed) {
            QVERIFY2(trace() != before, "the command did nothing");
        } else {
            QVERIFY2(trace() == before, "a refused command did something");
            QCOMPARE(w().state(), state);
        }

        // Back to an idle, unlocked window: the history is as usable as before.
        w().document().setSessionPhase(SessionPhase::Idle);
        w().document().setLocked(false);
        if (before.undoable && (!allowed || w().document().canUndo())) {
            const EditorState now = w().state();
            action("mnuUndo")->trigger();
            QVERIFY(w().state() != now);
        }
    }

    // The facts of the table a user relies on, read from it: the lock refuses every edit and
    // nothing that only reads the programming; a running session refuses whatever would replace
    // the programming.
    void table()
    {
        const EditingMode locked {SessionPhase::Idle, true};
        for (Command edit : {Command::EditChannel, Command::ChangeBand, Command::ChangeSetting, Command::NewProgramming,
                             Command::ImportCsv, Command::ConfirmDialog, Command::Undo, Command::Redo})
            for (SessionPhase phase : {SessionPhase::Idle, SessionPhase::Running, SessionPhase::Held})
                QVERIFY2(!Commands::allowed(edit, {phase, true}), qPrintable(Commands::name(edit)));
        for (Command reads : {Command::Save, Command::ExportCsv, Command::ExportPdf, Command::Print, Command::Write,
                              Command::SwitchLanguage, Command::Open, Command::Read})
            QVERIFY2(Commands::allowed(reads, locked), qPrintable(Commands::name(reads)));
        for (Command replaces : {Command::Open, Command::Read, Command::NewProgramming, Command::ImportCsv})
            QVERIFY2(!Commands::allowed(replaces, {SessionPhase::Running, false}),
                     qPrintable(Commands::name(replaces)));
        // What a running session depends on holds still: the band, the debug mode (which decides
        // what a write sends); quitting first asks to abort it, which only then is possible.
        for (Command held :
             {Command::ChangeBand, Command::UnlockDebug, Command::RelockDebug, Command::Quit, Command::Toolbar})
            for (bool lock : {false, true})
                QVERIFY2(!Commands::allowed(held, {SessionPhase::Running, lock}), qPrintable(Commands::name(held)));
        for (const EditingMode &mode : Modes)
            QCOMPARE(Commands::allowed(Command::AbortSession, mode), mode.session == SessionPhase::Running);
    }

    // Closing the window: at once, but while a session runs only after agreeing to abort it
    // (answered No here: the window stays).
    void quitting_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode = 0; mode < int(std::size(Modes)); ++mode)
            QTest::newRow(ModeNames[mode]) << mode;
    }
    void quitting()
    {
        QFETCH(int, mode);
        prepare();
        enter(Modes[mode]);
        const qsizetype before = m_user->messages.size();
        m_user->otherwise = [](const MessageBoxRequest &) { return MessageAnswer::No; }; // neither abort nor save
        const bool running = Modes[mode].session == SessionPhase::Running;
        QCOMPARE(m_window->close(), !running);
        QCOMPARE(m_user->messages.size(), before + 1); // else about the unsaved changes
        QCOMPARE(m_user->messageText().startsWith("A session with the radio is running"), running);
    }

    // The debug mode's gestures hold still while a session runs: the captions do not unlock it.
    void debugGestureWaitsForTheSession()
    {
        prepare();
        double now = 100;
        m_user->desktop.clock = [&now] { return now; };
        action("mnudtmf")->trigger();
        OptionsDialog &options = w().optionsDialog();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        for (SessionPhase phase : {SessionPhase::Running, SessionPhase::Idle}) {
            w().document().setSessionPhase(phase);
            for (int caption = 1; caption <= 3; ++caption, now += 1)
                QTest::mouseClick(options.unlockCaption(caption), Qt::LeftButton);
            QCOMPARE(w().document().isDebugUnlocked(), phase == SessionPhase::Idle);
        }
    }
};

QTEST_MAIN(TestCommandModes)
#include "tst_commandmodes.moc"
