#pragma once
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>

class Zellenspeicher;

// What the data inspector shows of the bytes at a position of a document:
// the byte in bits and octal, the bytes from there as integers of 8 to 64
// bits, as floating-point numbers, as characters, and the position itself.
// The reverse as well: a value typed into one of the number lines as the
// bytes it stands for. Nothing here needs a window.

enum class Wertart {
    Binaer,
    Oktal,
    S8,
    U8,
    S16,
    U16,
    S32,
    U32,
    S64,
    U64,
    F32,
    F64,
    Windows1252,
    Utf8,
    Adresse,
    AdresseDezimal,
};

enum class Bytefolge { Little, Big };

struct Wertzeile {
    Wertart art;
    // Caption of the line.
    const char16_t *titel;
    // Bytes the value needs (0: the position alone, the UTF-8 line: up to 4).
    int breite;
    // Whether a value typed into the line can be written back as bytes.
    bool schreibbar;
};

// Every line of the inspector, in the order it shows them.
std::span<const Wertzeile> Wertzeilen();
const Wertzeile &WertzeileVon(Wertart art);

// Shown where a line has no value: too few bytes after the position, or one
// of them is a cell that does not hold two digits.
QString KeinWert();

// The bytes from a position on, as far as they are whole: at most eight,
// stopping at the first cell that is not two digits (a digit being typed, an
// empty cell) and at the end of the document. Reads at most eight cells.
struct Bytefenster {
    qint64 position = -1; // -1: no position (no document)
    uint8_t bytes[8] = {};
    int anzahl = 0;
};
Bytefenster BytefensterLesen(const Zellenspeicher &speicher, qint64 position);
// The same from plain bytes (tests, fuzzing).
Bytefenster BytefensterAus(qint64 position, const QByteArray &bytes);

// The text of one line.
QString Deutung(Wertart art, const Bytefenster &f, Bytefolge folge);

// The line's value as a whole number for the decimal/hex converter: the
// integer (an unsigned 64-bit value above the signed range as the signed
// number with the same bits), the byte of the bit, octal and character
// lines, the code point of the UTF-8 line, the position. None for the
// floating-point lines and where the line has no value.
std::optional<qint64> Ganzzahlwert(Wertart art, const Bytefenster &f, Bytefolge folge);

// A value typed into a writable line, as the bytes it stands for in the
// given order: a decimal number (floating-point lines also with a fraction,
// an exponent, "NaN", "∞"/"inf"), or hex digits after "0x" or "$" (for the
// floating-point lines the bits of the number). Either the bytes (exactly
// the line's width) or a German message naming what the line takes.
struct Kodierung {
    QByteArray bytes;
    QString fehler;
    bool ok() const { return fehler.isEmpty(); }
};
Kodierung WertKodieren(Wertart art, const QString &eingabe, Bytefolge folge);

// Whether 'anzahl' bytes can be written at 'position' of the document as
// typing there would: the position is inside the data or right after its
// end, and the document does not grow past the largest one. A German message
// otherwise.
QString SchreibenPruefen(const Zellenspeicher &speicher, qint64 position, int anzahl);

// Writes the bytes at 'position' as two-digit cells with their characters,
// appending a row whenever the last cell gets filled, as typing does.
// SchreibenPruefen must have allowed it.
void BytesSchreiben(Zellenspeicher &speicher, qint64 position, const QByteArray &bytes);
