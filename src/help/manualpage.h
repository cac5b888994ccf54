#pragma once

#include "wording/languagemode.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The manual pages as Help shows them. The program carries the very manual pages that are
// installed for man(1), English and Simplified Chinese, and turns their roff into HTML here;
// Traditional Chinese is the Simplified page converted. Only the part of man(7) that the pages
// use is understood: anything else is named in `unknown`, so that a test sees a page outgrow it.
namespace ManualPage {

// A section's or subsection's heading: its anchor in the HTML ("section3", "section3.2") and its
// text as shown.
struct Heading
{
    QString anchor;
    QString text;
};

struct Html
{
    QString text;            // a contents list of the sections, then the sections
    QStringList unknown;     // requests and escapes the conversion does not know, as written
    QStringList sections;    // each section alone, heading and text, in the page's order
    QList<Heading> headings; // every section's and subsection's heading, in the page's order
};

Html fromRoff(const QString &roff);

// The pages the program carries, by their installed names ("qv540.1", "qv540-guide.7").
QStringList pages();

// The roff source of a page in a language, from the program's resources; empty for a page the
// program does not carry.
QString roffOf(const QString &page, LanguageMode mode);
// The window's manual.
inline QString roffOf(LanguageMode mode)
{
    return roffOf(QStringLiteral("qv540.1"), mode);
}

// A page in a language as HTML: whole (section 0), or one of its sections alone (1 the first).
// A reference to a carried page ("qv540-settings(7)") links to it ("qv540-settings.7"), and a
// section named in the text links to it ("#section4", "qv540.1#section15"): a heading in capitals
// as a word of its own, or between quotes followed by 一节 ("section") or after "section".
QString htmlOf(const QString &page, LanguageMode mode, int section = 0);

// The number of the section of a page whose English heading is `heading` (1 the first), 0 when
// there is none. The Chinese page has its sections in the same order.
int sectionOf(const QString &page, const QString &heading);

// How a message the window shows stands in the entry of a page that explains it ("When it does
// not work"): the first sentence of its wording, what it names (a port, a file) standing for any
// text.
QRegularExpression entryOf(const QString &wording);

} // namespace ManualPage
