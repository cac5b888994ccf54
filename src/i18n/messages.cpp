/*
 * Traditional Chinese is made from the Simplified text; any other mode but Simplified gives
 * English.
 */
#include "wording/messages.h"

#include "i18n/totraditional.h"

QString Message::text(LanguageMode mode) const
{
    switch (mode) {
    case Language::Simplified: return QString::fromUtf8(simplified);
    case Language::Traditional: return toTraditional(QString::fromUtf8(simplified));
    default: return QString::fromUtf8(english);
    }
}
