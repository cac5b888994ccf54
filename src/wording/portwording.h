#pragma once

#include "link/portslots.h"
#include "wording/messages.h"

// Why a serial port cannot be opened, in the words of one language: "Permission denied: the
// port is in use by minicom (process 1234)."
namespace PortWording {

QString reasonText(const PortSlots::Problem &problem, const MessageWording &wording);
// The program holding a port: "minicom (process 1234)".
QString holderText(const PortSlots::Holder &holder, const MessageWording &wording);

// What a port's adapter is, as far as the system says: its maker and product, its USB ids and,
// for a known USB serial chip, the chip's family: "QinHeng Electronics USB Serial, USB
// 1a86:7523, WCH CH340/CH341 chip". Empty when the system says nothing (a port on the board).
QString adapterText(const PortSlots::Adapter &adapter, const MessageWording &wording);

} // namespace PortWording
