#pragma once

#include "wording/languagemode.h"

#include <QString>

class QWidget;

// Every control explains itself: what qv540-settings(7) says of it (SettingHelp) becomes its
// tooltip, its status tip and its accessible description, in the window's language.
namespace ControlHelp {

// Explains the controls of a window that the page has an entry for (not those of the dialogs it
// owns, windows of their own that explain theirs), keyed as ControlNames keys them: a dialog's
// by its object name, a point and theirs, the main window's by their own object names. A
// command of the main window's toolbar keeps the caption table's tooltip; its status tip and
// its button's description explain it. Called again after every language switch.
void explain(QWidget *window, LanguageMode mode);

// Gives one control text as its tooltip, status tip and accessible description.
void describe(QWidget *control, const QString &text);

} // namespace ControlHelp
