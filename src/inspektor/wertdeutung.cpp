/*
 * Turns up to eight bytes into the texts of the inspector's lines, and typed texts back into
 * bytes. One table gives each kind of value its title, width and writability. Reading goes from
 * BytefensterLesen or BytefensterAus to Deutung for a text or Ganzzahlwert for a number. Writing
 * goes from WertKodieren, which returns bytes or an error text, over SchreibenPruefen, which
 * changes nothing, to BytesSchreiben, which makes no checks of its own. bits and alsBytes are
 * inverse to each other and are where the byte order is applied.
 */
#include "inspektor/wertdeutung.h"

#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "dokument/zellenspeicher.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// WertzeileVon uses the enum value as the index, so the rows must stand in the order of Wertart.
// The columns are kind, title, bytes needed and whether the line can be written. Width 0 marks
// lines that need no byte; UTF-8 works out its real length from the first byte. A writable row
// needs a width from 1 to 8, because shifts are derived from it.
constexpr std::array<Wertzeile, 16> zeilen{{
    {Wertart::Binaer, u"Binär", 1, false},
    {Wertart::Oktal, u"Oktal", 1, false},
    {Wertart::S8, u"8 Bit mit Vorzeichen", 1, true},
    {Wertart::U8, u"8 Bit ohne Vorzeichen", 1, true},
    {Wertart::S16, u"16 Bit mit Vorzeichen", 2, true},
    {Wertart::U16, u"16 Bit ohne Vorzeichen", 2, true},
    {Wertart::S32, u"32 Bit mit Vorzeichen", 4, true},
    {Wertart::U32, u"32 Bit ohne Vorzeichen", 4, true},
    {Wertart::S64, u"64 Bit mit Vorzeichen", 8, true},
    {Wertart::U64, u"64 Bit ohne Vorzeichen", 8, true},
    {Wertart::F32, u"32 Bit Gleitkomma", 4, true},
    {Wertart::F64, u"64 Bit Gleitkomma", 8, true},
    {Wertart::Windows1252, u"Windows-1252", 1, false},
    {Wertart::Utf8, u"UTF-8", 1, false},
    {Wertart::Adresse, u"Adresse", 0, false},
    {Wertart::AdresseDezimal, u"Adresse dezimal", 0, false},
}};

bool mitVorzeichen(Wertart a)
{
    return a == Wertart::S8 || a == Wertart::S16 || a == Wertart::S32 || a == Wertart::S64;
}
bool istGleitkomma(Wertart a)
{
    return a == Wertart::F32 || a == Wertart::F64;
}

// The first 'breite' bytes as an unsigned number in the given order.
uint64_t bits(const Bytefenster &f, int breite, Bytefolge folge)
{
    uint64_t w = 0;
    for (int i = 0; i < breite; ++i) {
        // The most significant byte is taken first. Bytes 34 12 with width 2 give 0x1234 in little
        // endian (index 1, then 0) and 0x3412 in big endian. The caller must have made sure that
        // 'breite' bytes were read.
        const int j = folge == Bytefolge::Little ? breite - 1 - i : i;
        w = (w << 8) | f.bytes[j];
    }
    return w;
}

// The same value with the sign of a 'breite'-byte two's complement number.
int64_t mitVorzeichenLesen(uint64_t w, int breite)
{
    // Moves the number's sign bit up to bit 63, so that the arithmetic shift back fills with
    // copies of it: 0xFF with width 1 is shifted by 56 both ways and gives -1. Width 0 would shift
    // by 64, which is undefined.
    const int schieben = 64 - 8 * breite;
    return static_cast<int64_t>(w << schieben) >> schieben;
}

// Shortest text that reads back as the same number, in the form printf's
// %g gives (C locale: a point before the fraction).
template <typename T> QString gleitkommaText(T wert)
{
    // NaN and infinity are handled first, so that the display uses the same spellings the input
    // accepts. The sign and payload of a NaN are not shown.
    if (std::isnan(wert))
        return QStringLiteral("NaN");
    if (std::isinf(wert))
        return wert < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    char puffer[64];
    // Without a precision to_chars picks the shortest digits that read back exactly, so the float
    // nearest to 0.1 shows as 0.1. That form fits well within the buffer, and no terminator is
    // written, hence the length from r.ptr.
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::general);
    return QString::fromLatin1(puffer, r.ptr - puffer);
}

// The character a code point shows: control characters as their pictures
// (U+2400..U+2421), the C1 controls by name.
QString zeichenText(char32_t c)
{
    // Line feed, 0x0A, becomes U+240A, a visible picture that does not break the single-line
    // field.
    if (c < 0x20)
        return QString(QChar(char16_t(0x2400 + c)));
    if (c == 0x7F)
        return QString(QChar(char16_t(0x2421)));
    if (c >= 0x80 && c < 0xA0)
        return QStringLiteral("Steuerzeichen");
    // fromUcs4 builds a surrogate pair for code points above U+FFFF, which a single QChar could
    // not hold.
    return QString::fromUcs4(&c, 1);
}

// Windows-1252 above 0x7F where it differs from Latin-1; 0 marks the five
// bytes the code page leaves unassigned.
constexpr char16_t cp1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// One UTF-8 character from the start of the window.
struct Utf8Zeichen {
    // ZuKurz means the bytes so far are fine but the document ends too early; Ungueltig means no
    // further byte could mend them. Deutung shows them differently.
    enum class Stand { Gut, Ungueltig, ZuKurz } stand = Stand::ZuKurz;
    char32_t codepunkt = 0;
};
Utf8Zeichen utf8Lesen(const Bytefenster &f)
{
    using S = Utf8Zeichen::Stand;
    if (f.anzahl < 1)
        return {};
    const uint8_t b0 = f.bytes[0];
    int laenge;
    char32_t c;
    // Only the second byte ever has a narrower range than 0x80 to 0xBF; which one depends on the
    // lead byte.
    uint8_t zweitesMin = 0x80, zweitesMax = 0xBF;
    if (b0 < 0x80)
        return {S::Gut, b0};
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        laenge = 2;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        laenge = 3;
        c = b0 & 0x0F;
        // No overlong forms, no surrogates.
        if (b0 == 0xE0)
            zweitesMin = 0xA0;
        if (b0 == 0xED)
            zweitesMax = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        laenge = 4;
        c = b0 & 0x07;
        // No overlong forms, nothing above U+10FFFF.
        if (b0 == 0xF0)
            zweitesMin = 0x90;
        if (b0 == 0xF4)
            zweitesMax = 0x8F;
    } else {
        // Reached by stray continuation bytes 0x80 to 0xBF, by 0xC0 and 0xC1, which could only
        // start overlong forms, and by 0xF5 upwards.
        return {S::Ungueltig, 0};
    }
    // A wrong byte among those there is wrong whatever follows.
    for (int i = 1; i < laenge && i < f.anzahl; ++i) {
        const uint8_t b = f.bytes[i];
        const uint8_t min = i == 1 ? zweitesMin : 0x80;
        const uint8_t max = i == 1 ? zweitesMax : 0xBF;
        if (b < min || b > max)
            return {S::Ungueltig, 0};
        // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        c = (c << 6) | (b & 0x3F);
    }
    // Tested after the loop on purpose: E2 41 at the end of the data is reported as invalid, E2 82
    // as too short.
    if (f.anzahl < laenge)
        return {};
    return {S::Gut, c};
}

QString codepunktText(char32_t c)
{
    // At least four digits, more where needed: U+0041, U+1F600.
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// --- Reading typed values ---

// A typed whole number: optional blanks around it, an optional sign, decimal
// digits or hex digits after "0x", "0X" or "$".
struct Zahl {
    bool negativ = false;
    bool hex = false;
    bool ueberlauf = false; // more than 64 bits
    uint64_t betrag = 0;
};
// Gives nothing if the text is not a number at all. A number that is merely too large comes back
// with ueberlauf set, so that the caller can word the error accordingly. The sign is kept apart
// from the magnitude.
std::optional<Zahl> zahlLesen(const QString &text)
{
    const QString t = text.trimmed();
    Zahl z;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        z.negativ = t[i] == QLatin1Char('-');
        ++i;
    }
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        z.hex = true;
        ++i;
    } else if (i + 1 < t.size() && t[i] == QLatin1Char('0') && (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        z.hex = true;
        i += 2;
    }
    // Catches an empty text, but also a lone sign or a prefix without digits such as 0x.
    if (i >= t.size())
        return std::nullopt;
    const unsigned basis = z.hex ? 16 : 10;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        int d = -1;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            d = ch.unicode() - '0';
        else if (z.hex && ch.toUpper() >= QLatin1Char('A') && ch.toUpper() <= QLatin1Char('F'))
            d = ch.toUpper().unicode() - 'A' + 10;
        if (d < 0)
            return std::nullopt;
        // Tests before multiplying, since the product itself could wrap. For 18446744073709551616
        // the magnitude is 1844674407370955161 before the last digit 6, and the limit is
        // 1844674407370955160, so it overflows; with a last digit 5 it still fits. Scanning goes
        // on after an overflow, so that a later wrong character still makes the text no number.
        if (z.betrag > (std::numeric_limits<uint64_t>::max() - d) / basis)
            z.ueberlauf = true;
        else
            z.betrag = z.betrag * basis + d;
    }
    return z;
}

QString titelVon(Wertart art)
{
    return QString::fromUtf16(WertzeileVon(art).titel);
}

QString hexGrenze(int breite)
{
    // Two hex digits per byte: width 2 gives 0xFFFF.
    return QStringLiteral("0x") + QString(2 * breite, QLatin1Char('F'));
}

QString bereichText(Wertart art)
{
    const int breite = WertzeileVon(art).breite;
    const int stellen = 8 * breite;
    QString von, bis;
    if (istGleitkomma(art)) {
        bis = art == Wertart::F32 ? gleitkommaText(std::numeric_limits<float>::max())
                                  : gleitkommaText(std::numeric_limits<double>::max());
        return QStringLiteral("Für „%1“ sind Zahlen von -%2 bis %2 erlaubt (mit Komma oder Punkt, auch mit "
                              "Exponent wie 1.5e-3), dazu „NaN“, „∞“ und „-∞“; hexadezimal mit „0x“ oder „$“ "
                              "davor die Bits der Zahl von 0x0 bis %3.")
            .arg(titelVon(art), bis, hexGrenze(breite));
    }
    if (mitVorzeichen(art)) {
        // Shifting the 64-bit limits down gives those of the width: for 16 bits, -32768 and 32767.
        // Only writable lines get here, so the shift stays below 64.
        von = QString::number(std::numeric_limits<int64_t>::min() >> (64 - stellen));
        bis = QString::number(std::numeric_limits<int64_t>::max() >> (64 - stellen));
    } else {
        von = QStringLiteral("0");
        bis = QString::number(std::numeric_limits<uint64_t>::max() >> (64 - stellen));
    }
    return QStringLiteral("Für „%1“ sind ganze Zahlen von %2 bis %3 erlaubt, hexadezimal mit „0x“ oder „$“ "
                          "davor von 0x0 bis %4.")
        .arg(titelVon(art), von, bis, hexGrenze(breite));
}

// Builds the failure result with empty bytes. 'zahl' tells whether the text was a number outside
// the range or no number at all; an empty input asks for a value whatever 'zahl' says.
Kodierung fehler(Wertart art, const QString &eingabe, bool zahl)
{
    const QString t = eingabe.trimmed();
    QString anfang;
    if (t.isEmpty())
        anfang = QStringLiteral("Bitte einen Wert eingeben. ");
    else if (!zahl)
        anfang = QStringLiteral("„%1“ ist keine Zahl. ").arg(t);
    else
        anfang = QStringLiteral("%1 liegt außerhalb des Bereichs. ").arg(t);
    // The range text is joined on and not passed through arg() together with the input, so a typed
    // %2 stays as it is.
    return {QByteArray(), anfang + bereichText(art)};
}

QByteArray alsBytes(uint64_t w, int breite, Bytefolge folge)
{
    QByteArray b(breite, '\0');
    for (int i = 0; i < breite; ++i) {
        // Byte i counts from the least significant end: 0x1234 with width 2 is stored as 34 12 in
        // little endian and 12 34 in big endian.
        const char byte = static_cast<char>(w >> (8 * i));
        b[folge == Bytefolge::Little ? i : breite - 1 - i] = byte;
    }
    return b;
}

// A decimal floating-point text (point or one comma, exponent, "NaN",
// "inf", "∞"), or nothing.
template <typename T> std::optional<T> gleitkommaLesen(QString t)
{
    t = t.trimmed();
    bool negativ = false;
    if (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) {
        negativ = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    // Must come before the ASCII test below, which would reject this character.
    if (t == QStringLiteral("∞"))
        return negativ ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    // 1,5 is read as 1.5. In 1.234,5 the comma stays, from_chars stops at it, and the text is
    // refused instead of being guessed at.
    if (!t.contains(QLatin1Char('.')) && t.count(QLatin1Char(',')) == 1)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only what from_chars reads as a whole; a second sign is not a number.
    if (t.isEmpty() || t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-')))
        return std::nullopt;
    for (QChar ch : t)
        if (ch.unicode() > 127)
            return std::nullopt;
    const QByteArray a = t.toLatin1();
    const char *ende = a.constData() + a.size();
    T wert{};
    auto r = std::from_chars(a.constData(), ende, wert, std::chars_format::general);
    // Text left over after a valid start, as in 12abc, makes the whole input invalid.
    if (r.ptr != ende)
        return std::nullopt;
    // from_chars gives no value in this case and one code for both directions, so a second, wider
    // reading tells them apart. For float, 1e-50 becomes 0, while 1e39 exceeds the maximum and
    // returns NaN as the mark that WertKodieren looks for.
    if (r.ec == std::errc::result_out_of_range) {
        // Too small for the type rounds to it (down to zero); too large is
        // out of range, which the caller tells from the magnitude.
        long double breit{};
        auto r2 = std::from_chars(a.constData(), ende, breit, std::chars_format::general);
        if (r2.ptr != ende || r2.ec != std::errc())
            breit = std::numeric_limits<long double>::infinity();
        if (std::fabs(breit) > static_cast<long double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::quiet_NaN(); // out of range
        wert = static_cast<T>(breit);
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    // The sign was cut off at the start and is put back here, which also keeps -0 distinct from 0.
    return negativ ? -wert : wert;
}

} // namespace

std::span<const Wertzeile> Wertzeilen()
{
    return zeilen;
}

const Wertzeile &WertzeileVon(Wertart art)
{
    // Direct index without a bounds check; it relies on the table's order.
    return zeilen[static_cast<size_t>(art)];
}

QString KeinWert()
{
    return QStringLiteral("–");
}

// Collects the cells from 'position' on until eight are read or one is not canonical, so anzahl
// tells the later functions which widths can be read. A negative position means no document and
// gives no bytes.
Bytefenster BytefensterLesen(const Zellenspeicher &speicher, qint64 position)
{
    Bytefenster f;
    f.position = position;
    if (position < 0)
        return f;
    const char *roh = speicher.rohdaten();
    // The cell is asked about before its raw byte is read, so rejected cells are not touched.
    while (f.anzahl < 8 && speicher.kanonisch(position + f.anzahl)) {
        f.bytes[f.anzahl] = static_cast<uint8_t>(roh[position + f.anzahl]);
        ++f.anzahl;
    }
    return f;
}

Bytefenster BytefensterAus(qint64 position, const QByteArray &bytes)
{
    Bytefenster f;
    f.position = position;
    // Bytes beyond the eighth are ignored.
    f.anzahl = static_cast<int>(std::min<qsizetype>(bytes.size(), 8));
    for (int i = 0; i < f.anzahl; ++i)
        f.bytes[i] = static_cast<uint8_t>(bytes[i]);
    return f;
}

QString Deutung(Wertart art, const Bytefenster &f, Bytefolge folge)
{
    if (f.position < 0)
        return KeinWert();
    // These kinds are settled before the width test: the addresses need no bytes, so they also
    // show at the end of the document, and UTF-8 finds its length itself.
    switch (art) {
    case Wertart::Adresse:
        // AdressText is given 32 bits; a larger offset shows the dash and not a truncated address.
        return f.position <= std::numeric_limits<int32_t>::max() ? AdressText(static_cast<int32_t>(f.position))
                                                                 : KeinWert();
    case Wertart::AdresseDezimal:
        return QString::number(f.position);
    case Wertart::Utf8: {
        const Utf8Zeichen z = utf8Lesen(f);
        if (z.stand == Utf8Zeichen::Stand::ZuKurz)
            return KeinWert();
        if (z.stand == Utf8Zeichen::Stand::Ungueltig)
            return QStringLiteral("ungültig");
        return zeichenText(z.codepunkt) + QStringLiteral(" (") + codepunktText(z.codepunkt) + QLatin1Char(')');
    }
    default:
        break;
    }
    const int breite = WertzeileVon(art).breite;
    // Three bytes before the end, the 16-bit lines still show a value and the 32-bit lines the
    // dash. After this test bytes[0] exists for the single-byte lines below.
    if (f.anzahl < breite)
        return KeinWert();
    const uint64_t w = bits(f, breite, folge);
    switch (art) {
    case Wertart::Binaer:
        return QStringLiteral("%1").arg(uint(f.bytes[0]), 8, 2, QLatin1Char('0'));
    case Wertart::Oktal:
        return QStringLiteral("%1").arg(uint(f.bytes[0]), 3, 8, QLatin1Char('0'));
    case Wertart::Windows1252: {
        const uint8_t b = f.bytes[0];
        if (b >= 0x80 && b < 0xA0) {
            const char16_t c = cp1252[b - 0x80];
            return c ? QString(QChar(c)) : QStringLiteral("nicht belegt");
        }
        return zeichenText(b);
    }
    case Wertart::F32:
        // The bits are reinterpreted, not converted: 0x3F800000 shows as 1.
        return gleitkommaText(std::bit_cast<float>(static_cast<uint32_t>(w)));
    case Wertart::F64:
        return gleitkommaText(std::bit_cast<double>(w));
    default:
        break;
    }
    if (mitVorzeichen(art))
        return QString::number(mitVorzeichenLesen(w, breite));
    return QString::number(w);
}

std::optional<qint64> Ganzzahlwert(Wertart art, const Bytefenster &f, Bytefolge folge)
{
    if (f.position < 0)
        return std::nullopt;
    switch (art) {
    case Wertart::Adresse:
    case Wertart::AdresseDezimal:
        return f.position;
    case Wertart::Utf8: {
        const Utf8Zeichen z = utf8Lesen(f);
        if (z.stand != Utf8Zeichen::Stand::Gut)
            return std::nullopt;
        return qint64(z.codepunkt);
    }
    case Wertart::F32:
    case Wertart::F64:
        // Floating-point lines have no whole number to hand on, even when their value happens to
        // be one.
        return std::nullopt;
    default:
        break;
    }
    // The binary, octal and Windows-1252 lines also come through here and give the plain byte
    // value.
    const int breite = WertzeileVon(art).breite;
    if (f.anzahl < breite)
        return std::nullopt;
    const uint64_t w = bits(f, breite, folge);
    if (mitVorzeichen(art))
        return mitVorzeichenLesen(w, breite);
    return static_cast<qint64>(w);
}

Kodierung WertKodieren(Wertart art, const QString &eingabe, Bytefolge folge)
{
    const Wertzeile &zeile = WertzeileVon(art);
    // Must precede the shift below: lines of width 0 are not writable, and for them it would be a
    // shift by 64.
    if (!zeile.schreibbar)
        return {QByteArray(), QStringLiteral("„%1“ kann nicht geändert werden.").arg(titelVon(art))};
    const int breite = zeile.breite;
    const int stellen = 8 * breite;
    const uint64_t maske = std::numeric_limits<uint64_t>::max() >> (64 - stellen);
    // Read once for both branches. For a floating-point line a failure here is not an error yet,
    // since 1.5 is no whole number but still valid there.
    const std::optional<Zahl> z = zahlLesen(eingabe);

    if (istGleitkomma(art)) {
        // Hex digits are the bits of the number.
        if (z && z->hex) {
            // A sign makes no sense in front of a bit pattern, so -0x1 is refused here although
            // whole-number lines accept it.
            if (z->negativ)
                return fehler(art, eingabe, false);
            if (z->ueberlauf || z->betrag > maske)
                return fehler(art, eingabe, true);
            // 0x3F800000 in the 32-bit line writes 00 00 80 3F in little endian, the number 1.
            return {alsBytes(z->betrag, breite, folge), QString()};
        }
        const QString t = eingabe.trimmed();
        // A NaN read from a text that is not one marks a value out of range.
        const bool istNaN = t.contains(QStringLiteral("nan"), Qt::CaseInsensitive);
        uint64_t muster;
        if (art == Wertart::F32) {
            const std::optional<float> w = gleitkommaLesen<float>(eingabe);
            if (!w)
                return fehler(art, eingabe, false);
            if (std::isnan(*w) && !istNaN)
                return fehler(art, eingabe, true);
            muster = std::bit_cast<uint32_t>(*w);
        } else {
            const std::optional<double> w = gleitkommaLesen<double>(eingabe);
            if (!w)
                return fehler(art, eingabe, false);
            if (std::isnan(*w) && !istNaN)
                return fehler(art, eingabe, true);
            muster = std::bit_cast<uint64_t>(*w);
        }
        return {alsBytes(muster, breite, folge), QString()};
    }

    if (!z)
        return fehler(art, eingabe, false);
    if (z->ueberlauf)
        return fehler(art, eingabe, true);
    uint64_t muster;
    if (z->negativ) {
        // -0 is 0 in every line; below that only the signed lines go.
        const uint64_t grenze = mitVorzeichen(art) ? (uint64_t(1) << (stellen - 1)) : 0;
        if (z->betrag > grenze)
            return fehler(art, eingabe, true);
        // Two's complement cut to the width: -1 in 16 bits gives 0xFFFF. The limit above is one
        // more than for positive values, so -128 fits in 8 bits as 0x80 and -129 is refused.
        muster = (~z->betrag + 1) & maske;
    } else {
        // Hex digits may give any bits of the width; a decimal signed value
        // stops at the largest positive one.
        const uint64_t grenze = mitVorzeichen(art) && !z->hex ? maske >> 1 : maske;
        if (z->betrag > grenze)
            return fehler(art, eingabe, true);
        muster = z->betrag;
    }
    return {alsBytes(muster, breite, folge), QString()};
}

// Returns an empty text if the bytes may be written, otherwise the message to show. Position 0
// passes without a look at the cell before it, so an empty document can take a value.
QString SchreibenPruefen(const Zellenspeicher &speicher, qint64 position, int anzahl)
{
    if (position < 0)
        return QStringLiteral("Kein Dokument.");
    // As typing: the cell right after the data takes a byte, later ones not.
    if (position > 0 && speicher.hexTextAn(position - 1).isEmpty())
        return QStringLiteral("Hinter dem Ende des Dokuments kann nichts geschrieben werden. Der Wert wurde "
                              "nicht übernommen.");
    // The end may touch the limit exactly; one byte more refuses the whole value, so nothing is
    // written in part.
    if (position + anzahl > Zellenspeicher::groessteLaenge)
        return zuLangText();
    return QString();
}

void BytesSchreiben(Zellenspeicher &speicher, qint64 position, const QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const qint64 p = position + i;
        const uint8_t b = static_cast<uint8_t>(bytes[i]);
        speicher.setHexTextAn(p, HexZelle(b));
        speicher.setAsciiTextAn(p, AsciiZeichen(b));
        // Checked after each byte and not once at the end, so that a value crossing into a new row
        // finds that row already there.
        if (!speicher.hexText(Gitter::Spalten, speicher.zeilenzahl() - 1).isEmpty())
            speicher.ZeileAnhaengen();
    }
}
