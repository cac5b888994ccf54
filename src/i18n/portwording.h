#pragma once

#include "i18n/messages.h"
#include "link/portslots.h"

// Why a serial port cannot be opened, in the words of one language: "Permission denied: the
// port is in use by minicom (process 1234)."
namespace PortWording {

QString reasonText(const PortSlots::Problem &problem, const MessageWording &wording);
// The program holding a port: "minicom (process 1234)".
QString holderText(const PortSlots::Holder &holder, const MessageWording &wording);

} // namespace PortWording
