#include "app/mainwindow.h"

#include "app/bandcommands.h"
#include "app/bandselector.h"
#include "app/channelcommands.h"
#include "app/channelgrid.h"
#include "app/comparecommands.h"
#include "app/debuggesture.h"
#include "app/filecommands.h"
#include "app/fleetcommands.h"
#include "app/functionsettingspanel.h"
#include "app/radiocommands.h"
#include "app/sheetcommands.h"
#include "app/statusbarnotice.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/pictures.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"
#include "document/programmingdocument.h"
#include "help/controlhelp.h"
#include "help/helpwindow.h"
#include "help/settinghelp.h"
#include "i18n/captions.h"
#include "i18n/celltexts.h"
#include "i18n/controlnames.h"
#include "i18n/differencetexts.h"
#include "i18n/toolkittexts.h"
#include "i18n/totraditional.h"
#include "link/sessiondriver.h"
#include "rules/channellist.h"
#include "widgets/accessibility.h"
#include "widgets/legibility.h"
#include "widgets/weblink.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

MainWindow::MainWindow(const SettingsFile &settingsFile, const Desktop &desktop, QWidget *parent)
    : QMainWindow(parent)
    , m_document(new ProgrammingDocument(this))
    , m_prompts(this, desktop, [this] { m_channelGrid->takeFocus(); })
    , m_settingsFile(settingsFile)
{
    setAcceptDrops(true);
    Accessibility::install();
    new Notice(this, desktop);
    buildActions();
    buildFrames();
    buildCommands();
    // F1 on a failure's message box: the help's entry for it, above the window.
    m_prompts.setHelp([this](const Message &failure) {
        helpWindow().showFailure(failure);
        present(helpWindow());
    });
    connect(m_document, &ProgrammingDocument::programmingChanged, this, &MainWindow::showProgramming);
    connect(m_document, &ProgrammingDocument::filePathChanged, this, &MainWindow::showTitle);
    connect(m_document, &ProgrammingDocument::modeChanged, this, &MainWindow::updateEnabled);
    connect(m_document, &ProgrammingDocument::historyChanged, this, &MainWindow::updateEnabled);
    connect(m_document, &ProgrammingDocument::debugModeChanged, m_relockAction, &QAction::setVisible);
    restoreSettings();
}

// The programming goes with the window; what it says on the way no longer reaches the window.
MainWindow::~MainWindow()
{
    m_document->disconnect(this);
    disconnect(m_focusWatch); // the application outlives the window
}

const EditorState &MainWindow::state() const
{
    return m_document->state();
}

SessionDriver &MainWindow::session()
{
    return m_radio->session();
}

int MainWindow::portSlot() const
{
    return m_radio->portSlot();
}

QString MainWindow::portDevice() const
{
    return m_radio->portDevice();
}

bool MainWindow::openDataFile(const QString &path)
{
    return m_files->openDataFile(path);
}

CompareWindow &MainWindow::compareWindow()
{
    return m_compare->compareWindow();
}

FleetJobWindow *MainWindow::fleetJobWindow() const
{
    return m_fleet->jobWindow();
}

ChannelSheet MainWindow::channelSheet() const
{
    return m_sheets->sheet();
}

void MainWindow::buildFrames()
{
    m_channelGrid = new ChannelGrid(*m_document);
    connect(m_channelGrid, &ChannelGrid::frequencyOutOfBand, this,
            [this] { m_prompts.tellFailure(Messages::BeyondRange, m_prompts.text(Messages::BeyondRange), {}); });

    m_bandBox = new QGroupBox;
    m_bandBox->setObjectName(QStringLiteral("Frame1"));
    m_bandLabel = new QLabel;
    m_bandLabel->setObjectName(QStringLiteral("Label3"));
    m_bandSelector = new BandSelector;
    m_bandSelector->setObjectName(QStringLiteral("Combo1"));
    m_bandSelector->addItems(Bands::items());
    m_bandLabel->setBuddy(m_bandSelector);
    auto *bandLayout = new QHBoxLayout(m_bandBox);
    bandLayout->addWidget(m_bandLabel);
    bandLayout->addWidget(m_bandSelector, 1);
    m_settingsPanel = new FunctionSettingsPanel(*m_document);

    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("Label"));
    // The status blinks during a session; the progress bar beside it keeps its place meanwhile.
    QSizePolicy keepsPlace = m_statusLabel->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_statusLabel->setSizePolicy(keepsPlace);
    m_statusLabel->hide();
    m_linkLabel = new LinkLabel(m_prompts.desktop());
    m_linkLabel->setObjectName(QStringLiteral("Label2"));
    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar->hide();

    makeLegibleWhenDisabled(m_bandBox);
    auto *side = new QVBoxLayout;
    side->addWidget(m_bandBox);
    side->addWidget(m_settingsPanel, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(m_channelGrid, 0, Qt::AlignTop);
    top->addLayout(side);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_statusLabel, 1);
    bottom->addWidget(m_progressBar, 1);
    bottom->addWidget(m_linkLabel);
    auto *central = new QWidget;
    central->setObjectName(QStringLiteral("Form1.central")); // holds the focus while the lock greys its controls
    auto *layout = new QVBoxLayout(central);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);
}

// What carries out the actions' commands (see actionTable), and the keys no action has.
void MainWindow::buildCommands()
{
    m_files =
        new FileCommands(*m_document, m_prompts, this,
                         QFileInfo(m_settingsFile.writePath()).absolutePath() + QStringLiteral("/recent-files.ini"));
    m_sheets = new SheetCommands(*m_document, m_prompts, this);
    m_band = new BandCommands(*m_document, m_prompts, m_bandSelector, this);
    m_radio = new RadioCommands(*m_document, m_prompts, *m_files, this, {m_statusLabel, m_progressBar});
    m_debug = new DebugGesture(*m_document, m_prompts.desktop(), this);
    m_compare = new CompareCommands(*m_document, m_prompts.desktop(), *m_files, *m_radio, this);
    m_fleet = new FleetCommands(*m_document, m_prompts, this);
    connect(m_compare, &CompareCommands::writeRequested, m_writeAction, &QAction::trigger);
    connect(m_radio, &RadioCommands::sessionEnded, m_channelGrid, &ChannelGrid::takeFocus);
    connect(m_recentMenu, &QMenu::aboutToShow, this, [this] { m_files->showRecentFiles(m_recentMenu); });
    // The keyboard's ways into the frames beside the grid (their captions stay as they are), and
    // F10 into the menu bar; a disabled frame is not entered.
    const std::tuple<QKeySequence, QWidget *, std::function<QWidget *()>> ways[] = {
        {QKeySequence(Qt::ALT | Qt::Key_B), m_bandBox, [this] { return m_bandSelector; }},
        {QKeySequence(Qt::ALT | Qt::Key_G), m_settingsPanel, [this] { return m_settingsPanel->firstList(); }}};
    for (const auto &[keys, area, target] : ways)
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this, area, target] {
            if (!area->isEnabled())
                return;
            m_channelGrid->commitEdit();
            target()->setFocus(Qt::ShortcutFocusReason);
        });
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(m_fileMenu->menuAction()); });
    // A command chosen from a menu opened by keyboard after an Escape leaves the menu bar with the
    // focus (Qt 6.4 keeps it in its keyboard mode, having forgotten where the focus was), where
    // every key is lost. The window remembers where the focus was and gives it back.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == menuBar() && old && old != menuBar() && old->window() == this)
            m_focusBeforeMenus = old;
    });
    connect(menuBar(), &QMenuBar::triggered, this, [this] {
        QTimer::singleShot(0, this, [this] {
            QWidget *focus = QApplication::focusWidget();
            if ((focus && focus != menuBar()) || QApplication::activePopupWidget() || !isActiveWindow())
                return;
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); // ends the keyboard mode
            QApplication::sendEvent(menuBar(), &escape);
            if (m_focusBeforeMenus && m_focusBeforeMenus->isVisible() && m_focusBeforeMenus->isEnabled())
                m_focusBeforeMenus->setFocus(Qt::MenuBarFocusReason);
            else
                m_channelGrid->takeFocus();
        });
    });

    m_channels = new ChannelCommands(*m_document, m_prompts, *m_channelGrid, this);
    buildChannelMenu();
    // The help topics' key, beside their entry (see actionTable).
    connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, m_helpTopicsAction,
            &QAction::trigger);
}

void MainWindow::present(QDialog &dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

// The feature dialogs are windows of their own, without owner, so that they stand beside the
// main window; each is created the first time it is needed, in the language in force, and every
// language switch reaches it from then on. The About box belongs to the main window and stays
// above it.
template <class Dialog>
Dialog &MainWindow::featureDialog(std::unique_ptr<Dialog> &dialog)
{
    if (!dialog) {
        dialog = std::make_unique<Dialog>(*m_document, m_prompts.desktop());
        dialog->retranslate(m_prompts.language());
        connect(dialog.get(), &FeatureDialog::stored, this,
                [this] { Notice::of(this).say(m_prompts.text(Messages::SettingsStored)); });
    }
    return *dialog;
}

OptionsDialog &MainWindow::optionsDialog()
{
    const bool created = !m_optionsDialog;
    OptionsDialog &dialog = featureDialog(m_optionsDialog);
    if (created)
        connect(&dialog, &OptionsDialog::unlockCaptionClicked, m_debug, &DebugGesture::captionClicked);
    return dialog;
}

KeysDialog &MainWindow::keysDialog()
{
    return featureDialog(m_keysDialog);
}

EmbeddedTextsDialog &MainWindow::embeddedTextsDialog()
{
    return featureDialog(m_embeddedTextsDialog);
}

PowerTuningDialog &MainWindow::powerTuningDialog()
{
    return featureDialog(m_powerTuningDialog);
}

TestFrequencyDialog &MainWindow::testFrequencyDialog()
{
    return featureDialog(m_testFrequencyDialog);
}

AboutDialog &MainWindow::aboutDialog()
{
    if (!m_aboutDialog) {
        m_aboutDialog = new AboutDialog(this, m_prompts.desktop());
        m_aboutDialog->retranslate(m_prompts.language());
    }
    return *m_aboutDialog;
}

HelpWindow &MainWindow::helpWindow()
{
    if (!m_helpWindow) {
        m_helpWindow = new HelpWindow(this);
        m_helpWindow->retranslate(m_prompts.language());
    }
    return *m_helpWindow;
}

QList<FeatureDialog *> MainWindow::featureDialogs() const
{
    QList<FeatureDialog *> created;
    FeatureDialog *const all[] = {m_optionsDialog.get(), m_keysDialog.get(), m_embeddedTextsDialog.get(),
                                  m_powerTuningDialog.get(), m_testFrequencyDialog.get()};
    for (FeatureDialog *dialog : all)
        if (dialog)
            created << dialog;
    return created;
}

// Start-up: settings, language, port and band; the programming starts with its start values.
void MainWindow::restoreSettings()
{
    const Settings settings = m_settingsFile.read();
    // Only 1 locks; any other value leaves the program unlocked, with the lock shown off.
    m_document->setLocked(settings.lock == 1);
    m_prompts.setLanguage(settings.language);
    retranslate();
    // Opened once the first frame is shown.
    m_radio->setPreferredPort(settings.port,
                              QFileInfo(m_settingsFile.writePath()).absolutePath() + QStringLiteral("/port-device"));
    centralWidget()->installEventFilter(this);
    showProgramming();
    updateEnabled();
}

void MainWindow::retranslate()
{
    const LanguageMode mode = m_prompts.language();
    useToolkitLanguage(mode);
    auto caption = [mode](const QString &key) { return captionText(key, mode); };
    showTitle();
    for (QMenu *menu : std::as_const(m_menus))
        menu->setTitle(caption(menu->objectName()));
    // Every command named in the caption table; the recent files' paths are shown as they are.
    for (QAction *action : menuBar()->findChildren<QAction *>())
        if (hasCaption(action->objectName()))
            action->setText(caption(action->objectName()));
    for (const auto &[action, key] : std::as_const(m_toolTips))
        action->setToolTip(captionText(QString::fromLatin1(key), unconvertedLanguage(mode)));
    m_radio->showStatus();

    m_bandBox->setTitle(caption(m_bandBox->objectName()));
    m_bandLabel->setText(caption(m_bandLabel->objectName()));
    m_linkLabel->clear();
    m_settingsPanel->retranslate(mode);

    QStringList header;
    for (int column = 0; column <= 8; ++column)
        header << caption(QStringLiteral("Grid1.header[%1]").arg(column));
    m_channelGrid->setLanguage(mode, CellTexts::forLanguage(mode), header);
    for (FeatureDialog *dialog : featureDialogs())
        dialog->retranslate(mode);
    if (m_aboutDialog)
        m_aboutDialog->retranslate(mode);
    if (m_helpWindow)
        m_helpWindow->retranslate(mode);
    m_compare->retranslate(mode);
    m_fleet->retranslate(mode);
    Accessibility::nameControls(this, mode);
    ControlHelp::explain(this, mode);
    m_toolbar->widgetForAction(m_relockAction)->setAccessibleName(ControlNames::of(QStringLiteral("Korvu"), mode));
    // The caption table gives the debug mode's button no tooltip: it says what leaving it takes,
    // unconverted in Traditional Chinese as the toolbar's other tooltips.
    m_relockAction->setToolTip(SettingHelp::of(QStringLiteral("Korvu"), unconvertedLanguage(mode)));
}

// A language command: the active language does nothing, not even a refresh of the grid.
void MainWindow::stepHistory(bool redo)
{
    const EditorState before = m_document->state();
    if (!(redo ? m_document->redo() : m_document->undo()))
        return;
    const QString changed = DifferenceTexts::summary(before, m_document->state(), language());
    QString said = m_prompts.text(redo ? Messages::Redone : Messages::Undone).arg(changed).trimmed();
    if (changed.isEmpty()) // a change of nothing a comparison names: "Undone"
        said.chop(1);
    Notice::of(this).say(said);
}

void MainWindow::setEditingLocked(bool locked)
{
    m_document->setLocked(locked);
    if (m_document->isLocked() != locked)
        return;
    if (!locked)
        m_channelGrid->takeFocus();
    Notice::of(this).say(m_prompts.text(locked ? Messages::EditingLocked : Messages::EditingUnlocked));
}

void MainWindow::switchLanguage(LanguageMode mode)
{
    if (mode == m_prompts.language() || !m_document->allows(Command::SwitchLanguage))
        return;
    // An open editor holds the old language's items, which the new texts would no longer match.
    m_channelGrid->commitEdit();
    const bool onGrid = !focusWidget() || m_channelGrid->isAncestorOf(focusWidget());
    m_prompts.setLanguage(mode);
    retranslate();
    // The grid's editor went with the old language: the focus stays on its cell.
    if (onGrid)
        m_channelGrid->takeFocus();
    tellIfTraditionalUnavailable();
}

// Without its table the window shows the Simplified texts in Traditional mode; the user is told
// why once, not at every switch.
void MainWindow::tellIfTraditionalUnavailable()
{
    if (m_prompts.language() != Language::Traditional || m_toldTraditionalUnavailable
        || TraditionalConversion::available())
        return;
    m_toldTraditionalUnavailable = true;
    m_prompts.tell(m_prompts.text(Messages::TraditionalUnavailable), {MessageButtons::Ok, MessageIcon::Exclamation});
}

// The title names the file what is shown came from, whatever the language; else it is the
// program's, never converted.
void MainWindow::showTitle()
{
    const QString file = m_document->filePath();
    setWindowTitle(file.isEmpty() ? captionText(u"Form1.title", unconvertedLanguage(m_prompts.language()))
                                  : QLatin1StringView(ProgramName) + u'-' + file);
}

// The band selector follows the programming, without the band question; the grid and the
// function settings follow it themselves.
void MainWindow::showProgramming()
{
    m_band->showBand();
}

// What the user may touch is what the programming's mode allows. A widget about to be disabled
// gives up the keyboard focus to the window first, so that the toolkit does not hand it to the
// next control (the band selector), where keys meant for the grid would change the band. The
// toolbar is held as a whole during a session.
void MainWindow::updateEnabled()
{
    const std::pair<QWidget *, Command> areas[] = {{m_channelGrid, Command::EditChannel},
                                                   {m_settingsPanel, Command::ChangeSetting},
                                                   {m_bandBox, Command::ChangeBand}};
    for (const auto &[area, command] : areas) {
        const bool enabled = m_document->allows(command);
        if (!enabled && focusWidget() && area->isAncestorOf(focusWidget()))
            centralWidget()->setFocus();
        area->setEnabled(enabled);
    }
    for (const auto &[action, command] : m_commands)
        action->setEnabled(m_document->allows(command));
    m_undoAction->setEnabled(m_document->canUndo());
    m_redoAction->setEnabled(m_document->canRedo());
    m_lockAction->setChecked(m_document->isLocked());
    m_recentMenu->setEnabled(m_document->allows(Command::Open));
    const QList<QAction *> programming = m_programmingMenu->actions();
    m_programmingMenu->setEnabled(std::any_of(programming.begin(), programming.end(), [](QAction *action) {
        return !action->isSeparator() && action->isEnabled();
    }));
    m_toolbar->setEnabled(m_document->allows(Command::Toolbar));
    updateMoveCommands();
}

void MainWindow::updateMoveCommands()
{
    const QList<int> rows = m_channelGrid->selectedChannels();
    for (const auto &[action, step] : m_moveActions)
        action->setEnabled(m_document->allows(Command::MoveChannels)
                           && ChannelList::wouldMove(m_document->state(), rows, step));
    // Fill Down copies the first selected channel's value into the others: it needs both.
    m_fillDownAction->setEnabled(m_document->allows(Command::FillDown) && rows.size() >= 2
                                 && m_document->state().channelExists(rows.first()));
}

Bands::Limits MainWindow::bandLimits() const
{
    return Bands::limitsOfBand(m_document->state().currentBand);
}

// The first paint of the window's content: once the frame is shown, start-up goes on.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        centralWidget()->removeEventFilter(this);
        QTimer::singleShot(0, this, &MainWindow::afterFirstFrame);
    }
    return QMainWindow::eventFilter(watched, event);
}

// What the first frame does without: the program's icon, which only the desktop's panels show
// (looking it up in the icon theme takes as long as building the window), for every window of
// the program; and the serial port, whose probe waits for devices.
void MainWindow::afterFirstFrame()
{
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(RadioPicture::programIcon(QStringLiteral(QV540_APP_ID)));
    tellIfTraditionalUnavailable();
    m_radio->openPendingPort();
}

// A control's status tip goes to the status bar, where it does not replace a notice.
bool MainWindow::event(QEvent *event)
{
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    showStatusTip(this, static_cast<QStatusTipEvent *>(event)->tip());
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_channelGrid->commitEdit();
    // A job programming several radios is asked about first, and stopped cleanly on Yes.
    if (!m_fleet->mayClose() || !m_radio->mayClose() || !m_files->settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    // Shutdown: the three settings. A settings file that cannot be written does not keep the
    // program open.
    m_settingsFile.write(
        {quint8(m_document->isLocked() ? 1 : 0), quint8(m_radio->chosenSlot()), quint8(m_prompts.language())});
    // The dialogs have no owner: left open, they would keep the program running.
    for (FeatureDialog *dialog : featureDialogs())
        dialog->hide();
    m_radio->flush();
    event->accept();
}

namespace {

// The data file a drag brings, if it brings one.
QString droppedDataFile(const QMimeData *mime)
{
    if (!mime || mime->urls().size() != 1 || !mime->urls().constFirst().isLocalFile())
        return {};
    const QString path = mime->urls().constFirst().toLocalFile();
    return path.endsWith(QStringLiteral(".DAT"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedDataFile(event->mimeData()).isEmpty() && m_document->allows(Command::Open))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = droppedDataFile(event->mimeData());
    if (path.isEmpty() || !m_document->allows(Command::Open))
        return;
    event->acceptProposedAction();
    m_channelGrid->commitEdit();
    m_files->openDroppedFile(path);
}
