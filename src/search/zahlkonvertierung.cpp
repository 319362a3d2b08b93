/*
 * Converts between decimal and hex texts without touching any control. The decimal direction reads
 * the whole text with GanzzahlLesen and formats it with HexGruppen; the hex direction reads
 * character by character and keeps the last value that fitted. Both return an Umwandlung that
 * tells the caller what to show, empty or report.
 */
#include "search/zahlkonvertierung.h"

#include "dokument/hexcodec.h"

namespace {

// A hex digit of a number typed by the user: lower-case letters count too.
int hexZiffer(QChar c)
{
    const char16_t z = c.unicode();
    return ZiffernWert(z >= u'a' && z <= u'f' ? QChar(z - u'a' + u'A') : c);
}

bool ueberspringen(QChar c)
{
    return c == u'x' || c == u'X' || c == u'$';
}

} // namespace

QString HexGruppen(qint64 wert)
{
    // The unsigned cast turns a negative value into its two's complement digits instead of a minus
    // sign.
    QString ziffern = QString::number(static_cast<quint64>(wert), 16).toUpper();
    if (ziffern.size() < 8)
        ziffern = ziffern.rightJustified(8, QLatin1Char('0'));
    // 4294967296 has nine digits; 9 % 4 is 1, so the width becomes 9 + 4 - 1 = 12.
    if (ziffern.size() % 4 != 0)
        ziffern = ziffern.rightJustified(ziffern.size() + 4 - ziffern.size() % 4, QLatin1Char('0'));
    QString text;
    text.reserve(ziffern.size() + ziffern.size() / 4);
    for (qsizetype i = 0; i < ziffern.size(); i += 4) {
        if (i > 0)
            text += QLatin1Char('x');
        text += QStringView(ziffern).mid(i, 4);
    }
    return text;
}

std::optional<qint64> GanzzahlLesen(const QString &text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text.at(i) == u' ')
        ++i;
    bool negativ = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negativ = text.at(i) == u'-';
        ++i;
    }
    bool hex = false;
    if (i < n && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        hex = true;
        i += 2;
    }
    // A sign or prefix without digits, such as "-" or "0x", ends here.
    if (i >= n)
        return std::nullopt;

    constexpr quint64 groessterBetrag = quint64(1) << 63; // of a negative number
    quint64 betrag = 0;
    for (; i < n; ++i) {
        const int d = hexZiffer(text.at(i));
        if (d < 0 || (!hex && d > 9))
            return std::nullopt;
        if (hex) {
            // Tested before multiplying: above 2^60 - 1, times 16 would overflow 64 bits.
            if (betrag > (~quint64(0) >> 4))
                return std::nullopt;
            betrag = betrag * 16 + quint64(d);
        } else {
            // The limit of 2^63 is rearranged so that the test itself cannot overflow. It admits
            // 9223372036854775808, which is valid only with a minus sign; the check after the loop
            // refuses it without one.
            if (betrag > (groessterBetrag - quint64(d)) / 10)
                return std::nullopt;
            betrag = betrag * 10 + quint64(d);
        }
    }
    if (!hex && !negativ && betrag == groessterBetrag)
        return std::nullopt;
    // Two's complement: a hex value of 64 bits wraps into the negative range.
    const quint64 bits = negativ ? quint64(0) - betrag : betrag;
    return static_cast<qint64>(bits);
}

HexLesung HexZeichenweiseLesen(const QString &text)
{
    HexLesung lesung;
    quint32 betrag = 0;
    int signifikant = 0; // digits after the leading zeros
    for (QChar c : text) {
        const int d = hexZiffer(c);
        if (d < 0 && !ueberspringen(c)) {
            lesung.ende = HexLesung::Ende::FalschesZeichen;
            return lesung;
        }
        if (d >= 0) {
            lesung.ziffern += c;
            // Leading zeros do not count towards the eight digits: "0000000012" gives 18.
            if (signifikant > 0 || d != 0) {
                ++signifikant;
                if (signifikant <= 8)
                    betrag = betrag * 16 + quint32(d);
            }
        }
        // The value is converted anew after every character; it fails while
        // there is no digit and once it no longer fits into 32 bits.
        if (lesung.ziffern.isEmpty() || signifikant > 8) {
            // So "$1F" ends at its first character without a value, while "1$F" gives 31.
            lesung.ende = HexLesung::Ende::KeinInteger;
            return lesung;
        }
        // Stored after each character, so "12G" stops at "G" but keeps 18.
        lesung.wert = static_cast<int32_t>(betrag);
    }
    return lesung;
}

QString IntegerFehlerText(const QString &ziffern)
{
    return QStringLiteral("''$%1'' ist kein gültiger Integer-Wert.").arg(ziffern);
}

Umwandlung DezimalNachHex(const QString &eingabe)
{
    Umwandlung u;
    if (eingabe.isEmpty()) {
        u.ergebnis = QStringLiteral("0");
        return u;
    }
    const std::optional<qint64> wert = GanzzahlLesen(eingabe);
    if (!wert) {
        // The whole input goes; the emptied input then shows "0".
        u.eingabeLeeren = true;
        u.ergebnis = QStringLiteral("0");
        return u;
    }
    u.ergebnis = HexGruppen(*wert);
    return u;
}

Umwandlung HexNachDezimal(const QString &eingabe)
{
    Umwandlung u;
    if (eingabe.isEmpty()) {
        u.ergebnis = QStringLiteral("0");
        return u;
    }
    const HexLesung lesung = HexZeichenweiseLesen(eingabe);
    // Value and message can come together: "123456789" gives 305419896 from its first eight digits
    // and the error for all nine.
    if (lesung.wert)
        u.ergebnis = QString::number(*lesung.wert);
    if (lesung.ende == HexLesung::Ende::KeinInteger)
        u.fehler = IntegerFehlerText(lesung.ziffern);
    return u;
}

QString Ablagewert(const QString &ablage)
{
    // Needed because GanzzahlLesen accepts no trailing blank: "12 " would empty the input.
    return ablage.trimmed();
}
