#include "print/seitenlayout.h"

#include "dokument/zellenspeicher.h"

Druckzeile DruckzeileLesen(const Zellenspeicher &speicher, int zeile)
{
    Druckzeile z;
    if (zeile < 1 || zeile >= speicher.zeilenzahl()) {
        // Past the grid: 32 empty cells, each followed by its blank.
        z.hex = QString(Zellenspeicher::Spalten, QLatin1Char(' '));
        return z;
    }
    z.adresse = speicher.hexText(0, zeile);
    z.hex.reserve(3 * Zellenspeicher::Spalten);
    z.zeichen.reserve(Zellenspeicher::Spalten);
    const qint64 erste = (qint64(zeile) - 1) * Zellenspeicher::Spalten;
    for (int c = 0; c < Zellenspeicher::Spalten; ++c) {
        const qint64 p = erste + c;
        if (speicher.kanonisch(p)) {
            static const char ziffern[] = "0123456789ABCDEF";
            const auto b = static_cast<uint8_t>(speicher.rohdaten()[p]);
            z.hex += QLatin1Char(ziffern[b >> 4]);
            z.hex += QLatin1Char(ziffern[b & 15]);
        } else {
            z.hex += speicher.hexTextAn(p);
        }
        z.hex += QLatin1Char(' ');
        z.zeichen += speicher.asciiTextAn(p);
    }
    z.ersteZelleLeer = speicher.hexTextAn(erste).isEmpty();
    return z;
}

Seitenschaetzung SeitenSchaetzen(int seitenhoehe, int h, qint64 zeilen, int kopien)
{
    Seitenschaetzung s;
    const int l = h + h / 3;
    if (l <= 0)
        return s;
    const int n = seitenhoehe / l - 6;
    if (n <= 0)
        return s;
    s.proAusdruck = zeilen / n;
    s.insgesamt = s.proAusdruck * kopien;
    return s;
}

QString Seitenlayout::produktzeile()
{
    return QStringLiteral("Tamberlinox  © 2026 Tamberlinox-Projekt");
}

Seitenlayout::Seitenlayout(int bildhoehe, int h, std::function<int(const QString &)> breite)
    : bildhoehe(bildhoehe), h(h), lh(h + 5), n(bildhoehe / (h + 5) - 6), breite(std::move(breite))
{
}

void Seitenlayout::aufbauen(int start, int ende, const std::function<Druckzeile(int)> &zeile, const Kopf &k)
{
    kopf = k;
    startZeile = start;
    zeilen.clear();
    seiten.clear();
    gesamt = noetig = 0;
    if (!moeglich())
        return;
    const int proSeite = zeilenProSeite();
    // A page fills after proSeite rows and the next one is started at once,
    // so a range of exactly k pages of rows ends with a page holding only
    // its head.
    gesamt = qMax<qint64>(0, qint64(ende) - start + 1);
    noetig = gesamt / proSeite + 1;
    const int anzahl = int(qMin<qint64>(noetig, HoechstSeiten));
    const qint64 gelegt = qMin<qint64>(gesamt, qint64(anzahl) * proSeite);
    zeilen.reserve(size_t(gelegt));
    for (qint64 i = 0; i < gelegt; ++i)
        zeilen.push_back(zeile(int(start + i)));

    // The hex column starts after the address of the first row; on each
    // page its first row sets it again, unless that row shows no address.
    int x2 = 110 + breite(gelegt > 0 ? zeilen.front().adresse : zeile(start).adresse);
    seiten.resize(size_t(anzahl));
    for (int p = 0; p < anzahl; ++p) {
        Seite &s = seiten[size_t(p)];
        s.x2Kopf = x2;
        const qint64 erste = qint64(p) * proSeite;
        if (erste < gelegt) {
            const Druckzeile &z = zeilen[size_t(erste)];
            if (!z.ersteZelleLeer)
                x2 = 110 + breite(z.adresse);
            s.x3 = 20 + breite(z.hex);
        }
        s.x2 = x2;
    }
}

QList<Textstelle> Seitenlayout::texte(int i) const
{
    QList<Textstelle> t;
    if (i < 0 || i >= seitenanzahl())
        return t;
    const Seite &s = seiten[size_t(i)];
    t.append({100, 0, kopf.dateiname});
    t.append({100, 2 * lh, kopf.adresstitel});
    t.append({s.x2Kopf, 2 * lh, kopf.spaltentitel});
    const int proSeite = zeilenProSeite();
    const qint64 erste = qint64(i) * proSeite;
    for (int k = 0; k < proSeite && erste + k < zeilenGelegt(); ++k) {
        const Druckzeile &z = zeilen[size_t(erste + k)];
        const int y = (3 + k) * lh;
        if (!z.ersteZelleLeer)
            t.append({100, y, z.adresse});
        t.append({s.x2, y, z.hex});
        t.append({s.x2 + s.x3, y, z.zeichen});
    }
    t.append({100, bildhoehe - 2 * lh, QStringLiteral("Seite: %1 - %2").arg(i + 1).arg(kopf.datumZeit)});
    t.append({100, bildhoehe - lh, produktzeile()});
    return t;
}
