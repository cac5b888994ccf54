#pragma once

#include "wording/languagemode.h"

#include <QHash>
#include <QString>

// What each setting does, as the manual page qv540-settings(7) says it: the page the program
// carries, English and Simplified Chinese, read once and kept; Traditional Chinese is the
// Simplified text converted. An entry of the page names the controls it explains in a comment
// before it (`.\" control: KEY ...`: the main window's controls by their object names, a
// dialog's by the dialog's object name, a point and their own; a key ending in "*" names every
// control whose key starts so). What a control shows of it is the entry's first lines, up to its
// first line break: plain text, short enough for a tooltip.
namespace SettingHelp {

// The explanation of the control of key in a language; empty when the page has none.
QString of(const QString &key, LanguageMode mode);

// Each control key a page's roff names, with its entry's first lines as plain text.
QHash<QString, QString> entriesOf(const QString &roff);

// The roff source of the settings page in a language, from the program's resources.
QString roffOf(LanguageMode mode);

} // namespace SettingHelp
