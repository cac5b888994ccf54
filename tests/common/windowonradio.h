#pragma once

// The main window talking to the radio emulator, as the end-to-end window tests start it.

#include "common/radioemulator.h"
#include "common/windowtest.h"
#include "link/sessiondriver.h"

#include <memory>

// Short ticks where they cannot cut a session short: a result's hold lasts 0.5 s, and with an
// emulator that answers at once, or never, a time-out passes in 0.3 s. A paced one keeps the
// program's session tick, whose time-out leaves room for the line's pace.
inline SessionDriver::Ticks ticksFor(const QStringList &radioOptions)
{
    const bool quick = radioOptions.contains("--unpaced") || radioOptions.contains("--silent-after");
    return {quick ? 50 : SessionDriver::SessionInterval, 50};
}

// The emulator started with its options, then the window in English in a folder of its own,
// on desktop with the given session ticks, whose port slots are the emulator's terminal and
// otherPorts (separated by ':'). Null when the emulator does not start.
inline std::unique_ptr<MainWindow> startWindowOnRadio(Radio &radio, const QStringList &radioOptions,
                                                      const QString &folder, Desktop &desktop,
                                                      SessionDriver::Ticks ticks,
                                                      const QString &otherPorts = "/dev/qv540-missing")
{
    if (!radio.start(radioOptions))
        return nullptr;
    desktop.sessionTicks = ticks;
    qputenv(PortSlots::EnvironmentVariable, (radio.device() + ':' + otherPorts).toLocal8Bit());
    return startWindow(folder, QByteArray("\x00\x00\x01", 3), desktop);
}
