#include "dokument/zellenspeicher.h"

#include "dokument/hexcodec.h"

#include <cstring>

namespace {
const QString kopfAdresse = QStringLiteral("Adresse\\+");
}

qint64 Zellenspeicher::groessteLaenge = 2147483647;

void Zellenspeicher::setZeilenzahl(int neu)
{
    if (neu < 2)
        neu = 2;
    // No row starts past the largest document: its address would not fit.
    const qint64 hoechstens = Gitter::zeilenFuer(groessteLaenge - 1);
    if (neu > hoechstens)
        neu = static_cast<int>(hoechstens);
    const int alt = zeilen;
    if (neu == alt)
        return;
    zeilen = neu;
    // The address of row 'neu' is the first position outside the grid: with 3 rows, positions 0 to
    // 63 stay.
    const qint64 grenze = Gitter::zeilenAdresse(neu);
    if (zellen() > grenze) {
        daten.truncate(grenze);
        hexAbweichung.erase(hexAbweichung.lower_bound(grenze), hexAbweichung.end());
        asciiAbweichung.erase(asciiAbweichung.lower_bound(grenze), asciiAbweichung.end());
        // The cut may leave emptied hex cells at the new end, which would break the rule that the
        // last stored cell has text.
        kuerzen();
    }
    if (beobachter)
        beobachter->zeilenzahlGeaendert(alt, neu);
}

void Zellenspeicher::leeren()
{
    daten.clear();
    hexAbweichung.clear();
    asciiAbweichung.clear();
    ersteAdresseLeer = false;
    const int alt = zeilen;
    zeilen = 2;
    // Sent even when there were two rows already, because no other notice tells the views that the
    // cells were emptied.
    if (beobachter)
        beobachter->zeilenzahlGeaendert(alt, zeilen);
}

void Zellenspeicher::setErsteAdresseLeer(bool leer)
{
    if (ersteAdresseLeer == leer)
        return;
    ersteAdresseLeer = leer;
    if (beobachter)
        beobachter->adresseGeaendert(1);
}

QString Zellenspeicher::hexText(int spalte, int zeile) const
{
    if (zeile < 0 || zeile >= zeilen || spalte < 0 || spalte > Spalten)
        return QString();
    // Header columns are one ahead of the byte offset they show: column 1 reads "00", column 32
    // reads "1F".
    if (zeile == 0)
        return spalte == 0 ? kopfAdresse : HexZelle(static_cast<uint8_t>(spalte - 1));
    if (spalte == 0) {
        if (zeile == 1 && ersteAdresseLeer)
            return QString();
        return AdressText(static_cast<int32_t>(Gitter::zeilenAdresse(zeile)));
    }
    return hexTextAn(Gitter::positionHex(spalte, zeile));
}

void Zellenspeicher::setHexText(int spalte, int zeile, const QString &text)
{
    if (zeile < 1 || zeile >= zeilen || spalte < 1 || spalte > Spalten)
        return;
    setHexTextAn(Gitter::positionHex(spalte, zeile), text);
}

QString Zellenspeicher::asciiText(int spalte, int zeile) const
{
    if (zeile < 1 || zeile >= zeilen || spalte < 0 || spalte >= Spalten)
        return QString();
    return asciiTextAn(Gitter::positionZeichen(spalte, zeile));
}

void Zellenspeicher::setAsciiText(int spalte, int zeile, const QString &text)
{
    if (zeile < 1 || zeile >= zeilen || spalte < 0 || spalte >= Spalten)
        return;
    setAsciiTextAn(Gitter::positionZeichen(spalte, zeile), text);
}

QString Zellenspeicher::hexTextAn(qint64 p) const
{
    if (p < 0 || p >= zellen())
        return QString();
    // The map is asked first because the byte under a deviating cell is only its last canonical
    // value.
    const auto it = hexAbweichung.find(p);
    if (it != hexAbweichung.end())
        return it->second;
    return HexZelle(static_cast<uint8_t>(daten[p]));
}

QString Zellenspeicher::asciiTextAn(qint64 p) const
{
    if (p < 0)
        return QString();
    // Looked up before the end is tested: ASCII texts may lie past zellen(), left there by kuerzen
    // or set by setAsciiTextAn.
    const auto it = asciiAbweichung.find(p);
    if (it != asciiAbweichung.end())
        return it->second;
    if (p >= zellen())
        return QString();
    return AsciiZeichen(static_cast<uint8_t>(daten[p]));
}

void Zellenspeicher::wachsenBis(qint64 p)
{
    // Cells after the end are empty in both grids; the grown cells keep
    // showing that until something is written into them.
    for (qint64 q = zellen(); q <= p; ++q) {
        daten.append('\0');
        // Position p gets no entry because setHexTextAn writes it next. Growing from 10 cells to p
        // = 12 marks 10 and 11 as empty.
        if (q < p)
            hexAbweichung[q] = QString();
        // try_emplace leaves an ASCII text that was already stored past the old end as it is.
        asciiAbweichung.try_emplace(q, QString());
    }
}

void Zellenspeicher::kuerzen()
{
    // Drops trailing empty cells so that zellen() ends at the last stored text.
    qint64 n = zellen();
    while (n > 0) {
        const auto it = hexAbweichung.find(n - 1);
        if (it == hexAbweichung.end() || !it->second.isEmpty())
            break;
        hexAbweichung.erase(it);
        // The ASCII cell keeps what it showed.
        const auto a = asciiAbweichung.find(n - 1);
        // Without an entry the cell showed its byte's character. That byte is about to go, so the
        // character is stored as a text of its own; an empty entry can go, as cells past the end
        // read as empty anyway.
        if (a == asciiAbweichung.end())
            asciiAbweichung[n - 1] = AsciiZeichen(static_cast<uint8_t>(daten[n - 1]));
        else if (a->second.isEmpty())
            asciiAbweichung.erase(a);
        --n;
    }
    // Cut only after the loop, which still reads the dropped bytes.
    daten.truncate(n);
}

void Zellenspeicher::setHexTextAn(qint64 p, const QString &text)
{
    if (p < 0 || p >= Gitter::zeilenAdresse(zeilen))
        return;
    if (text.isEmpty()) {
        if (p >= zellen())
            return;
        hexAbweichung[p] = QString();
        if (p == zellen() - 1)
            kuerzen();
        meldeZelle(p);
        return;
    }
    if (p >= groessteLaenge)
        return;
    if (p >= zellen())
        wachsenBis(p);
    if (ZweiZiffern(text)) {
        const char neu = static_cast<char>(HexWert(text));
        // The character cell keeps its text when only the hex cell is
        // written (a refused entry getting its old text back).
        if (daten[p] != neu && asciiAbweichung.find(p) == asciiAbweichung.end())
            asciiAbweichung.emplace(p, AsciiZeichen(static_cast<uint8_t>(daten[p])));
        daten[p] = neu;
        hexAbweichung.erase(p);
    } else {
        hexAbweichung[p] = text;
    }
    meldeZelle(p);
}

void Zellenspeicher::setAsciiTextAn(qint64 p, const QString &text)
{
    if (p < 0 || p >= Gitter::zeilenAdresse(zeilen))
        return;
    // A text equal to what the cell would show by itself needs no entry; past the end that default
    // is empty. The byte is not changed.
    const QString vorgabe = p < zellen() ? AsciiZeichen(static_cast<uint8_t>(daten[p])) : QString();
    if (text == vorgabe)
        asciiAbweichung.erase(p);
    else
        asciiAbweichung[p] = text;
    meldeZelle(p);
}

qint64 Zellenspeicher::dokumentEnde() const
{
    // The map is ordered by position, so the first empty text is the lowest: with 100 cells and
    // cell 40 emptied, the result is 40.
    for (const auto &[p, text] : hexAbweichung)
        if (text.isEmpty())
            return p;
    return zellen();
}

uint8_t Zellenspeicher::byteAn(qint64 p) const
{
    if (p < 0 || p >= zellen())
        return 0;
    const auto it = hexAbweichung.find(p);
    if (it != hexAbweichung.end())
        return static_cast<uint8_t>(HexWert(it->second));
    return static_cast<uint8_t>(daten[p]);
}

QByteArray Zellenspeicher::bytes(qint64 von, qint64 anzahl) const
{
    if (von < 0)
        von = 0;
    // With 100 cells, 20 bytes asked for from 90 become 10; a start at or past the end yields an
    // empty array.
    if (von + anzahl > zellen())
        anzahl = zellen() - von;
    if (anzahl <= 0)
        return QByteArray();
    // Copies the range in one go, then overwrites just the deviating cells in it.
    QByteArray ergebnis(daten.constData() + von, anzahl);
    for (auto it = hexAbweichung.lower_bound(von); it != hexAbweichung.end() && it->first < von + anzahl; ++it)
        ergebnis[it->first - von] = static_cast<char>(HexWert(it->second));
    return ergebnis;
}

void Zellenspeicher::anhaengen(const char *bytes, qint64 anzahl)
{
    // Neither raises the row count nor notifies the observer; the caller has to see to both.
    daten.append(bytes, anzahl);
}

void Zellenspeicher::geladen()
{
    setZeilenzahl(Gitter::zeilenFuer(zellen()));
    setErsteAdresseLeer(zellen() == 0);
}

void Zellenspeicher::fuellen(const char *bytes, qint64 anzahl)
{
    leeren();
    anhaengen(bytes, anzahl);
    geladen();
}
