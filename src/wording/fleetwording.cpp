#include "wording/fleetwording.h"

#include "wording/portwording.h"

namespace FleetWording {

QString statusText(const CableStatus &status, const MessageWording &wording)
{
    using State = CableStatus::State;
    switch (status.state) {
    case State::WaitingForCable: return wording(WaitingForCable);
    case State::Unavailable: return wording(Unavailable).arg(PortWording::reasonText(status.problem, wording));
    case State::WaitingForRadio: return wording(WaitingForRadio);
    case State::Reading: return wording(Reading);
    case State::Writing: return status.percent ? wording(WritingPercent).arg(status.percent) : wording(Writing);
    case State::Verifying: return status.percent ? wording(VerifyingPercent).arg(status.percent) : wording(Verifying);
    case State::NotAnswering: return wording(NotAnswering);
    case State::TakeOff: return wording(TakeOff).arg(status.row);
    case State::Failed: return wording(Failed).arg(status.row);
    case State::Held: return wording(Held).arg(status.row);
    case State::Stopped: return wording(Stopped);
    }
    return {};
}

const Message &resultMessage(FleetResult result)
{
    switch (result) {
    case FleetResult::Ok: return ResultOk;
    case FleetResult::NotThere: return ResultNotThere;
    case FleetResult::PortBusy: return ResultPortBusy;
    case FleetResult::NoAnswer: return ResultNoAnswer;
    case FleetResult::CutOff: return ResultCutOff;
    case FleetResult::BandMismatch: return ResultBandMismatch;
    case FleetResult::Differs: return ResultDiffers;
    case FleetResult::SameRadio: return ResultSameRadio;
    case FleetResult::AlreadyDone: return ResultAlreadyDone;
    case FleetResult::Swapped: return ResultSwapped;
    }
    return ResultOk;
}

} // namespace FleetWording
