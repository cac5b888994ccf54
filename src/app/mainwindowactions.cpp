// The main window's actions: one table says what each is, where it stands and what it runs; the
// menus, the toolbar, the grid's context menu and the bindings to the programming's commands are
// made from it.

#include "app/channelcommands.h"
#include "app/channelgrid.h"
#include "app/comparecommands.h"
#include "app/debuggesture.h"
#include "app/filecommands.h"
#include "app/fleetcommands.h"
#include "app/mainwindow.h"
#include "app/radiocommands.h"
#include "app/sheetcommands.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"
#include "document/programmingdocument.h"
#include "help/helpwindow.h"
#include "widgets/styleicons.h"

#include <QHash>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <optional>

namespace {

// Where an action stands besides its menu, and how it runs.
enum Place : unsigned {
    Separated = 1 << 0,        // a separator before it, in its menu and the context menu (not first there)
    OnToolbar = 1 << 1,        // a button of the toolbar, with the row's icon and tooltip
    ToolbarSeparated = 1 << 2, // a separator before its button
    OnChannels = 1 << 3,       // a channel command: in the grid's context menu, its keys on the grid alone
    Checkable = 1 << 4,        // checked as created; start-up sets it from the settings file
    Submenu = 1 << 5,          // no action but a submenu, filled by the rows naming it or by its owner
    AsItIs = 1 << 6,           // greyed where its command is refused, but run as it is: it decides itself
};

} // namespace

struct MainWindow::ActionRow
{
    const char *name;               // the object name, which keys its caption
    const char *menu;               // the object name of its menu; none: on the toolbar alone
    std::optional<Command> command; // its row of the mode table; none: never refused
    QList<QKeySequence> keys;
    std::function<void()> run;
    unsigned places = 0;
    QStyle::StandardPixmap icon = QStyle::SP_CustomBase; // on the toolbar
    const char *toolTip = nullptr;                       // on the toolbar: the caption table's key
};

QList<MainWindow::ActionRow> MainWindow::actionTable()
{
    using enum Command;
    const auto ctrl = [](Qt::Key key) { return QKeySequence(Qt::CTRL | key); };
    const auto none = std::nullopt;
    // The help topics' caption names F1 already: the key is bound beside it (buildCommands), not
    // as its shortcut, which the menu would show a second time.
    // clang-format off
    return {
        {"mnuNew",            "mnuFile",     NewProgramming, {ctrl(Qt::Key_N)}, [this] { m_files->newProgramming(); },
         OnToolbar, QStyle::SP_FileIcon, "Toolbar1.new"},
        {"mnuOpen",           "mnuFile",     Open,           {ctrl(Qt::Key_O)},
         [this] { m_files->openFile(DataFileDialog::Kind::Open); }, OnToolbar, QStyle::SP_DialogOpenButton, "Toolbar1.open"},
        {"mnuAssave",         "mnuFile",     Save,           {ctrl(Qt::Key_S)}, [this] { m_files->saveFile(); },
         OnToolbar, QStyle::SP_DialogSaveButton, "Toolbar1.save"},
        {"mnuCompareFile",    "mnuFile",     CompareFile,    {}, [this] { m_compare->compareWithFile(); }, Separated},
        {"mnuImportCsv",      "mnuFile",     ImportCsv,      {}, [this] { m_sheets->importCsv(); }},
        {"mnuExportCsv",      "mnuFile",     ExportCsv,      {}, [this] { m_sheets->exportCsv(); }},
        {"mnuExportPdf",      "mnuFile",     ExportPdf,      {}, [this] { m_sheets->exportPdf(); }},
        {"mnuPrint",          "mnuFile",     Print,          {ctrl(Qt::Key_P)}, [this] { m_sheets->print(); }},
        {"mnuOpenBackup",     "mnuFile",     Open,           {},
         [this] { m_files->openFile(DataFileDialog::Kind::OpenBackup); }, Separated},
        {"mnuRecent",         "mnuFile",     none,           {}, {}, Submenu},
        {"mnuQuit",           "mnuFile",     none,           {ctrl(Qt::Key_Q)}, [this] { close(); }, Separated},

        {"mnuUndo",           "mnuEdit",     Undo,           {ctrl(Qt::Key_Z)}, [this] { stepHistory(false); }},
        {"mnuRedo",           "mnuEdit",     Redo,           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), ctrl(Qt::Key_Y)},
         [this] { stepHistory(true); }},
        {"mnuCutChannels",    "mnuEdit",     CutChannels,    {QKeySequence::Cut}, [this] { m_channels->cut(); },
         Separated | OnChannels},
        {"mnuCopyChannels",   "mnuEdit",     CopyChannels,   {QKeySequence::Copy}, [this] { m_channels->copy(); }, OnChannels},
        {"mnuCopyWithNames",  "mnuEdit",     CopyChannels,   {}, [this] { m_channels->copy(true); }, OnChannels},
        {"mnuPasteChannels",  "mnuEdit",     PasteChannels,  {QKeySequence::Paste}, [this] { m_channels->paste(); }, OnChannels},
        {"mnuClearChannels",  "mnuEdit",     ClearChannels,  {QKeySequence(Qt::Key_Delete)}, [this] { m_channels->clear(); },
         OnChannels},
        {"mnuInsertChannel",  "mnuEdit",     InsertChannel,  {QKeySequence(Qt::Key_Insert)},
         [this] { m_channels->insertEmpty(); }, Separated | OnChannels},
        {"mnuRemoveChannels", "mnuEdit",     RemoveChannels, {ctrl(Qt::Key_Delete)}, [this] { m_channels->removeAndMoveUp(); },
         OnChannels},
        {"mnuMoveUp",         "mnuEdit",     MoveChannels,   {QKeySequence(Qt::ALT | Qt::Key_Up)},
         [this] { m_channels->move(-1); }, OnChannels},
        {"mnuMoveDown",       "mnuEdit",     MoveChannels,   {QKeySequence(Qt::ALT | Qt::Key_Down)},
         [this] { m_channels->move(1); }, OnChannels},
        {"mnuSortChannels",   "mnuEdit",     SortChannels,   {}, [this] { m_channels->sortByColumn(false); },
         Separated | OnChannels},
        {"mnuSortDescending", "mnuEdit",     SortChannels,   {}, [this] { m_channels->sortByColumn(true); }, OnChannels},
        {"mnuCloseGaps",      "mnuEdit",     CloseGaps,      {}, [this] { m_channels->closeGaps(); }, OnChannels},
        {"mnuFillDown",       "mnuEdit",     FillDown,       {ctrl(Qt::Key_D)}, [this] { m_channels->fillDown(); }, OnChannels},
        {"mnuTxOffset",       "mnuEdit",     SetTxOffset,    {}, [this] { m_channels->setTxOffset(); }, OnChannels},
        {"mnuSelectAll",      "mnuEdit",     CopyChannels,   {QKeySequence::SelectAll}, [this] { m_channels->selectAll(); },
         Separated | OnChannels},

        {"mnureadFre",        "mnupro",      Read,           {ctrl(Qt::Key_R)}, [this] { m_radio->read(); },
         OnToolbar | ToolbarSeparated, QStyle::SP_ArrowDown, "Toolbar1.read"},
        {"mnuwriteFre",       "mnupro",      Write,          {ctrl(Qt::Key_W)}, [this] { m_radio->write(); },
         OnToolbar, QStyle::SP_ArrowUp, "Toolbar1.write"},
        {"mnuCompare",        "mnupro",      CompareRadio,   {}, [this] { m_compare->compareWithRadio(); }},
        {"mnuFleet",          "mnupro",      ProgramFleet,   {}, [this] { m_fleet->programSeveralRadios(); }},
        {"mnudtmf",           "mnupro",      ShowDialog,     {}, [this] { optionsDialog().present(); }, Separated},
        {"Key_enactment",     "mnupro",      ShowDialog,     {}, [this] { keysDialog().present(); }},
        {"mnusetin",          "mnupro",      ShowDialog,     {}, [this] { embeddedTextsDialog().present(); }},
        {"mnudebug",          "mnupro",      ShowDialog,     {}, [this] { powerTuningDialog().present(); }},
        {"mnutestfre",        "mnupro",      ShowDialog,     {}, [this] { testFrequencyDialog().present(); }},

        {"mnulock",           "mnuset",      ToggleLock,     {}, [this] { setEditingLocked(m_lockAction->isChecked()); },
         Checkable},
        {"mnucom",            "mnuset",      ChoosePort,     {}, [this] { m_radio->choosePort(); }},
        {"mnuLanguage",       "mnuset",      none,           {}, {}, Submenu},
        // The active language does nothing, not even end an open edit.
        {"mnuChineseJ",       "mnuLanguage", SwitchLanguage, {}, [this] { switchLanguage(Language::Simplified); }, AsItIs},
        {"mnuChineseF",       "mnuLanguage", SwitchLanguage, {}, [this] { switchLanguage(Language::Traditional); }, AsItIs},
        {"mnuEnglish",        "mnuLanguage", SwitchLanguage, {}, [this] { switchLanguage(Language::English); }, AsItIs},

        {"mnumainhelp",       "mnuhelp",     none,           {}, [this] { present(helpWindow()); }},
        {"mnuabout",          "mnuhelp",     none,           {}, [this] { present(aboutDialog()); }},

        // Shown only while debug mode is unlocked.
        {"Korvu",             nullptr,       none,           {}, [this] { m_debug->relockClicked(); },
         OnToolbar, QStyle::SP_BrowserReload},
    };
    // clang-format on
}

// The menus in the order of their rows, then the toolbar, which shows the menus' own actions
// with icons the menus leave out; their tooltips come from the toolbar's rows of the caption
// table.
void MainWindow::buildActions()
{
    const QList<ActionRow> table = actionTable();
    QHash<QByteArray, QMenu *> menus;
    QHash<QByteArray, QAction *> actions;
    for (const ActionRow &row : table) {
        if (!row.menu)
            continue;
        QMenu *&menu = menus[row.menu];
        if (!menu) {
            menu = menuBar()->addMenu(QString());
            menu->setObjectName(QLatin1StringView(row.menu));
            m_menus << menu;
        }
        if (row.places & Separated)
            menu->addSeparator();
        if (row.places & Submenu) {
            QMenu *submenu = menus[row.name] = menu->addMenu(QString());
            submenu->setObjectName(QLatin1StringView(row.name));
            m_menus << submenu;
            continue;
        }
        QAction *action = actions[row.name] = menu->addAction(QString());
        action->setObjectName(QLatin1StringView(row.name));
        action->setShortcuts(row.keys);
        action->setCheckable(row.places & Checkable);
        action->setChecked(row.places & Checkable);
        if (row.places & OnChannels) {
            action->setShortcutContext(Qt::WidgetShortcut); // see buildChannelMenu
            m_channelActions << action;
        }
    }

    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    QList<QStyle::StandardPixmap> pixmaps;
    for (const ActionRow &row : table)
        if (row.places & OnToolbar)
            pixmaps << row.icon;
    const QList<QIcon> icons = styleIcons(*style(), pixmaps);
    qsizetype icon = 0;
    for (const ActionRow &row : table) {
        if (!(row.places & OnToolbar))
            continue;
        if (row.places & ToolbarSeparated)
            m_toolbar->addSeparator();
        QAction *&action = actions[row.name];
        if (action) {
            action->setIconVisibleInMenu(false);
            m_toolbar->addAction(action);
        } else {
            action = m_toolbar->addAction(QString());
            action->setObjectName(QLatin1StringView(row.name));
        }
        action->setIcon(icons.at(icon++));
        if (row.toolTip)
            m_toolTips.append({action, row.toolTip});
    }

    for (const ActionRow &row : table) {
        QAction *action = actions.value(row.name);
        if (!action)
            continue;
        if (row.command && !(row.places & AsItIs)) {
            bind(action, *row.command, row.run);
            continue;
        }
        if (row.command)
            m_commands.push_back({action, *row.command});
        connect(action, &QAction::triggered, this, row.run);
    }

    m_fileMenu = menus.value("mnuFile");
    m_editMenu = menus.value("mnuEdit");
    m_programmingMenu = menus.value("mnupro");
    m_recentMenu = menus.value("mnuRecent");
    m_undoAction = actions.value("mnuUndo");
    m_redoAction = actions.value("mnuRedo");
    m_writeAction = actions.value("mnuwriteFre");
    m_lockAction = actions.value("mnulock");
    m_helpTopicsAction = actions.value("mnumainhelp");
    m_relockAction = actions.value("Korvu");
    m_moveActions = {{actions.value("mnuMoveUp"), -1}, {actions.value("mnuMoveDown"), 1}};
    m_fillDownAction = actions.value("mnuFillDown");
    m_relockAction->setVisible(false);
    // The keyboard reaches it too (Tab, then Space), the only button of the toolbar without a
    // menu entry.
    m_toolbar->widgetForAction(m_relockAction)->setFocusPolicy(Qt::TabFocus);
}

void MainWindow::bind(QAction *action, Command command, std::function<void()> run)
{
    m_commands.push_back({action, command});
    connect(action, &QAction::triggered, this, [this, command, run = std::move(run)] {
        m_channelGrid->commitEdit(); // what was typed counts before anything else happens
        if (m_document->allows(command))
            run();
    });
}

// The channel commands' keys act while the grid itself has the focus, no editor being open, so
// that Delete, the clipboard's keys and Alt+Up and Alt+Down keep their meaning in editors and in
// the lists beside the grid. The context menu holds them as the Edit menu does, separated alike.
void MainWindow::buildChannelMenu()
{
    m_channelMenu = new QMenu(this);
    const QList<QAction *> edit = m_editMenu->actions();
    for (QAction *action : std::as_const(m_channelActions)) {
        m_channelGrid->view()->addAction(action);
        const qsizetype at = edit.indexOf(action);
        if (!m_channelMenu->isEmpty() && at > 0 && edit.at(at - 1)->isSeparator())
            m_channelMenu->addSeparator();
        m_channelMenu->addAction(action);
    }
    QItemSelectionModel *selection = m_channelGrid->view()->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this, &MainWindow::updateMoveCommands);
    connect(selection, &QItemSelectionModel::currentChanged, this, &MainWindow::updateMoveCommands);
    connect(m_channelGrid, &ChannelGrid::contextMenuRequested, this, [this](const QPoint &at) {
        m_channelGrid->commitEdit();
        m_channelMenu->popup(at);
    });
}
