#pragma once

// Every window of the program shown at once, for the tests that look at each control of each
// window: the main window's dialogs (the optional functions on their DTMF page), About, Help and
// Compare, then a port dialog, the fleet dialog and a fleet job's window, made in the window's
// language at the time.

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
#include "fleet/fleetjob.h"
#include "help/helpwindow.h"

#include "common/windowparts.h"

#include <QDir>
#include <QPushButton>
#include <memory>

// Shows the dialogs the main window owns.
inline void showOwnedWindows(MainWindow &window)
{
    window.optionsDialog().present();
    findPart<QPushButton>(&window.optionsDialog(), "Command3")->click(); // the DTMF page
    window.keysDialog().present();
    window.embeddedTextsDialog().present();
    window.powerTuningDialog().present();
    window.testFrequencyDialog().present();
    window.aboutDialog().show();
    window.helpWindow().show();
    window.compareWindow().setDifferences({{Differences::Field::Squelch, 0, 1, 5}}, CompareWindow::Other::Radio);
    window.compareWindow().show();
}

// The windows made for a moment beside the main window, shown: a port dialog, the fleet dialog,
// and the window of a fleet job whose one cable is missing (its log and folder in folder).
class MadeWindows
{
    FleetJob m_job; // first made, last gone: its window refers to it

public:
    MadeWindows(MainWindow &window, const Desktop &desktop, const QString &folder)
        : m_job(planIn(folder), {}, [](const FleetRow &) { return QString(); })
        , port(window.session(), desktop, 1, window.language(), &window)
        , fleet(window.document(), desktop, window.language(), &window)
    {
        if (m_job.start())
            qWarning("a fleet job started on a missing cable");
        jobWindow = std::make_unique<FleetJobWindow>(m_job, QStringList {"COM1 (qv540-missing)"}, desktop,
                                                     window.language(), &window);
        port.show();
        fleet.show();
        jobWindow->show();
    }

    PortDialog port;
    FleetDialog fleet;
    std::unique_ptr<FleetJobWindow> jobWindow;

private:
    static FleetPlan planIn(const QString &folder)
    {
        FleetPlan plan;
        plan.cables = {{"/dev/qv540-missing", "/dev/qv540-missing", std::nullopt}};
        plan.log = QDir(folder).filePath("fleet.csv");
        plan.folder = QDir(folder).filePath("fleet");
        return plan;
    }
};

// The main window, its dialogs and the windows made beside it, in that order.
inline QList<QWidget *> everyWindow(MainWindow &window, MadeWindows &made)
{
    return {&window,
            &window.optionsDialog(),
            &window.keysDialog(),
            &window.embeddedTextsDialog(),
            &window.powerTuningDialog(),
            &window.testFrequencyDialog(),
            &window.aboutDialog(),
            &window.helpWindow(),
            &window.compareWindow(),
            &made.port,
            &made.fleet,
            made.jobWindow.get()};
}
