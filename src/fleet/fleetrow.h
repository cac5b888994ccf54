#pragma once

#include "image/radioimage.h"
#include "link/portslots.h"
#include "link/sessionoutcome.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// What tells the radios of a fleet apart: the two power-tuning values, which each radio gets at
// its alignment and a normal write leaves as they are, and the band the radio reports. The
// protocol carries no serial number; two radios aligned alike share a fingerprint, so it never
// decides alone that a radio needs no write.
struct Fingerprint
{
    // Radio addresses 0x0183 and 0x0188: image offsets 371 and 376.
    static constexpr int HighPowerOffset = 0x0183 - RadioImage::FirstAddress;
    static constexpr int LowPowerOffset = 0x0188 - RadioImage::FirstAddress;

    int highPower = -1;
    int lowPower = -1;
    int band = -1; // as the radio reported it; -1 when its code names no band

    static Fingerprint of(const RadioImage &image, int band);
    bool isKnown() const { return highPower >= 0; }
    // "208-92-3": the two tuning values, then the band ("x" when the radio named none).
    QString text() const;
    friend bool operator==(const Fingerprint &, const Fingerprint &) = default;
};

// How one radio of a fleet job ended. The session results are those of every other command;
// three belong to the fleet alone.
enum class FleetResult {
    Ok,
    NotThere,     // the cable went away and did not come back before the radio was given up
    PortBusy,     // another program held the cable
    NoAnswer,     // the radio stopped answering and was given up
    CutOff,       // a write ended midway: the radio holds part of the new programming
    BandMismatch, // the radio is on a band no programming of the job is for; nothing was written
    Differs,      // read back after two writes, the radio still differs from what was sent
    SameRadio,    // the radio just done on this cable, still on it, holding the programming
    AlreadyDone,  // a radio done earlier in the job, holding the programming
    Swapped,      // the radio read back is another than the one written
};

// "OK", "NOT_THERE", …, "SAME_RADIO", "ALREADY_DONE", "SWAPPED".
QString fleetResultName(FleetResult result);
// Whether the radio left the job holding the programming, verified.
bool isDone(FleetResult result);

// What a row says happened, as values: the wording says it in a language (FleetWording), the
// log in English.
struct FleetNote
{
    enum class Kind {
        Verified,
        NotReadBack,           // written, with the read back turned off
        StillHolds,            // number: the row it was done in; flag: it is the one just done on this cable
        OtherBand,             // band: the radio's; otherBand: the programming's
        AnotherAnswered,       // text: the fingerprint of the radio that answered the read back
        StillDiffers,          // number: the bytes that differ
        CutOff,                // number of total blocks; flag: the cable went away (else the radio fell silent)
        StoppedInWrite,        // number of total blocks
        StoppedBeforeReadBack, // written whole, not verified
        GivenUp,               // total: seconds; flag: the cable went away; written: it had been written whole
        HeldToTheEnd,          // text: the program holding the cable, number its process (0: unknown)
    };
    FleetNote(Kind kind = Kind::Verified) : kind(kind) {}

    Kind kind;
    int number = 0;
    int total = 0;
    int band = -1;
    int otherBand = -1;
    bool flag = false;
    bool written = false;
    QString text;
};

// One row of a fleet job's log: one radio event.
struct FleetRow
{
    int row = 0;        // from 1, in the order the rows were logged
    QDateTime started;  // when the radio first answered, UTC
    double seconds = 0; // from the first answered handshake to the row, without the person's wait
    QString port;       // as the user named the cable
    QString device;     // the device opened
    std::optional<PortSlots::Adapter> adapter;
    Fingerprint fingerprint;
    QByteArray imageSha256;    // of the radio's whole memory as first read
    QString file;              // the programming written, as named
    QByteArray fileSha256;     // of that data file's bytes
    QByteArray sentSha256;     // of the blocks the last write sent, in the order sent
    QByteArray readbackSha256; // of the same blocks as read back
    FleetResult result = FleetResult::Ok;
    int blocksDone = 0;
    int blocksTotal = 0;
    int retries = 0;   // writes after the first
    QString keptCopy;  // the data file holding what the radio held before the job changed it
    FleetNote note;    // what happened
    int closesRow = 0; // a CUT_OFF or SWAPPED row of this radio that this row settles

    // The columns of the log, in order.
    static QStringList columns();
    // The row's cells, in the columns' order, with message as the note's words; hashes in
    // lowercase hexadecimal.
    QStringList cells(const QString &message) const;
    // The same as one JSON object, keyed by the columns (numbers as numbers, unknowns null).
    QJsonObject json(const QString &message) const;
};
