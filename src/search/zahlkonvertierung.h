#pragma once
#include <QString>

#include <cstdint>
#include <optional>

// Number conversions of the decimal/hex converter and the go-to dialog,
// without windows.

// A value as upper-case hex digits, at least eight of them (a negative value
// as the 16 digits of its 64-bit two's complement), padded with "0" to a
// multiple of four digits, with "x" between the groups of four:
// 255 -> "0000x00FF", 4294967296 -> "0001x0000x0000", -1 -> "FFFFxFFFFxFFFFxFFFF".
QString HexGruppen(qint64 wert);

// Reads a whole text as a signed 64-bit integer: optional leading blanks, an
// optional sign "-" or "+", then decimal digits; or hex digits after "$",
// "x", "X", "0x" or "0X". Nothing may follow the digits. A decimal value must
// lie within the 64-bit range; a hex value may use all 64 bits and is read as
// two's complement ("$FFFFFFFFFFFFFFFF" is -1). Empty when the text is not
// such a number.
std::optional<qint64> GanzzahlLesen(const QString &text);

// A hex text read character by character, as it is typed: "x", "X" and "$"
// are skipped wherever they stand, every other character must be a hex digit
// (either case). After every character, skipped ones included, the digits so
// far are converted into a 32-bit signed value: 80000000 to FFFFFFFF read as
// negative numbers; no digit yet, or a value above FFFFFFFF, fails.
struct HexLesung {
    enum class Ende {
        Fertig,          // every character was read and converted
        FalschesZeichen, // reading stopped at a character that is not allowed
        KeinInteger,     // a conversion failed (see IntegerFehlerText)
    };
    Ende ende = Ende::Fertig;
    // Value of the last conversion that succeeded, if any did.
    std::optional<int32_t> wert;
    // The digits collected when reading stopped; for KeinInteger the digits
    // whose conversion failed.
    QString ziffern;
};
HexLesung HexZeichenweiseLesen(const QString &text);

// Message of a failed integer conversion of "$" followed by the digits.
QString IntegerFehlerText(const QString &ziffern);

// What the converter does with its input after a change.
struct Umwandlung {
    // The new result text; empty keeps the result shown so far.
    std::optional<QString> ergebnis;
    // The input is not a number and is to be emptied (decimal direction).
    bool eingabeLeeren = false;
    // Message of a failed integer conversion (hex direction), or empty.
    QString fehler;
};
// Decimal to hex: a whole 64-bit number gives its HexGruppen text; anything
// else empties the input and the result becomes "0".
Umwandlung DezimalNachHex(const QString &eingabe);
// Hex to decimal, as typed (HexZeichenweiseLesen): the result is the value of
// the characters read so far, in decimal. A character that is not allowed
// ends the conversion silently.
Umwandlung HexNachDezimal(const QString &eingabe);

// A number taken from the clipboard into the converter's input or the go-to
// address field: without the blanks and line ends around it, which copied
// text often brings along.
QString Ablagewert(const QString &ablage);
