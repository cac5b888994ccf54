#pragma once

// Starting the main window as the window tests do: in a folder of its own, which holds the
// settings file, on a test's desktop. (A ScriptedUser's desktop hides the machine's serial ports,
// so that the window behaves alike on every machine.)

#include "app/mainwindow.h"
#include "common/files.h"
#include "link/portslots.h"

#include <QDir>
#include <QTest>
#include <memory>

// A main window on desktop whose program folder holds a settings file (none when null) as the
// preset of the user's own, which is written in folder/user; shown and exposed on the screen.
inline std::unique_ptr<MainWindow> startWindow(const QString &folder, const QByteArray &settings,
                                               const Desktop &desktop)
{
    if (!settings.isNull())
        writeFileBytes(QDir(folder).filePath("parameter"), settings);
    auto window = std::make_unique<MainWindow>(SettingsFile::locate(folder, QDir(folder).filePath("user")), desktop);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
    return window;
}
