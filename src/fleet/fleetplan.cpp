#include "fleet/fleetplan.h"

const FleetProgramming *FleetPlan::programmingFor(int band) const
{
    if (band < 0)
        return nullptr;
    if (band == programming.band)
        return &programming;
    for (const FleetProgramming &other : otherBands)
        if (other.band == band)
            return &other;
    return nullptr;
}

FleetTiming FleetTiming::onTicks(SessionDriver::Ticks ticks)
{
    FleetTiming timing;
    timing.session = ticks;
    timing.giveUp = 20 * ticks.session;
    return timing;
}
