/*
 * Turns one radio's outcome into a log row. The fingerprint comes from two image bytes and the
 * band. Result names reuse the session results' names where the two enums overlap. The row's cells
 * can come out as text or as one JSON object. columns() and cells() must keep the same length and
 * order, because json() pairs them by index.
 */
#include "fleet/fleetrow.h"

#include <QJsonValue>

Fingerprint Fingerprint::of(const RadioImage &image, int band)
{
    // The band is stored as given, so a caller passing -1 gets a fingerprint whose text ends in
    // "x".
    return {image.byte(HighPowerOffset), image.byte(LowPowerOffset), band};
}

QString Fingerprint::text() const
{
    // A fingerprint that was never read (highPower still -1) gives empty text, which json() turns
    // into null.
    if (!isKnown())
        return {};
    // Example: powers 208 and 92 on band 3 give "208-92-3"; on band -1 they give "208-92-x".
    const QString bandText = band >= 0 ? QString::number(band) : QStringLiteral("x");
    return QStringLiteral("%1-%2-%3").arg(highPower).arg(lowPower).arg(bandText);
}

QString fleetResultName(FleetResult result)
{
    using Session = SessionOutcome::Result;
    // Session results take their names from SessionOutcome, so the fleet log and the session
    // outcomes spell them alike. Only the three fleet-only results are spelled here.
    switch (result) {
    case FleetResult::Ok: return SessionOutcome::nameOf(Session::Ok);
    case FleetResult::NotThere: return SessionOutcome::nameOf(Session::NotThere);
    case FleetResult::PortBusy: return SessionOutcome::nameOf(Session::PortBusy);
    case FleetResult::NoAnswer: return SessionOutcome::nameOf(Session::NoAnswer);
    case FleetResult::CutOff: return SessionOutcome::nameOf(Session::CutOff);
    case FleetResult::BandMismatch: return SessionOutcome::nameOf(Session::BandMismatch);
    case FleetResult::Differs: return SessionOutcome::nameOf(Session::Differs);
    case FleetResult::SameRadio: return QStringLiteral("SAME_RADIO");
    case FleetResult::AlreadyDone: return QStringLiteral("ALREADY_DONE");
    case FleetResult::Swapped: return QStringLiteral("SWAPPED");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

bool isDone(FleetResult result)
{
    // Differs and CutOff wrote to the radio but do not count as done; only a verified holding
    // counts.
    return result == FleetResult::Ok || result == FleetResult::SameRadio || result == FleetResult::AlreadyDone;
}

QStringList FleetRow::columns()
{
    return {"row",
            "started",
            "seconds",
            "port",
            "device",
            "adapter_vendor",
            "adapter_product",
            "adapter_serial",
            "adapter_usb_path",
            "fingerprint",
            "band",
            "image_sha256",
            "file",
            "file_sha256",
            "sent_sha256",
            "readback_sha256",
            "result",
            "blocks_done",
            "blocks_total",
            "retries",
            "kept_copy",
            "message"};
}

namespace {

QString hex(const QByteArray &hash)
{
    return QString::fromLatin1(hash.toHex());
}

QString usbPathOf(const std::optional<PortSlots::Adapter> &adapter)
{
    return adapter ? adapter->usbPath : QString();
}

} // namespace

QStringList FleetRow::cells(const QString &message) const
{
    // A row without an adapter gets empty adapter cells rather than fewer cells, so every row has
    // one cell per column.
    const PortSlots::Adapter known = adapter.value_or(PortSlots::Adapter {});
    // The band cell is empty for -1, while the fingerprint cell shows "x". An empty hash gives an
    // empty cell, because hex() of an empty array is empty.
    return {QString::number(row),
            started.toUTC().toString(Qt::ISODate),
            QString::number(seconds, 'f', 3),
            port,
            device,
            known.manufacturer,
            known.product,
            known.serial,
            usbPathOf(adapter),
            fingerprint.text(),
            fingerprint.band >= 0 ? QString::number(fingerprint.band) : QString(),
            hex(imageSha256),
            file,
            hex(fileSha256),
            hex(sentSha256),
            hex(readbackSha256),
            fleetResultName(result),
            QString::number(blocksDone),
            QString::number(blocksTotal),
            QString::number(retries),
            keptCopy,
            message};
}

QJsonObject FleetRow::json(const QString &message) const
{
    // Only these columns become JSON numbers. Every other cell stays a string, even a hash made
    // only of digits.
    static const QStringList numeric {"row", "seconds", "band", "blocks_done", "blocks_total", "retries"};
    const QStringList names = columns();
    const QStringList values = cells(message);
    QJsonObject object;
    for (int i = 0; i < names.size(); ++i) {
        const QString &value = values.at(i);
        // Any empty cell becomes null, numeric or not. A count of 0 is the text "0", not empty, so
        // it stays the number 0.
        if (value.isEmpty())
            object.insert(names.at(i), QJsonValue());
        else if (numeric.contains(names.at(i)))
            object.insert(names.at(i), value.toDouble());
        else
            object.insert(names.at(i), value);
    }
    return object;
}
