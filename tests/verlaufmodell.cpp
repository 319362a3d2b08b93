/*
 * Runs each editing action twice, once on the real cell store with its undo history and once on a
 * plain reference that keeps cell texts and whole past states, so that the two can be compared.
 * The session turns keys, moves, replacements, undo, redo and saving into calls on both sides and
 * also plays the part of the cell editor. An action records the real side before it changes the
 * store and enters the step afterwards, then repeats the change on a copy of the reference's
 * current state. The comparison returns an empty string when both agree, otherwise a text naming
 * the first difference.
 */
#include "verlaufmodell.h"

#include "dokument/hexcodec.h"
#include "dokument/zelleneingabe.h"
#include "search/suche.h"

#include <algorithm>

namespace {

// The reference writes its own digits and characters.
int ziffer(QChar c)
{
    // Only capitals count as hex digits here: "4a" is refused, "4A" is taken.
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        return c.unicode() - 'A' + 10;
    return -1;
}

// A cell text as a byte: one digit reads as if "0" stood before it; a
// non-digit counts 0.
int wert(const QString &t)
{
    if (t.isEmpty())
        return 0;
    if (t.size() == 1)
        return std::max(0, ziffer(t[0]));
    // Characters after the second are ignored. "3F" gives 16 * 3 + 15 = 63, and "G1" gives 1.
    return 16 * std::max(0, ziffer(t[0])) + std::max(0, ziffer(t[1]));
}

QString zeichen(int b)
{
    return QString(QChar(char16_t(b)));
}

QString zwei(int b)
{
    return QString::asprintf("%02X", b);
}

} // namespace

// --- The cell texts ----------------------------------------------------------

void Textmodell::laden(const QByteArray &bytes)
{
    reihen.clear();
    setZeilen(int(bytes.size() / 32) + 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // The cast to uint8_t keeps bytes from 0x80 up positive; a sign-extended 0xFF would print
        // as "FFFFFFFF".
        setHex(i, zwei(uint8_t(bytes[i])));
        setAscii(i, zeichen(uint8_t(bytes[i])));
    }
}

void Textmodell::setZeilen(int n)
{
    zeilen = n;
    reihen.resize(size_t(zellen() / Stueck));
    for (auto &r : reihen)
        if (!r)
            r = std::make_shared<Zeile>();
}

// Copying a state shares its pieces with the copy. A piece that another state still holds is
// cloned before it is written, otherwise an edit would also change the states kept for undo.
Textmodell::Zeile &Textmodell::schreiben(qint64 p)
{
    std::shared_ptr<Zeile> &r = reihen[size_t(p / Stueck)];
    if (r.use_count() > 1)
        r = std::make_shared<Zeile>(*r);
    return *r;
}

// Settles the text just put into cell p; 'vorher' is what the cell gets back if the text is
// refused. Only the first two characters are judged and kept, so "41G" becomes "41" and is
// accepted, while "4G" is refused.
bool Textmodell::pruefen(qint64 p, const QString &vorher)
{
    // A cell behind an empty one must stay empty, so that the document has no gaps.
    if (p >= 1 && hexAn(p - 1).isEmpty())
        setHex(p, QString());
    QString t = hexAn(p);
    const bool falsch = (t.size() >= 1 && ziffer(t[0]) < 0) || (t.size() >= 2 && ziffer(t[1]) < 0);
    t.truncate(2);
    if (falsch) {
        setHex(p, vorher);
    } else {
        setHex(p, t);
        // A single digit leaves the old character standing; it follows with the second digit or
        // when the cell is filled up on leaving.
        if (t.size() == 2)
            setAscii(p, zeichen(wert(t)));
        else if (t.isEmpty())
            setAscii(p, QString());
    }
    // Once the last cell is filled, another row is added so that typing can go on.
    if (!hexAn(zellen() - 1).isEmpty())
        setZeilen(zeilen + 1);
    return !falsch;
}

void Textmodell::auffuellen(qint64 p)
{
    const QString t = hexAn(p);
    if (t.size() == 1) {
        setHex(p, QLatin1Char('0') + t);
        setAscii(p, zeichen(wert(t)));
    }
}

void Textmodell::ersetzen(qint64 p, const QStringList &eintraege)
{
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        setHex(p + i, eintraege[i]);
        setAscii(p + i, zeichen(wert(eintraege[i])));
    }
}

// The document ends at the first empty cell. A lone digit counts as its value, so "7" gives the
// byte 0x07.
QByteArray Textmodell::speicherbytes() const
{
    QByteArray b;
    for (qint64 p = 0; p < zellen() && !hexAn(p).isEmpty(); ++p)
        b.append(char(wert(hexAn(p))));
    return b;
}

// --- Its history ---------------------------------------------------------

void Modellverlauf::laden(const Textmodell &m)
{
    staende = {m};
    index = 0;
    gespeichert = 0;
    offenAn = -1;
    geaendert = false;
    gesichert = m;
}

namespace {

// Whether two states that may differ only in the cells [von, bis) and the
// row count are the same (comparing whole states costs the fuzz target too
// much time).
bool gleich(const Textmodell &a, const Textmodell &b, qint64 von, qint64 bis)
{
    if (a.zeilen != b.zeilen)
        return false;
    for (qint64 q = von; q < bis; ++q)
        if (a.hexAn(q) != b.hexAn(q) || a.asciiAn(q) != b.asciiAn(q))
            return false;
    return true;
}

} // namespace

// Enters 'neu' as a step, provided it differs from the current state only in [p, bis) and the row
// count; a change outside that range would go unnoticed. With "41" in the cell, typing "4" adds a
// step, "42" replaces its state, and "41" removes the step again.
void Modellverlauf::eintragen(const Textmodell &neu, bool tippen, qint64 p, qint64 bis)
{
    if (gleich(neu, jetzt(), p, bis))
        return;
    // offenAn is set to a cell only when a step has just been pushed, and undo, redo and saving
    // clear it. So index is at least 1 here, and the saved state is never overwritten by further
    // typing.
    if (tippen && offenAn == p && !kannWiederholen()) {
        // More typing into the same cell: the open step grows, or vanishes
        // when the cell is back to what it held before.
        if (gleich(neu, staende[index - 1], p, p + 1)) {
            staende.pop_back();
            --index;
            offenAn = -1;
        } else {
            staende[index] = neu;
        }
        return;
    }
    staende.resize(index + 1);
    // The saved state was among the redo states just dropped, so no index can match it any more.
    // Saved at 3, undone to 1, then edited: the new state gets index 2 and 'gespeichert' becomes
    // -1.
    if (gespeichert > long(index))
        gespeichert = -1;
    staende.push_back(neu);
    ++index;
    offenAn = tippen ? p : -1;
}

bool Modellverlauf::rueckgaengig()
{
    if (index == 0)
        return false;
    offenAn = -1;
    --index;
    geaendert = long(index) != gespeichert;
    return true;
}

bool Modellverlauf::wiederholen()
{
    if (!kannWiederholen())
        return false;
    offenAn = -1;
    ++index;
    geaendert = long(index) != gespeichert;
    return true;
}

// Closing the open step makes later typing in the same cell a step of its own, which undo can take
// back to the saved state.
void Modellverlauf::speichern()
{
    gespeichert = long(index);
    gesichert = jetzt();
    offenAn = -1;
    geaendert = false;
}

// --- The session ---------------------------------------------------------

Verlaufssitzung::Verlaufssitzung() : v(std::make_unique<Verlauf>(s)) {}

void Verlaufssitzung::laden(const QByteArray &bytes)
{
    s.fuellen(bytes);
    v->leeren();
    geaendert = false;
    Textmodell t;
    t.laden(bytes);
    m.laden(t);
    p = 0;
    offen = false;
}

void Verlaufssitzung::editorOeffnen()
{
    if (offen)
        return;
    offen = true;
    editorText = alterwert = s.hexTextAn(p);
    ganzMarkiert = true;
}

void Verlaufssitzung::editorNachladen()
{
    // A text the program wrote into the edited cell reloads the editor.
    if (offen && editorText != s.hexTextAn(p)) {
        // 'alterwert' moves only when the cell and the editor disagree. In a cell opened with
        // "41", typing "4" and then "G" therefore brings back "41", not "4".
        editorText = alterwert = s.hexTextAn(p);
        ganzMarkiert = true;
    }
}

// Passes one text through both sides. An accepted text sets 'geaendert' even if it equals the old
// one and adds no step, so the flag can be set while the history stands at the saved state.
void Verlaufssitzung::ersetzeText(const QString &neu)
{
    // As the document window takes a text from the editor.
    const int spalte = Gitter::hexSpalteVon(p), zeile = Gitter::zeileVon(p);
    const Verlauf::Aufnahme a = v->aufnehmen(Schrittart::Eingabe, p, 1);
    s.setHexTextAn(p, neu);
    const bool angenommen = EingabePruefen(s, spalte, zeile, alterwert, {});
    v->eintragen(a);
    if (angenommen)
        geaendert = true;
    if (!offen)
        v->abschliessen();

    Textmodell t = m.jetzt();
    t.setHex(p, neu);
    const bool ok = t.pruefen(p, alterwert);
    m.eintragen(t, true, p, p + 1);
    if (ok)
        m.geaendert = true;
    if (!offen)
        m.offenAn = -1;

    // The editor's own text has to be noted first; the reload then sees whether the check cut or
    // refused it.
    editorText = neu;
    ganzMarkiert = false;
    editorNachladen();
}

void Verlaufssitzung::tippen(const QString &neuerText)
{
    editorOeffnen();
    if (neuerText != editorText)
        ersetzeText(neuerText);
}

void Verlaufssitzung::taste(QChar zeichen)
{
    editorOeffnen();
    const QChar z = EingabeZeichen(zeichen);
    tippen(ganzMarkiert ? QString(z) : editorText + z);
}

void Verlaufssitzung::zuruecktaste()
{
    editorOeffnen();
    // chopped() must not be asked for more characters than there are, hence the limit for an empty
    // text.
    tippen(ganzMarkiert ? QString() : editorText.chopped(std::min<qsizetype>(1, editorText.size())));
}

void Verlaufssitzung::einfuegen(const QString &text)
{
    editorOeffnen();
    tippen(ganzMarkiert ? text : editorText + text);
}

void Verlaufssitzung::gehen(qint64 ziel)
{
    ziel = std::clamp<qint64>(ziel, 0, Gitter::zeilenAdresse(s.zeilenzahl()) - 1);
    if (ziel == p)
        return;
    // The cell left gets its leading zero; that ends its typing.
    const Verlauf::Aufnahme a = v->aufnehmen(Schrittart::Eingabe, p, 1);
    // Filling up comes before the editor's handover. A "7" becomes "07" in the cell and, through
    // the reload, in the editor; handing over the old "7" would undo the zero.
    ZelleAuffuellen(s, Gitter::hexSpalteVon(p), Gitter::zeileVon(p));
    v->eintragen(a);
    v->abschliessen();
    Textmodell t = m.jetzt();
    t.auffuellen(p);
    m.eintragen(t, true, p, p + 1);
    m.offenAn = -1;
    editorNachladen();
    // The editor closes and hands its text over once more.
    if (offen) {
        // Cleared first, so that ersetzeText closes the step and does not reload the editor. p
        // changes only afterwards, because the text belongs to the cell being left.
        offen = false;
        ersetzeText(editorText);
    }
    p = ziel;
}

// The entries go in as one step, which later typing cannot extend. The chain is filled by index
// without a check, so it must have room for all of them.
void Verlaufssitzung::ersetzen(qint64 von, const QStringList &eintraege)
{
    tsuchkette kette;
    kette.kettenlaenge = int(eintraege.size());
    for (qsizetype i = 0; i < eintraege.size(); ++i)
        kette.eintrag[size_t(i)] = eintraege[i];
    const Verlauf::Aufnahme a = v->aufnehmen(Schrittart::Ersetzung, von, eintraege.size());
    Ersetzen(s, kette, Gitter::hexSpalteVon(von), Gitter::zeileVon(von));
    v->eintragen(a);
    geaendert = true;

    Textmodell t = m.jetzt();
    t.ersetzen(von, eintraege);
    m.eintragen(t, false, von, von + eintraege.size());
    m.geaendert = true;
    editorNachladen();
}

void Verlaufssitzung::rueckgaengig()
{
    if (v->rueckgaengig())
        geaendert = !v->amGespeichertenStand();
    m.rueckgaengig();
    // An editor whose row went away closes without handing anything over.
    const qint64 ende = Gitter::zeilenAdresse(s.zeilenzahl());
    if (p >= ende) {
        offen = false;
        // Keeps the column and moves to the last remaining row: with ende = 96, p = 101 becomes 96
        // - 32 + 5 = 69.
        p = ende - 32 + p % 32;
    }
    editorNachladen();
}

void Verlaufssitzung::wiederholen()
{
    if (v->wiederholen())
        geaendert = !v->amGespeichertenStand();
    m.wiederholen();
    editorNachladen();
}

void Verlaufssitzung::speichern()
{
    v->gespeichert();
    geaendert = false;
    m.speichern();
}

namespace {

// The store's hex cell against a text, without building the cell's text
// where it is the canonical form of its byte.
bool hexGleich(const Zellenspeicher &s, qint64 q, const QString &text)
{
    // A canonical cell shows its byte as two digits, high half first, so 0x3F must read "3" and
    // "F".
    if (s.kanonisch(q)) {
        const auto b = uint8_t(s.rohdaten()[q]);
        return text.size() == 2 && text[0] == QLatin1Char(HexZiffern[b >> 4])
            && text[1] == QLatin1Char(HexZiffern[b & 15]);
    }
    return s.hexTextAn(q) == text;
}

} // namespace

// Checks the cells in [von, bis), cut to the existing ones, and with 'mitBytes' also the bytes to
// be saved. The row count comes first because the cell loop relies on both sides having the same
// size.
QString Verlaufssitzung::vergleichen(qint64 von, qint64 bis, bool mitBytes) const
{
    const Textmodell &t = m.jetzt();
    if (s.zeilenzahl() != t.zeilen)
        return QStringLiteral("Zeilen %1 statt %2").arg(s.zeilenzahl()).arg(t.zeilen);
    if (geaendert != m.geaendert)
        return QStringLiteral("geaendert %1 statt %2").arg(geaendert).arg(m.geaendert);
    if (v->kannRueckgaengig() != m.kannRueckgaengig() || v->kannWiederholen() != m.kannWiederholen())
        return QStringLiteral("rückgängig/wiederholen %1/%2 statt %3/%4")
            .arg(v->kannRueckgaengig())
            .arg(v->kannWiederholen())
            .arg(m.kannRueckgaengig())
            .arg(m.kannWiederholen());
    const bool gespeichert = long(m.index) == m.gespeichert;
    if (v->amGespeichertenStand() != gespeichert)
        return QStringLiteral("am gespeicherten Stand %1 statt %2").arg(v->amGespeichertenStand()).arg(gespeichert);
    if (gespeichert && !v->geaenderte().leer())
        return QStringLiteral("Markierung am gespeicherten Stand");
    von = std::max<qint64>(von, 0);
    bis = std::min(bis, t.zellen());
    for (qint64 q = von; q < bis; ++q) {
        if (!hexGleich(s, q, t.hexAn(q)) || s.asciiTextAn(q) != t.asciiAn(q))
            return QStringLiteral("Zelle %1: \"%2\"/\"%3\" statt \"%4\"/\"%5\"")
                .arg(q)
                .arg(s.hexTextAn(q), s.asciiTextAn(q), t.hexAn(q), t.asciiAn(q));
        // Checked in one direction only: a cell that differs from the saved state must be marked,
        // but a marked cell may equal it again. At the saved state itself no mark may remain.
        const bool anders = t.hexAn(q) != m.gesichert.hexAn(q) || t.asciiAn(q) != m.gesichert.asciiAn(q);
        if (anders && !v->geaenderte().enthaelt(q))
            return QStringLiteral("Zelle %1 geändert, aber nicht markiert").arg(q);
    }
    if (mitBytes) {
        const qint64 ende = std::min(s.dokumentEnde(), Gitter::zeilenAdresse(s.zeilenzahl()));
        if (s.bytes(0, ende) != t.speicherbytes())
            return QStringLiteral("gespeicherte Bytes %1 statt %2")
                .arg(QString::fromLatin1(s.bytes(0, ende).toHex()), QString::fromLatin1(t.speicherbytes().toHex()));
    }
    return QString();
}
