#include "print/seitenlayout.h"

#include "basis/anzeigetext.h"

#include "dokument/hexcodec.h"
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
    const qint64 erste = Gitter::zeilenAdresse(zeile);
    for (int c = 0; c < Zellenspeicher::Spalten; ++c) {
        const qint64 p = erste + c;
        if (speicher.kanonisch(p))
            z.hex += HexZelle(static_cast<uint8_t>(speicher.rohdaten()[p]));
        else
            z.hex += speicher.hexTextAn(p);
        z.hex += QLatin1Char(' ');
        z.zeichen += speicher.asciiTextAn(p);
    }
    z.ersteZelleLeer = speicher.hexTextAn(erste).isEmpty();
    return z;
}

Seitenschaetzung SeitenSchaetzen(int bildhoehe, int h, int start, int ende, int kopien)
{
    Seitenschaetzung s;
    // The layout only measures texts when it lays rows out.
    const Seitenlayout layout(bildhoehe, h, [](const QString &) { return 0; });
    s.proAusdruck = layout.seitenFuer(start, ende);
    s.insgesamt = s.proAusdruck * kopien;
    return s;
}

namespace {

// Of the candidates, the one whose text repeated 'mal' times is widest
// (measured as whole texts, since single advances are rounded).
QString breitestes(const QList<QString> &kandidaten, int mal, const std::function<int(const QString &)> &breite)
{
    QString bester;
    int besteBreite = -1;
    for (const QString &k : kandidaten) {
        const int b = breite(k.repeated(mal));
        if (b > besteBreite) {
            bester = k;
            besteBreite = b;
        }
    }
    return bester;
}

QString breitesteZiffer(const std::function<int(const QString &)> &breite)
{
    QList<QString> ziffern;
    for (int w = 0; w < 16; ++w)
        ziffern.append(HexZiffer(w));
    return breitestes(ziffern, 2 * Zellenspeicher::Spalten, breite);
}

} // namespace

QString BreitesterHextext(const std::function<int(const QString &)> &breite)
{
    const QString ziffer = breitesteZiffer(breite);
    return (ziffer + ziffer + QLatin1Char(' ')).repeated(Zellenspeicher::Spalten);
}

int PassendeSchrifthoehe(int bildbreite, int h, const std::function<int(int, const QString &)> &breite)
{
    QList<QString> zeichensatz;
    for (int b = 0; b < 256; ++b)
        zeichensatz.append(AsciiZeichen(uint8_t(b)));
    for (int k = qMax(1, h); k > 1; --k) {
        // The widest row: the address, hex text and characters made of the
        // widest digit and the widest character at this height.
        const auto breiteBeiK = [&](const QString &text) { return breite(k, text); };
        const QString vier = breitesteZiffer(breiteBeiK).repeated(4);
        const QString zeichen = breitestes(zeichensatz, Zellenspeicher::Spalten, breiteBeiK);
        const int adresse = breite(k, vier + QLatin1Char('x') + vier);
        const int hex = breite(k, BreitesterHextext(breiteBeiK));
        const int zeichenText = breite(k, zeichen.repeated(Zellenspeicher::Spalten));
        // As the layout places them: x2 = 110 + address, x3 = 20 + hex text.
        if (qint64(110) + adresse + 20 + hex + zeichenText <= bildbreite)
            return k;
    }
    return 1;
}

QString Seitenlayout::produktzeile()
{
    return QStringLiteral("Tamberlinox  © 2026 Tamberlinox-Projekt");
}

Seitenlayout::Seitenlayout(int bildhoehe, int h, std::function<int(const QString &)> breite)
    : bildhoehe(bildhoehe), lh(h + 5), n(bildhoehe / (h + 5) - 6), breite(std::move(breite))
{
}

qint64 Seitenlayout::seitenFuer(int start, int ende) const
{
    if (!moeglich())
        return 0;
    // A page fills after zeilenProSeite() rows and the next one is started
    // at once, so a range of exactly k pages of rows ends with a page
    // holding only its head.
    return qMax<qint64>(0, qint64(ende) - start + 1) / zeilenProSeite() + 1;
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
    gesamt = qMax<qint64>(0, qint64(ende) - start + 1);
    noetig = seitenFuer(start, ende);
    const int anzahl = int(qMin<qint64>(noetig, HoechstSeiten));
    const qint64 gelegt = qMin<qint64>(gesamt, qint64(anzahl) * proSeite);
    zeilen.reserve(size_t(gelegt));
    for (qint64 i = 0; i < gelegt; ++i)
        zeilen.push_back(zeile(int(start + i)));

    // The hex column starts after the address of the first row; on each
    // page its first row sets it again, unless that row shows no address.
    // A first row without an address (an empty document) still leaves the
    // room its address would take, so the titles do not run into the
    // address column's title.
    QString ersteAdresse = gelegt > 0 ? zeilen.front().adresse : zeile(start).adresse;
    if (ersteAdresse.isEmpty())
        ersteAdresse = AdressText(int32_t(qBound(qint64(0), Gitter::zeilenAdresse(start), qint64(INT32_MAX))));
    int x2 = 110 + breite(ersteAdresse);
    // The characters start after the widest hex text a row can have, so
    // that no row's hex text runs into its characters.
    x3 = 20 + breite(BreitesterHextext(breite));
    seiten.resize(size_t(anzahl));
    for (int p = 0; p < anzahl; ++p) {
        Seite &s = seiten[size_t(p)];
        s.x2Kopf = x2;
        const qint64 erste = qint64(p) * proSeite;
        if (erste < gelegt) {
            const Druckzeile &z = zeilen[size_t(erste)];
            if (!z.ersteZelleLeer)
                x2 = 110 + breite(z.adresse);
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
    // The head line stays one line whatever the file's name holds.
    t.append({100, 0, Einzeilig(kopf.dateiname)});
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
        t.append({s.x2 + x3, y, z.zeichen});
    }
    t.append({100, bildhoehe - 2 * lh, QStringLiteral("Seite: %1 - %2").arg(i + 1).arg(kopf.datumZeit)});
    t.append({100, bildhoehe - lh, produktzeile()});
    return t;
}
