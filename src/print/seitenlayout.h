#pragma once
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class Zellenspeicher;

// One row of the hex grid as the printout shows it.
struct Druckzeile {
    QString adresse;            // the address cell (column 0)
    QString hex;                // the 32 byte cells, each followed by one blank
    QString zeichen;            // the 32 character cells, joined
    bool ersteZelleLeer = true; // byte cell 1 empty: the address is left out
};

// Row 'zeile' of a document's cells; a row past the last one is empty.
Druckzeile DruckzeileLesen(const Zellenspeicher &speicher, int zeile);

// The print dialog's page estimate: the pages the preview lays the rows
// start..ende out on, for page images 'bildhoehe' pixels high and the page
// font's character height h (Seitenlayout::seitenFuer), and that times the
// copies. A font too large for the page gives 0 pages.
struct Seitenschaetzung {
    qint64 proAusdruck = 0;
    qint64 insgesamt = 0;
};
Seitenschaetzung SeitenSchaetzen(int bildhoehe, int h, int start, int ende, int kopien);

// The character height of the page font at which any row fits a page image
// 'bildbreite' pixels wide: address, hex text and characters, with the widest
// hex digit in every place and the widest character in every column. That is
// h where such a row fits, else the largest smaller height at which it does
// (at least 1). breite(hoehe, text) is the width of a text in the page font
// at that character height. The preview and the page estimate both use it.
int PassendeSchrifthoehe(int bildbreite, int h, const std::function<int(int, const QString &)> &breite);

// The widest hex text a row can have in a font of the widths 'breite':
// the widest hex digit in every place. The characters stand after it.
QString BreitesterHextext(const std::function<int(const QString &)> &breite);

// A text and the top-left corner of its line on the page image.
struct Textstelle {
    int x = 0;
    int y = 0;
    QString text;
    bool operator==(const Textstelle &) const = default;
};

// Lays a range of grid rows out onto pages: which rows go on which page and
// where each text stands. Lines are LH = h + 5 pixels apart; a page holds
// the file name on line 0, the column titles on line 2, rows on lines 3 to
// N - 1 and a two-line footer at its bottom, where N = page height / LH - 6.
// At most 101 pages are laid out; only their rows are read.
class Seitenlayout
{
public:
    static constexpr int HoechstSeiten = 101;
    // The fixed footer line under the page number.
    static QString produktzeile();

    struct Kopf {
        QString dateiname;    // on line 0
        QString adresstitel;  // title of the address column, line 2
        QString spaltentitel; // titles of the byte columns, line 2
        QString datumZeit;    // in the footer, after the page number
    };

    // bildhoehe: height of a page image; h: character height of the page
    // font; breite: width of a text in the page font.
    Seitenlayout(int bildhoehe, int h, std::function<int(const QString &)> breite);

    int LH() const { return lh; }
    int N() const { return n; }
    // Whether a page can hold a row at all (N > 3); with a larger font the
    // layout is refused.
    bool moeglich() const { return n > 3; }
    int zeilenProSeite() const { return moeglich() ? n - 3 : 0; }
    // Pages the rows start..ende need (however many), or 0 where the layout
    // is refused.
    qint64 seitenFuer(int start, int ende) const;

    // Lays out the rows start..ende (inclusive); zeile(r) reads row r.
    void aufbauen(int start, int ende, const std::function<Druckzeile(int)> &zeile, const Kopf &kopf);

    // Pages the whole range needs, and pages laid out (at most 101).
    qint64 seitenNoetig() const { return noetig; }
    int seitenanzahl() const { return int(seiten.size()); }
    // Rows laid out, and rows of the range left out beyond page 101.
    qint64 zeilenGelegt() const { return qint64(zeilen.size()); }
    qint64 zeilenAusgelassen() const { return gesamt - qint64(zeilen.size()); }
    // Grid row number of the first row left out.
    qint64 ersteAusgelasseneZeile() const { return startZeile + qint64(zeilen.size()); }

    // Every text of page i (0-based) with its place.
    QList<Textstelle> texte(int i) const;

private:
    struct Seite {
        int x2Kopf = 0; // x of the column titles
        int x2 = 0;     // x of the hex texts
    };

    int bildhoehe;
    int lh;
    int n;
    int x3 = 0; // width allowance of the hex text
    std::function<int(const QString &)> breite;
    Kopf kopf;
    int startZeile = 1;
    qint64 gesamt = 0;
    qint64 noetig = 0;
    std::vector<Druckzeile> zeilen;
    std::vector<Seite> seiten;
};
