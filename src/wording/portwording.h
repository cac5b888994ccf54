#pragma once

#include "link/portidentity.h"
#include "link/portslots.h"
#include "wording/messages.h"

// Why a serial port cannot be opened, in the words of one language: "Permission denied: the
// port is in use by minicom (process 1234)."
namespace PortWording {

QString reasonText(const PortSlots::Problem &problem, const MessageWording &wording);
// The program holding a port: "minicom (process 1234)".
QString holderText(const PortSlots::Holder &holder, const MessageWording &wording);

// What a port's adapter is, as far as the system says: its maker and product, its USB ids,
// for a known USB serial chip the chip's family, and its serial number and USB port where known:
// "QinHeng Electronics USB Serial, USB 1a86:7523, WCH CH340/CH341 chip, USB port 1-1.2". Empty
// when the system says nothing (a port on the board).
QString adapterText(const PortSlots::Adapter &adapter, const MessageWording &wording);

// What a remembered port is known by, to tell two cables apart: "WCH CH340/CH341 chip, serial
// number A1, USB port 1-1.2"; a port on the board or a pseudo-terminal by its device.
QString identityText(const PortIdentity &identity, const MessageWording &wording);
// A device as a message beside its slot's number names it: "ttyUSB0" for /dev/ttyUSB0, any
// other path whole; control characters escaped.
QString deviceText(const QString &device);
// A slot as a message names it: "COM3 (ttyUSB0)".
QString slotText(const PortSlots::Entry &slot);

} // namespace PortWording
