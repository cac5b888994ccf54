#pragma once

#include "wording/languagemode.h"

#include <QString>
#include <QStringList>

// The window's manual as Help Topics shows it. The program carries the very manual pages that are
// installed for man(1), English and Simplified Chinese, and turns their roff into HTML here;
// Traditional Chinese is the Simplified page converted. Only the part of man(7) that the pages
// use is understood: anything else is named in `unknown`, so that a test sees a page outgrow it.
namespace ManualPage {

struct Html
{
    QString text;        // a contents list of the sections, then the sections
    QStringList unknown; // requests and escapes the conversion does not know, as written
};

Html fromRoff(const QString &roff);

// The roff source of the window's manual in a language, from the program's resources.
QString roffOf(LanguageMode mode);

// The window's manual in a language, as HTML.
QString htmlOf(LanguageMode mode);

} // namespace ManualPage
