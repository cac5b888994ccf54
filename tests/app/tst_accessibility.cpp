// The window as a screen reader meets it, through the toolkit's accessibility interfaces.

#include "app/comparewindow.h"
#include "app/mainwindow.h"
#include "app/portdialog.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/embeddedtextsdialog.h"
#include "dialogs/keysdialog.h"
#include "dialogs/optionsdialog.h"
#include "dialogs/powertuningdialog.h"
#include "dialogs/testfrequencydialog.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/accessiblecontrols.h"
#include "common/scripteduser.h"
#include "common/windowparts.h"
#include "common/windowtest.h"

class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { QAccessible::setActive(true); }
    void dump_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("Simplified") << QByteArray("\x00\x00\x00", 3);
        QTest::newRow("English") << QByteArray("\x00\x00\x01", 3);
    }
    void dump()
    {
        QFETCH(QByteArray, settings);
        QTemporaryDir dir;
        ScriptedUser user;
        auto window = startWindow(dir.path(), settings);
        findPart<QProgressBar>(window.get(), "ProgressBar1")->show();
        window->optionsDialog().present();
        findPart<QPushButton>(&window->optionsDialog(), "Command3")->click();
        window->keysDialog().present();
        window->embeddedTextsDialog().present();
        window->powerTuningDialog().present();
        window->testFrequencyDialog().present();
        window->aboutDialog().show();
        window->compareWindow().show();
        PortDialog port(window->session(), 1, window->language(), window.get());
        port.show();
        int controls = 0, unnamed = 0, inputs = 0;
        for (QWidget *w :
             QList<QWidget *> {window.get(), &window->optionsDialog(), &window->keysDialog(),
                               &window->embeddedTextsDialog(), &window->powerTuningDialog(),
                               &window->testFrequencyDialog(), &window->aboutDialog(), &window->compareWindow(), &port})
            for (const AccessibleControl &c : accessibleControls(w)) {
                ++controls;
                unnamed += c.name.isEmpty();
                inputs += c.input;
                qInfo().noquote() << w->objectName() << c.widget->objectName() << c.role << c.input << c.name;
            }
        qInfo() << "controls" << controls << "unnamed" << unnamed << "inputs" << inputs;
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
