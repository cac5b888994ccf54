#pragma once

#include "wording/languagemode.h"

#include <QLocale>

// The locale of a language as the toolkit shows it: Simplified Chinese is China's, Traditional
// Chinese Taiwan's, English (and any other value) American English.
QLocale toolkitLocale(LanguageMode mode);

// The toolkit's own texts (file, print and progress dialogs, the context menus of text boxes,
// its error strings) in the language in force: Simplified or Traditional Chinese from the
// toolkit's translations (Debian's qt6-translations-l10n), English otherwise. Whether they were
// found is returned; without them the toolkit speaks English. The language's locale
// (toolkitLocale) becomes the default one, which widgets created afterwards take: the formats of
// their numbers, sizes and dates, and the names of file types.
bool useToolkitLanguage(LanguageMode mode);
