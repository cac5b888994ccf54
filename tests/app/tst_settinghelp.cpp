// Every setting explains itself: each list, check box and button of the window and of every
// dialog has a tooltip, the same status tip and the same description for a screen reader, in the
// window's language, from qv540-settings(7).

#include "app/channelgrid.h"
#include "app/mainwindow.h"
#include "app/statusbarnotice.h"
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
#include "fleet/fleetjob.h"
#include "help/helpwindow.h"
#include "help/settinghelp.h"
#include "image/codec.h"
#include "storage/datafile.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "common/everywindow.h"
#include "common/richstates.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

namespace {

// A control of a window the user sets or presses, as a key for the failure message: the window's
// and its own object name, a toolbar's button by its command's.
QString keyOf(const QWidget *control)
{
    const QWidget *window = control->window();
    const QString windowName = qobject_cast<const QMainWindow *>(window) ? QString("Form1") : window->objectName();
    if (auto *tool = qobject_cast<const QToolButton *>(control); tool && tool->defaultAction())
        return windowName + u'.' + tool->defaultAction()->objectName();
    return windowName + u'.' + control->objectName();
}

bool isExplainedKind(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractButton *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget);
}

// Part of another control: a list's own line or a view's corner button (a grid's editors are
// looked at as they open), or the toolkit's own (the menu bar's extension).
bool isInnerPart(const QWidget *widget)
{
    if (widget->objectName().startsWith(QStringLiteral("qt_")))
        return true;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    return false;
}

// The controls a window shows that explain themselves.
QList<QWidget *> explainedControls(const QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->window() == window && widget->isVisibleTo(window) && isExplainedKind(widget)
            && !isInnerPart(widget))
            controls << widget;
    return controls;
}

bool hasChinese(const QString &text)
{
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// Why a control fails to explain itself, or nothing. A toolbar's button keeps the caption table's
// tooltip (its command's name); a port slot and a cable say which device they stand for, in
// every language.
QString faultOf(const QWidget *control, LanguageMode mode)
{
    const QString tip = control->toolTip();
    if (tip.isEmpty())
        return QStringLiteral("no tooltip");
    if (control->statusTip().isEmpty() || control->accessibleDescription() != control->statusTip())
        return QStringLiteral("status tip and description differ: ") + control->statusTip() + QStringLiteral(" | ")
            + control->accessibleDescription();
    const bool toolbar = qobject_cast<const QToolButton *>(control) != nullptr;
    if (!toolbar && control->statusTip() != tip)
        return QStringLiteral("status tip differs from tooltip: ") + control->statusTip();
    const QString key = keyOf(control);
    if (key.startsWith(QStringLiteral("FormCOM.OptionCOM_")) || key.startsWith(QStringLiteral("Fleet.Check")))
        return {};
    // An English text may name the DTMF page's items, which are Chinese in every language.
    const QString text = control->statusTip();
    if (mode == Language::English ? !(text.front().isLetter() && text.front().unicode() < 0x80) : !hasChinese(text))
        return QStringLiteral("not in the window's language: ") + text;
    return {};
}

} // namespace

class TestSettingHelp : public QObject
{
    Q_OBJECT

private slots:
    // The main window and every dialog, in each language the window switched to: every list, check
    // box, button and spin box explains itself. The window starts in another language, so that
    // what a switch leaves behind shows.
    void everyControlExplained_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("language");
        QTest::newRow("Simplified Chinese") << int(Language::English) << int(Language::Simplified);
        QTest::newRow("English") << int(Language::Simplified) << int(Language::English);
        QTest::newRow("Traditional Chinese") << int(Language::English) << int(Language::Traditional);
    }
    void everyControlExplained()
    {
        QFETCH(int, start);
        QFETCH(int, language);
        const char *commands[] = {"mnuChineseJ", "mnuEnglish", "mnuChineseF"};
        QTemporaryDir dir;
        ScriptedUser user;
        auto window = startWindow(dir.path(), QByteArray("\x00\x00", 2) + char(start), user.desktop);
        showOwnedWindows(*window);
        findPart<QAction>(window.get(), commands[language])->trigger();
        MadeWindows made(*window, user.desktop, dir.path()); // in the language in force

        QStringList faults;
        QStringList checked;
        for (QWidget *shown : everyWindow(*window, made))
            for (const QWidget *control : explainedControls(shown)) {
                checked << keyOf(control);
                if (const QString fault = faultOf(control, language); !fault.isEmpty())
                    faults << keyOf(control) + QStringLiteral(" (") + control->metaObject()->className()
                            + QStringLiteral("): ") + fault;
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The windows were shown, the DTMF page too.
        for (const char *shown :
             {"Form1.Combo9", "Form1.mnureadFre", "Form5.Combo0", "Form6.Combo1", "Form2.Command1",
              "FormCOM.OptionCOM_19", "Fleet.Command1", "FleetJob.Command1", "Compare.Command1", "frmHelp.cmdBack"})
            QVERIFY2(checked.contains(shown), shown);

        // And the page explains no control that is not there (a key mistyped, a control renamed):
        // every key it names is a control or a command of one of these windows, or a grid editor.
        QStringList known {"Text1", "Combo8", "Combo5_5", "Combo5_6", "Combo5_7", "Combo5_8"};
        for (QWidget *shown : everyWindow(*window, made)) {
            const QString prefix = shown == window.get() ? QString() : shown->objectName() + u'.';
            for (const QObject *part : shown->findChildren<QObject *>())
                known << prefix + part->objectName();
        }
        for (const QString &key : SettingHelp::entriesOf(SettingHelp::roffOf(language)).keys())
            QVERIFY2(key.endsWith(u'*') || known.contains(key), qPrintable("the page explains no control " + key));
    }

    // The channel table's editors explain their column as they open, in the window's language.
    void cellEditorsExplained_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("key");
        QTest::newRow("RX frequency") << int(EditorState::RxFrequency) << "Text1";
        QTest::newRow("TX QT/DQT") << int(EditorState::TxTone) << "Combo8";
        QTest::newRow("power") << int(EditorState::Power) << "Combo5_5";
        QTest::newRow("busy lock") << int(EditorState::BusyLock) << "Combo5_6";
        QTest::newRow("bandwidth") << int(EditorState::Bandwidth) << "Combo5_7";
        QTest::newRow("scan") << int(EditorState::Scan) << "Combo5_8";
    }
    void cellEditorsExplained()
    {
        QFETCH(int, field);
        QFETCH(QString, key);
        QTemporaryDir dir;
        ScriptedUser user;
        const QString path = dir.filePath("two.DAT");
        QVERIFY(DataFile::write(path, encodeImage(twoChannels())));
        auto window = startWindow(dir.path(), QByteArray("\x00\x00\x01", 3), user.desktop);
        QVERIFY(window->openDataFile(path));
        for (const LanguageMode mode : {Language::English, Language::Traditional}) {
            if (mode == Language::Traditional)
                findPart<QAction>(window.get(), "mnuChineseF")->trigger();
            ChannelGrid &grid = window->channelGrid();
            grid.setCurrentCell(1, field);
            grid.takeFocus();
            QTest::keyClick(grid.view(), Qt::Key_Return);
            QWidget *editor = QApplication::focusWidget();
            if (auto *combo = qobject_cast<QComboBox *>(editor->parentWidget()))
                editor = combo; // the tone list's line
            while (editor && editor->objectName() != key)
                editor = editor->parentWidget();
            QVERIFY2(editor, qPrintable("no editor " + key));
            const QString expected = SettingHelp::of(key, mode);
            QVERIFY(!expected.isEmpty());
            QCOMPARE(hasChinese(expected), mode == Language::Traditional);
            QCOMPARE(editor->toolTip(), expected);
            QCOMPARE(editor->statusTip(), expected);
            QCOMPARE(editor->accessibleDescription(), expected);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }

    // The mouse on a setting shows its explanation in the status bar, and takes it away on
    // leaving; a notice standing there is not replaced by it.
    void statusTipInStatusBar()
    {
        QTemporaryDir dir;
        ScriptedUser user;
        auto window = startWindow(dir.path(), QByteArray("\x00\x00\x01", 3), user.desktop);
        QWidget *squelch = findPart<QComboBox>(window.get(), "Combo9");
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(squelch, &enter);
        QCOMPARE(window->statusBar()->currentMessage(), SettingHelp::of("Combo9", Language::English));
        QVERIFY(window->statusBar()->isVisible());
        QApplication::sendEvent(squelch, &leave);
        QVERIFY(window->statusBar()->currentMessage().isEmpty());
        QVERIFY(!window->statusBar()->isVisible());

        showStatusBarNotice(window.get(), "Read complete, but no backup of it could be kept", 0);
        QApplication::sendEvent(squelch, &enter);
        QApplication::sendEvent(squelch, &leave);
        QCOMPARE(window->statusBar()->currentMessage(), QString("Read complete, but no backup of it could be kept"));
        clearStatusBarNotice(window.get());
        QApplication::sendEvent(squelch, &enter);
        QCOMPARE(window->statusBar()->currentMessage(), SettingHelp::of("Combo9", Language::English));
    }
};

QTEST_MAIN(TestSettingHelp)
#include "tst_settinghelp.moc"
