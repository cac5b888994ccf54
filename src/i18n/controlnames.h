#pragma once

#include "wording/languagemode.h"

#include <QString>

// The names a screen reader gives the window's controls, in the user's language: a control
// with a caption is named by it; those without one (the tables, the progress bar, the embedded
// texts) by names of the program's own, which sighted users never see.
namespace ControlNames {

// A caption as a name: without its mnemonic ("(&D)", "&") and a trailing colon.
QString plainCaption(QString caption);

// The name of the control the caption of key names. The DTMF page's captions are Chinese in every
// language; in English their controls are named as the comparison names them ("DTMF rate").
QString ofCaption(const QString &key, LanguageMode mode);

// The name of a control without a caption, by its window's and its own object name
// ("Form7.Text1", "Grid1", "ProgressBar1"); empty for a key without one.
QString of(const QString &key, LanguageMode mode);

// The channel table's columns by field (0 the channel number to 8 scan): the visible headers,
// but for the two tone columns, which share one, and the bandwidth column.
QString ofChannelColumn(int field, LanguageMode mode);
// An open editor of the channel table: "Channel 3, RX frequency".
QString ofChannelCell(int channel, int field, LanguageMode mode);

// A port slot: "COM3, /dev/ttyUSB0", or "COM3" without a device.
QString ofPortSlot(int number, const QString &device);

} // namespace ControlNames
