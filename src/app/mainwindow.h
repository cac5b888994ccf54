#pragma once

#include "app/channelsheet.h"
#include "app/windowprompts.h"
#include "document/commands.h"
#include "rules/bands.h"
#include "storage/settingsfile.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

class AboutDialog;
class BandCommands;
class BandSelector;
class ChannelCommands;
class ChannelGrid;
class CompareCommands;
class CompareWindow;
class DebugGesture;
class EmbeddedTextsDialog;
class FeatureDialog;
class FileCommands;
class FleetCommands;
class FleetJobWindow;
class FunctionSettingsPanel;
class HelpWindow;
class KeysDialog;
class LinkLabel;
class OptionsDialog;
class PowerTuningDialog;
class ProgrammingDocument;
class RadioCommands;
class SessionDriver;
class SheetCommands;
class TestFrequencyDialog;
class QAction;
class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QToolBar;
struct EditorState;

// The main window: it builds the menus, the toolbar, the channel grid, the band and
// function-setting frames, and the feature dialogs when first needed, and wires them to the
// programming being edited (ProgrammingDocument) and to the commands (FileCommands,
// SheetCommands, RadioCommands, DebugGesture). Every command runs through one gate: an open
// edit in the grid is ended, then the command runs if the programming's mode allows it, and
// whatever the mode refuses is greyed.
// Whatever it asks of a person or of the machine it asks of the desktop it is given (Desktop), and
// so do the commands, dialogs and sessions it makes.
// Its widgets carry the object names that key the caption table ("Combo9", "mnureadFre"), by
// which tests find them.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The desktop outlives the window.
    explicit MainWindow(const SettingsFile &settingsFile, const Desktop &desktop = Desktop::real(),
                        QWidget *parent = nullptr);
    ~MainWindow() override;

    // Opens a data file as the Open command does, without asking for its name.
    bool openDataFile(const QString &path);

    ProgrammingDocument &document() { return *m_document; }
    const EditorState &state() const;
    SessionDriver &session();
    ChannelGrid &channelGrid() { return *m_channelGrid; }
    int portSlot() const;
    // The device of the port found last, remembered across runs; empty when none has been found.
    QString portDevice() const;
    LanguageMode language() const { return m_prompts.language(); }
    // The limits of the band in force: the programming's.
    Bands::Limits bandLimits() const;

    // The dialogs (the feature dialogs are top-level windows of their own), each created the first
    // time it is needed and kept until the window closes.
    OptionsDialog &optionsDialog();
    KeysDialog &keysDialog();
    EmbeddedTextsDialog &embeddedTextsDialog();
    PowerTuningDialog &powerTuningDialog();
    TestFrequencyDialog &testFrequencyDialog();
    AboutDialog &aboutDialog();
    HelpWindow &helpWindow();
    CompareWindow &compareWindow();
    // The window of the last job programming several radios; null before the first and once
    // closed.
    FleetJobWindow *fleetJobWindow() const;

    // The channel sheet that Print and Export PDF make of what the window shows.
    ChannelSheet channelSheet() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The window's actions, one row each: what it is, where it stands, what it runs
    // (mainwindowactions.cpp).
    struct ActionRow;
    QList<ActionRow> actionTable();
    // The menus, the toolbar and every action's binding, made from the table.
    void buildActions();
    void buildFrames();
    void buildCommands();
    // The grid's context menu and keys: the Edit menu's channel commands.
    void buildChannelMenu();
    // A command's action: it ends an open grid edit, then runs when the mode allows command.
    void bind(QAction *action, Command command, std::function<void()> run);
    void restoreSettings();
    void retranslate();
    void present(QDialog &dialog);
    void switchLanguage(LanguageMode mode);
    // Undo or redo, said to a screen reader with what it changed.
    void stepHistory(bool redo);
    // The editing lock set as the menu shows it, and said; once unlocked, the keys go to the grid.
    void setEditingLocked(bool locked);
    void showTitle();
    void showProgramming();
    void updateEnabled();
    // The move commands are greyed where they would change nothing (channel 1 up, 16 down).
    void updateMoveCommands();
    void afterFirstFrame();
    // Once a run: Traditional Chinese chosen while OpenCC's table cannot be read.
    void tellIfTraditionalUnavailable();
    // The feature dialogs created so far.
    QList<FeatureDialog *> featureDialogs() const;
    template <class Dialog>
    Dialog &featureDialog(std::unique_ptr<Dialog> &dialog);

    ProgrammingDocument *m_document;
    WindowPrompts m_prompts;
    SettingsFile m_settingsFile;

    QList<QMenu *> m_menus; // every menu, the submenus too; their object names key their titles
    QMenu *m_fileMenu, *m_editMenu, *m_programmingMenu, *m_recentMenu;
    QAction *m_undoAction, *m_redoAction, *m_writeAction, *m_lockAction, *m_helpTopicsAction;
    QList<QAction *> m_channelActions;    // the channel commands, in the Edit menu's order
    QMenu *m_channelMenu;                 // the grid's context menu: the Edit menu's channel commands
    QPointer<QWidget> m_focusBeforeMenus; // where the keys were before the menu bar took them
    QMetaObject::Connection m_focusWatch;
    QToolBar *m_toolbar;     // new, open, save | read, write, and the relock button of debug mode
    QAction *m_relockAction; // hidden unless debug mode is unlocked
    QList<std::pair<QAction *, const char *>> m_toolTips; // the toolbar's buttons and their tooltips' keys
    QList<std::pair<QAction *, Command>> m_commands;      // every action bound to a command
    QList<std::pair<QAction *, int>> m_moveActions;       // Move Up and Move Down, by their step
    QAction *m_fillDownAction = nullptr;                  // greyed without a channel to fill from and another to fill

    ChannelGrid *m_channelGrid;
    QGroupBox *m_bandBox;
    QLabel *m_bandLabel;
    BandSelector *m_bandSelector;
    FunctionSettingsPanel *m_settingsPanel;
    QLabel *m_statusLabel;  // status of a programming session
    LinkLabel *m_linkLabel; // link to the maker's page
    QProgressBar *m_progressBar;

    FileCommands *m_files = nullptr;
    BandCommands *m_band = nullptr;
    SheetCommands *m_sheets = nullptr;
    RadioCommands *m_radio = nullptr;
    DebugGesture *m_debug = nullptr;
    CompareCommands *m_compare = nullptr;
    ChannelCommands *m_channels = nullptr;
    FleetCommands *m_fleet = nullptr;

    std::unique_ptr<OptionsDialog> m_optionsDialog;
    std::unique_ptr<KeysDialog> m_keysDialog;
    std::unique_ptr<EmbeddedTextsDialog> m_embeddedTextsDialog;
    std::unique_ptr<PowerTuningDialog> m_powerTuningDialog;
    std::unique_ptr<TestFrequencyDialog> m_testFrequencyDialog;
    AboutDialog *m_aboutDialog = nullptr; // owned by the window
    HelpWindow *m_helpWindow = nullptr;   // owned by the window
    bool m_toldTraditionalUnavailable = false;
};
