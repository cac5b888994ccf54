/*
 * Turns a session's outcome into fixed result names and a JSON object that has every key, with
 * null for unknown values.
 */
#include "link/sessionoutcome.h"

#include <QJsonArray>
#include <QJsonValue>

QString SessionOutcome::nameOf(Result result)
{
    switch (result) {
    case Result::Ok: return QStringLiteral("OK");
    case Result::NotThere: return QStringLiteral("NOT_THERE");
    case Result::PortBusy: return QStringLiteral("PORT_BUSY");
    case Result::NoAnswer: return QStringLiteral("NO_ANSWER");
    case Result::CutOff: return QStringLiteral("CUT_OFF");
    case Result::BandMismatch: return QStringLiteral("BAND_MISMATCH");
    case Result::Differs: return QStringLiteral("DIFFERS");
    }
    // Reached only for a value outside the enumeration, giving an empty name.
    return {};
}

namespace {

QJsonValue textOrNull(const QString &text)
{
    // An empty text becomes JSON null rather than an empty string.
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

QJsonValue adapterJson(const PortSlots::Adapter &adapter)
{
    const auto &ids = adapter.usbIds;
    // The chip family is looked up only when USB vendor and product ids are known; otherwise it is
    // null.
    const QString chip = ids ? PortSlots::chipFamily(ids->first, ids->second) : QString();
    return QJsonObject {
        {"vendor", textOrNull(adapter.manufacturer)}, {"product", textOrNull(adapter.product)},
        {"serial", textOrNull(adapter.serial)},       {"chip", textOrNull(chip)},
        {"usb_path", textOrNull(adapter.usbPath)},
    };
}

} // namespace

QJsonObject SessionOutcome::json() const
{
    QJsonObject object {
        {"port", port},
        {"device", textOrNull(device)},
        {"adapter", adapter && adapter->isKnown() ? adapterJson(*adapter) : QJsonValue()},
        {"model", textOrNull(model)},
        {"band", band >= 0 ? QJsonValue(band) : QJsonValue()},
        {"result", result ? QJsonValue(nameOf(*result)) : QJsonValue()},
        {"blocks_done", blocksDone},
        {"blocks_total", blocksTotal},
        {"seconds", qRound(seconds * 1000) / 1000.0},
        {"sha256", sha256 ? QJsonValue(QString::fromLatin1(sha256->toHex())) : QJsonValue()},
    };
    // Added only when read, as a two-number array in the stored order.
    if (powerTuning)
        object.insert("power_tuning", QJsonArray {(*powerTuning)[0], (*powerTuning)[1]});
    return object;
}
