/*
 * Turns typed hex text into a cell of a grid with 32 bytes to a row, and finds the document's last
 * address by scanning its cells. AdressePruefen does no range check, so its col and row still have
 * to pass ZielImGitter.
 */
#include "search/adresseingabe.h"

#include "dokument/zellenspeicher.h"
#include "search/zahlkonvertierung.h"

AdressPruefung AdressePruefen(const QString &text)
{
    AdressPruefung p;
    if (text.isEmpty())
        return p;
    const HexLesung lesung = HexZeichenweiseLesen(text);
    if (lesung.wert) {
        // Independent of the outcome below: "12G" fails on the G yet keeps hex 12, or 18, as row 0
        // and column 19.
        p.umgerechnet = true;
        // Division and remainder truncate towards zero, so a negative value
        // gives a column of 0 or less; ZielImGitter refuses it.
        p.row = Gitter::zeileVon(*lesung.wert) - 1;
        p.col = Gitter::hexSpalteVon(*lesung.wert);
    }
    switch (lesung.ende) {
    case HexLesung::Ende::Fertig:
        p.art = AdressPruefung::Art::Gut;
        break;
    case HexLesung::Ende::FalschesZeichen:
        p.art = AdressPruefung::Art::FalschesZeichen;
        p.meldung = text + QStringLiteral("ist keine Hexadezimalzahl!");
        break;
    case HexLesung::Ende::KeinInteger:
        p.art = AdressPruefung::Art::KeinInteger;
        p.meldung = IntegerFehlerText(lesung.ziffern);
        break;
    }
    return p;
}

qint64 LetzteAdresse(const Zellenspeicher &speicher)
{
    // The scan stops at grid row 1 even if that is empty; spalte then stays 1 and column 0 gives
    // -1.
    int zeile = speicher.zeilenzahl() - 1;
    while (zeile > 1 && speicher.hexText(1, zeile).isEmpty())
        --zeile;
    int spalte = 1;
    while (spalte <= Zellenspeicher::Spalten && !speicher.hexText(spalte, zeile).isEmpty())
        ++spalte;
    return Gitter::positionHex(spalte - 1, zeile);
}

bool ZielImGitter(int32_t col, int32_t row, int zeilenzahl)
{
    // Widened to 64 bits so that row + 1 cannot overflow.
    return col >= 1 && col <= Zellenspeicher::Spalten && row >= 0 && qint64(row) + 1 <= qint64(zeilenzahl) - 1;
}

QString GitterFehlerText()
{
    return QStringLiteral("Gitterindex außerhalb des zulässigen Bereichs.");
}
