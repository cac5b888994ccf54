#pragma once

#include "image/radioimage.h"
#include "link/portslots.h"
#include "link/sessiondriver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One programming a fleet job writes: the image a write sends, as the window would send it after
// opening the data file.
struct FleetProgramming
{
    QString file;          // as named; the window's own programming: the file it came from, if any
    RadioImage image;      // what a write sends
    int band = 0;          // the band it is for
    QByteArray fileSha256; // of the data file's bytes

    // A data file's programming as both programs write it: its image decoded onto the start
    // values and encoded again, as a window just started would write it.
    static FleetProgramming ofDataFile(const QString &path, const RadioImage &image);
};

// A cable of the job.
struct FleetCable
{
    QString port;   // as the user named it: "/dev/ttyUSB0", "COM3", a /dev/serial/by-id link
    QString device; // the device it opens
    std::optional<PortSlots::Adapter> adapter;
};

// What a fleet job does: one programming (and one per other band the job maps), the cables, and
// where it logs and keeps what the radios held.
struct FleetPlan
{
    FleetProgramming programming;
    QList<FleetProgramming> otherBands; // written to radios on their band instead of refusing them
    QList<FleetCable> cables;
    QString log;        // the CSV log, appended to
    QString folder;     // the radios' kept copies
    int count = 0;      // end once this many radios are done; 0: until stopped
    bool again = false; // write radios already done too
    bool verify = true; // read back what each write sent

    // The programming for a radio on a band; none when the job has none for it.
    const FleetProgramming *programmingFor(int band) const;
};

// The job's waits. A poll is the handshake alone, with a wait for the radio's answer far shorter
// than a session's time-out, so that a cable without a radio is asked about twice a second.
struct FleetTiming
{
    SessionDriver::Ticks session; // reads and writes, with their usual time-out
    int pollWait = 300;           // ms a poll waits for the wake-up answer
    int pollInterval = 500;       // ms from one poll's start to the next
    int goneAfter = 2;            // silent polls in a row that mean the radio was taken off
    int giveUp = 10'000;          // ms after its last answer that a silent radio is given up
    int reopenInterval = 1000;    // ms between tries to open a missing or busy cable

    // The waits of sessions on these ticks, each in proportion to the session tick (the give-up
    // time is 20 ticks), so that tests on short ticks run as fast; a poll waits at least 100 ms.
    static FleetTiming onTicks(SessionDriver::Ticks ticks);
};
