#pragma once

#include <QString>

// The Traditional Chinese form of a Simplified Chinese text, character for character: each
// character takes the first Traditional form OpenCC's character table gives it; characters
// without one (digits, Latin letters, punctuation), and those whose form would not be a single
// character, come back unchanged. So the text keeps its length. Without OpenCC's data, or with a
// table it cannot read, the text comes back as it is.
QString toTraditional(const QString &simplified);

namespace TraditionalConversion {

// OpenCC's character table, by its full path in OpenCC's own data folder: never a file of the
// working or the temporary folder.
QString tablePath();
// Whether toTraditional converts: the table was there and OpenCC could read it.
bool available();
// For tests: converts with the table at this full path from now on (a broken one, say).
void useTable(const QString &table);

} // namespace TraditionalConversion
