#pragma once
#include <QString>
#include <cstdint>

// Text forms of bytes and addresses used by every grid cell, address,
// view character and progress line.

// "0".."9", "A".."F" for 0..15; empty text for any other value.
QString HexZiffer(int wert);

// Value of a hex digit character, or -1 if it is not one of "0".."9", "A".."F".
int ZiffernWert(QChar zeichen);

// Byte value of a hex cell text: two digits, or one digit read as if preceded
// by "0". Characters after the second are ignored. Texts that are not made of
// digits count their non-digits as 0; an empty text gives 0.
int HexWert(const QString &text);

// Whether a cell text is the canonical form of a byte: exactly two
// upper-case hex digits. The store keeps such cells as bytes alone, and the
// search compares them as bytes.
bool ZweiZiffern(const QString &text);

// The digits "0".."9", "A".."F" by value, for texts built byte by byte.
extern const char HexZiffern[17];

// The two-digit hex cell text of a byte ("00".."FF").
QString HexZelle(uint8_t b);

// Address text of an offset: eight hex digits with "x" after the fourth
// ("0001x2345"). Defined for 0..2147483647.
QString AdressText(int32_t offset);

// The one-character view text of a byte (code point U+0000..U+00FF).
QString AsciiZeichen(uint8_t b);

// "Fortschritt: " + x with one decimal in five characters + " % " + d+1 blocks
// "Û", where d = x / 5 without fraction.
QString FortschrittText(double x);

// d = x / 5 without fraction, as the progress bar uses it (5 * d).
int FortschrittStufe(double x);
