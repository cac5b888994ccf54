/*
 * Renders a fleet job's cable states and row notes through a MessageWording, and gives each fleet
 * result its explanatory message. The log's message column reuses noteText with
 * Message::inEnglish, so notes there read in English whatever the window's language. Several notes
 * choose between two messages by the note's flag: cable against radio, or just done against done
 * earlier.
 */
#include "wording/fleetwording.h"

#include "wording/portwording.h"

#include "rules/bands.h"

namespace FleetWording {

QString statusText(const CableStatus &status, const MessageWording &wording)
{
    using State = CableStatus::State;
    switch (status.state) {
    case State::WaitingForCable: return wording(WaitingForCable);
    case State::Unavailable: return wording(Unavailable).arg(PortWording::reasonText(status.problem, wording));
    case State::WaitingForRadio: return wording(WaitingForRadio);
    case State::Reading: return wording(Reading);
    // A percent of zero shows the plain writing or verifying words rather than "writing 0 %".
    case State::Writing: return status.percent ? wording(WritingPercent).arg(status.percent) : wording(Writing);
    case State::Verifying: return status.percent ? wording(VerifyingPercent).arg(status.percent) : wording(Verifying);
    case State::NotAnswering: return wording(NotAnswering);
    // TakeOff, Failed and Held are filled with status.row, the log row the cable's radio ended on.
    case State::TakeOff: return wording(TakeOff).arg(status.row);
    case State::Failed: return wording(Failed).arg(status.row);
    case State::Held: return wording(Held).arg(status.row);
    case State::Stopped: return wording(Stopped);
    }
    return {};
}

namespace {

QString bandText(int band, const MessageWording &wording)
{
    const QStringList names = Bands::items();
    // A band code outside Bands::items() gets the no-band words: with three names, both 3 and -1
    // read as an unknown band.
    return band >= 0 && band < names.size() ? wording(NoteBand).arg(band).arg(names.at(band)) : wording(NoteNoBand);
}

QString givenUpText(const FleetNote &note, const MessageWording &wording)
{
    // flag chooses cable against radio and total supplies the seconds; written then decides
    // between nothing written and written whole but unverified.
    const QString what = wording(note.flag ? NoteCableGone : NoteRadioSilent).arg(note.total);
    return wording(note.written ? NoteNotVerified : NoteNothingWritten).arg(what);
}

} // namespace

QString noteText(const FleetNote &note, const MessageWording &wording)
{
    using Kind = FleetNote::Kind;
    switch (note.kind) {
    case Kind::Verified: return wording(NoteVerified);
    case Kind::NotReadBack: return wording(NoteNotReadBack);
    case Kind::StillHolds: return wording(note.flag ? NoteJustDone : NoteDoneEarlier).arg(note.number);
    case Kind::OtherBand:
        return wording(NoteOtherBand).arg(bandText(note.band, wording), bandText(note.otherBand, wording));
    case Kind::AnotherAnswered: return wording(NoteAnotherAnswered).arg(note.text);
    case Kind::StillDiffers: return wording(NoteStillDiffers).arg(note.number);
    case Kind::CutOff: return wording(note.flag ? NoteCableCutOff : NoteRadioCutOff).arg(note.number).arg(note.total);
    case Kind::StoppedInWrite: return wording(NoteStoppedInWrite).arg(note.number).arg(note.total);
    case Kind::StoppedBeforeReadBack: return wording(NoteStoppedBeforeReadBack);
    case Kind::GivenUp: return givenUpText(note, wording);
    case Kind::HeldToTheEnd:
        // A zero process number gives the shorter message; a missing program name shows as a
        // question mark.
        return note.number
            ? wording(NoteHeldBy).arg(note.text.isEmpty() ? QStringLiteral("?") : note.text).arg(note.number)
            : wording(NoteHeld);
    }
    return {};
}

QString logMessage(const FleetRow &row)
{
    return noteText(row.note, &Message::inEnglish);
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
    // A result outside the switch gets the OK message.
    return ResultOk;
}

} // namespace FleetWording
