#pragma once

#include <QString>

// The numbers behind the frequency raster and the texts kept as typed: what the frequency entry,
// the test-frequency rules and the codec share; and how a text is written on one line where the
// tools and messages show it.

// A frequency in 10 Hz units lowered onto the nearer of the 5 kHz and 6.25 kHz rasters (the one
// that changes it less): 43612345 -> 43612000, 43600700 -> 43600625.
qint64 snapUnitsToStep(qint64 units);

// The remainder of value divided by step, as the test-frequency dialog needs it: value itself
// below one step, 0 when the quotient is whole to 15 significant digits (so that rounding
// errors of binary fractions do not count), otherwise value - k * step for the smallest k that
// brings it below one step.
double remainderOf(double step, double value);

// The decimal number at the start of a text, as the scan delays and the test frequencies hold
// their values: leading blanks, a sign, digits and a fraction; 0 when the text starts with no
// number ("12abc" -> 12, "abc" -> 0).
double leadingNumber(QStringView text);

// What a text written on one line escapes: always its control characters (C0, DEL and C1), as
// "\x0A", since a radio's memory and a file may hold any; a text between quotes also its
// backslashes ("\\") and quotes ("\"").
enum class Escapes { Controls, ControlsAndQuotes };
QString escapedText(QStringView text, Escapes escapes);

// The most characters of a value that a message quotes.
inline constexpr qsizetype ExcerptLength = 40;

// A value as a message that refuses it quotes it: escapedText, cut to length (ExcerptLength)
// characters with "…" in place of the rest, so that neither a long value nor a NUL in it
// (written "\x00") can bury the reason that follows it. Only the characters shown are looked at,
// however long the value.
QString excerptOf(QStringView text, Escapes escapes = Escapes::ControlsAndQuotes, qsizetype length = ExcerptLength);
