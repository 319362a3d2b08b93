/*
 * Converts between byte values and the texts shown for them, using one digit table for output and
 * ZiffernWert for input. Lower-case letters are not digits here, so callers convert them
 * beforehand.
 */
#include "dokument/hexcodec.h"

#include <cmath>

// Sixteen digits and the terminating null. The extern declaration in the header gives this
// constant external linkage.
const char HexZiffern[17] = "0123456789ABCDEF";

QString HexZiffer(int wert)
{
    if (wert < 0 || wert > 15)
        return QString();
    return QString(QLatin1Char(HexZiffern[wert]));
}

int ZiffernWert(QChar zeichen)
{
    const char16_t c = zeichen.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool ZweiZiffern(const QString &text)
{
    return text.size() == 2 && ZiffernWert(text.at(0)) >= 0 && ZiffernWert(text.at(1)) >= 0;
}

int HexWert(const QString &text)
{
    auto wert = [](QChar c) {
        const int w = ZiffernWert(c);
        return w < 0 ? 0 : w;
    };
    if (text.isEmpty())
        return 0;
    if (text.size() == 1)
        return wert(text.at(0));
    // "A5" gives 16 * 10 + 5 = 165, and "4G" gives 64 because G counts as 0.
    return 16 * wert(text.at(0)) + wert(text.at(1));
}

QString HexZelle(uint8_t b)
{
    const char t[2] = {HexZiffern[b >> 4], HexZiffern[b & 15]};
    return QString::fromLatin1(t, 2);
}

QString AdressText(int32_t offset)
{
    if (offset < 0)
        return QString();
    const uint32_t r = static_cast<uint32_t>(offset);
    char t[9];
    for (int i = 0; i < 8; ++i)
        t[i < 4 ? i : i + 1] = HexZiffern[(r >> (28 - 4 * i)) & 15];
    t[4] = 'x';
    return QString::fromLatin1(t, 9);
}

QString AsciiZeichen(uint8_t b)
{
    return QString(QChar(char16_t(b)));
}

int FortschrittStufe(double x)
{
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(x >= 0))
        return 0;
    return static_cast<int>(std::trunc(x / 5.0));
}

QString FortschrittText(double x)
{
    // 37.5 becomes " 37.5" and gets 8 blocks, as its step is 7.
    const QString zahl = QString::number(x, 'f', 1).rightJustified(5, QLatin1Char(' '));
    return QStringLiteral("Fortschritt: ") + zahl + QStringLiteral(" % ")
           + QString(FortschrittStufe(x) + 1, QChar(0x00DB));
}
