/*
 * Translates the store's positions into the columns and rows of one grid and passes its notices on
 * as signals. Texts are fetched from the store on request, so no copy can go stale.
 * SpeicherBeobachter serves both models, except that address notices go to the hex model alone.
 */
#include "editor/gittermodell.h"

GitterModell::GitterModell(Art art, Zellenspeicher *speicher, QObject *eltern)
    : QObject(eltern), gitterArt(art), speicher(speicher)
{
}

QString GitterModell::text(int spalte, int zeile) const
{
    if (gitterArt == Art::Hex)
        return speicher->hexText(spalte, zeile);
    return speicher->asciiText(spalte, zeile);
}

void GitterModell::zelleGeaendert(qint64 position)
{
    // Position 33 lies in row 2 of both grids, in column 2 of the hex grid and column 1 of the
    // ASCII grid.
    const int spalte = gitterArt == Art::Hex ? Gitter::hexSpalteVon(position) : Gitter::zeichenSpalteVon(position);
    emit zelleAktualisiert(spalte, Gitter::zeileVon(position));
}

void GitterModell::adresseGeaendert(int zeile)
{
    if (gitterArt == Art::Hex)
        emit zelleAktualisiert(0, zeile);
}

void GitterModell::zeilenzahlGeaendert(int, int)
{
    emit zeilenzahlAktualisiert();
}

void GitterModell::neuAufbauen()
{
    emit allesAktualisiert();
}

void SpeicherBeobachter::zelleGeaendert(qint64 position)
{
    hex->zelleGeaendert(position);
    ascii->zelleGeaendert(position);
}

void SpeicherBeobachter::adresseGeaendert(int zeile)
{
    hex->adresseGeaendert(zeile);
}

void SpeicherBeobachter::zeilenzahlGeaendert(int alt, int neu)
{
    hex->zeilenzahlGeaendert(alt, neu);
    ascii->zeilenzahlGeaendert(alt, neu);
}
