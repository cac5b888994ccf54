#pragma once

#include "wording/messages.h"

#include <QList>
#include <QString>

// How the window says what a command did.
namespace CommandWording {

// Channels by number: "channel 5", "channels 2 to 4" for a run, "channels 1, 3, 7" otherwise.
QString channels(const QList<int> &rows, const MessageWording &wording);

} // namespace CommandWording
