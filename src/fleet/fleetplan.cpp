/*
 * Builds a fleet job's programmings from data files, finds the programming for a radio's band, and
 * derives the job's waits from a session tick. ofDataFile sends the image through a default editor
 * state and back, so a write sends what a freshly started window would. It hashes the file's own
 * bytes separately from that image.
 */
#include "fleet/fleetplan.h"

#include "image/codec.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

FleetProgramming FleetProgramming::ofDataFile(const QString &path, const RadioImage &image)
{
    EditorState state;
    // The band is taken from the decoded state, not from the file or the caller.
    decodeImage(image, state);
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // A file that cannot be opened is not an error here; the hash is then taken over no data at
    // all.
    if (file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return {path, encodeImage(state), state.currentBand, hash.result()};
}

const FleetProgramming *FleetPlan::programmingFor(int band) const
{
    // A radio with no band (-1) never matches, whatever bands the programmings name.
    if (band < 0)
        return nullptr;
    // The main programming is checked before otherBands, so it wins if both name one band. The
    // pointer points into this plan and holds only while the plan is unchanged.
    if (band == programming.band)
        return &programming;
    for (const FleetProgramming &other : otherBands)
        if (other.band == band)
            return &other;
    return nullptr;
}

FleetTiming FleetTiming::onTicks(SessionDriver::Ticks ticks)
{
    // On the program's own tick of 500 ms these are the defaults.
    FleetTiming timing;
    timing.session = ticks;
    // Worked: a 500 ms tick gives pollWait 300, pollInterval max(350, 500) = 500, giveUp 10000 and
    // reopenInterval 1000, the struct's defaults. A 50 ms tick gives pollWait 100 from the floor
    // and pollInterval 150. goneAfter is never derived and stays 2.
    timing.pollWait = std::max(100, ticks.session * 3 / 5);
    timing.pollInterval = std::max(timing.pollWait + 50, ticks.session);
    timing.giveUp = 20 * ticks.session;
    timing.reopenInterval = 2 * ticks.session;
    return timing;
}
