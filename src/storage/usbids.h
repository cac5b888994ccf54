#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>
#include <utility>

// A USB adapter's vendor and product ids as the program's files write them: "1a86:7523", in
// hexadecimal, as lsusb shows them. Used by the remembered port and the device descriptions.
using UsbIds = std::pair<quint16, quint16>;

inline QString usbIdsText(UsbIds ids)
{
    return QStringLiteral("%1:%2").arg(ids.first, 4, 16, QLatin1Char('0')).arg(ids.second, 4, 16, QLatin1Char('0'));
}

// None when text is not two hexadecimal numbers of one to four digits around a colon.
inline std::optional<UsbIds> usbIdsFromText(const QString &text)
{
    static const QRegularExpression ids(QStringLiteral("^([0-9A-Fa-f]{1,4}):([0-9A-Fa-f]{1,4})$"));
    const QRegularExpressionMatch match = ids.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return UsbIds(quint16(match.captured(1).toUInt(nullptr, 16)), quint16(match.captured(2).toUInt(nullptr, 16)));
}
