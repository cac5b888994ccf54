/*
 * Turns the JSON reader's refusals and warnings into English sentences. refusalText uses wordingOf
 * to pick a pattern with numbered placeholders for the refusal's reason, then fills it from the
 * refusal's values. warningText builds its sentence from the warning's field, frequency, band and
 * kind. Nothing is kept between calls.
 */
#include "wording/jsonwording.h"

namespace JsonWording {

namespace {

using Reason = ProgrammingJson::Refusal::Reason;

// The placeholders %1, %2 and %3 take the refusal's values in the order given, and a pattern may
// use fewer than three. The pattern is returned as UTF-8 bytes, which refusalText decodes.
const char *wordingOf(Reason reason)
{
    switch (reason) {
    case Reason::NotJson: return "not JSON (%1 at byte %2)";
    case Reason::NotOneObject: return "not one JSON object, as dump --json prints it";
    case Reason::KeyTwice: return "%1 is given twice in one object; give each key once";
    case Reason::UnknownFormat: return "%1 is not a format this program reads; it reads \"%2\"";
    case Reason::WrongBandName:
        return "%1 is not the name of band %2 (%3): set \"band\" to change the band, or leave bandName out";
    case Reason::NotChannelArray: return "must be an array of channel objects";
    case Reason::ChannelMissing: return "missing; give the channel number, 1 to 16";
    case Reason::ChannelTwice: return "channel %1 is given twice";
    case Reason::RxMissing: return "missing; a channel needs its RX frequency";
    case Reason::DelayOffStep: return "%1 ms is stored in steps of 10 ms; give %2 to %3 in steps of 10";
    case Reason::NotText: return "must be a text";
    case Reason::UnknownKey: return "unknown key; %1 holds %2";
    case Reason::NotObject: return "must be an object with the keys %1";
    case Reason::NotArray: return "must be an array of %1 values";
    case Reason::NotWholeNumber: return "%1 is not a whole number";
    case Reason::OutOfRange: return "%1 is outside %2 to %3";
    case Reason::NotDigits: return "%1 is not a number from %2 to %3 written in digits";
    case Reason::NotFrequency: return "%1 is not a frequency: give MHz as a text such as \"436.12500\"";
    case Reason::NotFrequencyNorNull:
        return "%1 is not a frequency: give MHz as a text such as \"436.12500\", or null for none";
    case Reason::NotTone:
        return "%1 is not a tone as the editor writes it: CTCSS in Hz with one decimal (\"67.0\"), a DCS code "
               "(\"D023N\", N normal, I inverted), or null for none";
    case Reason::NeitherWord: return "%1 is neither \"%2\" nor \"%3\"";
    case Reason::NotBoolean: return "%1 is neither true nor false";
    case Reason::TextNotKept:
        return "%1 cannot be kept by a data file as it is: it would read back as %2 (the field holds %3 characters "
               "of one byte each)";
    }
    // Reached only by a Reason value that no case names, such as one cast from an integer. The
    // pattern is then just the first value on its own.
    return "%1";
}

} // namespace

QString refusalText(const ProgrammingJson::Refusal &refusal)
{
    QStringList values = refusal.values;
    // An empty first value of an unknown-key refusal is replaced. So {"", "format, band"} reads
    // "unknown key; the object holds format, band".
    if (refusal.reason == Reason::UnknownKey && !values.isEmpty() && values.constFirst().isEmpty())
        values.first() = QStringLiteral("the object");
    // Each value in one pass: a "%2" inside a value stays as it is.
    QString text = QString::fromUtf8(wordingOf(refusal.reason));
    // Only the first three values are used. With no values, the pattern comes back with its
    // placeholders as written. For OutOfRange, {"42", "0", "9"} gives "42 is outside 0 to 9".
    switch (values.size()) {
    case 0: return text;
    case 1: return text.arg(values[0]);
    case 2: return text.arg(values[0], values[1]);
    default: return text.arg(values[0], values[1], values[2]);
    }
}

QString warningText(const ProgrammingJson::Warning &warning)
{
    using Kind = ProgrammingJson::Warning::Kind;
    // Any kind other than NotAFrequency and OutsideBand gets the raster phrase. Only OutsideBand
    // puts the band into the sentence.
    const QString problem = warning.kind == Kind::NotAFrequency ? QStringLiteral("holds digits that are no frequency")
        : warning.kind == Kind::OutsideBand ? QStringLiteral("lies outside the band %1").arg(warning.band)
                                            : QStringLiteral("lies off the 5 kHz and 6.25 kHz rasters");
    // All three are filled in one pass, so a "%" inside the field path or inside the band text
    // (already put into problem) is never taken for a placeholder.
    return QStringLiteral("%1: %2 %3; kept as it is").arg(warning.field, warning.frequency, problem);
}

} // namespace JsonWording
