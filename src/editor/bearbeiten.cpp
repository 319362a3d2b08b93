// Edit mode, the check of every entry typed into the hex grid, and undo
// and redo of the document's changes.

#include "editor/hauptfenster.h"

#include "basis/bilder.h"
#include "basis/plattform.h"
#include "editor/gittermodell.h"
#include "dokument/zelleneingabe.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

// The cell editor claims keys such as Ctrl+C for itself. The commands of
// the window's menus come first, as with every other key: a key that is
// the shortcut of an enabled menu command is left to the menu.
class MenueVorrang : public QObject
{
public:
    MenueVorrang(THauptfenster *dokument, QObject *eltern) : QObject(eltern), dokument(dokument) {}

    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::ShortcutOverride)
            return false;
        const QKeySequence folge(static_cast<QKeyEvent *>(ereignis)->keyCombination());
        for (const MenueGruppe &gruppe : dokument->menueGruppen()) {
            for (QAction *befehl : gruppe.menue->actions()) {
                if (befehl->isEnabled() && befehl->shortcuts().contains(folge)) {
                    ereignis->ignore();
                    return true;
                }
            }
        }
        return false;
    }

private:
    THauptfenster *dokument;
};

} // namespace

void THauptfenster::bearbeitenVerbinden()
{
    connect(Editmodus1, &QAction::toggled, this, &THauptfenster::editmodusAnwenden);
    connect(ToolButton14, &QAction::triggered, this, &THauptfenster::Editmodus1Click);
    StringGrid1->tastenfilter = [this](QChar &zeichen) { StringGrid1KeyPress(zeichen); };
    StringGrid1->modell()->textUebernehmen = [this](int spalte, int zeile, const QString &text) {
        // A byte past the largest document is refused before the cell takes
        // it; the editor then shows the cell's text again.
        if (!text.isEmpty() && EingabeZuLang(speicher, spalte, zeile)) {
            plattform().fehler(zuLangText());
            return;
        }
        // The cell takes the editor's text, then the entry is checked; what
        // the check leaves becomes a step of the history (typing on in the
        // same cell adds to it).
        const Verlauf::Aufnahme aufnahme =
            verlauf.aufnehmen(Schrittart::Eingabe, Gitter::positionHex(spalte, zeile), 1);
        QPointer<THauptfenster> wache(this);
        speicher.setHexText(spalte, zeile, text);
        StringGrid1SetEditText(spalte, zeile, text);
        if (!wache)
            return;
        verlauf.eintragen(aufnahme);
        // The editor has closed: the next entry is a step of its own.
        if (!StringGrid1->editorOffen())
            verlauf.abschliessen();
    };
    connect(StringGrid1, &StringGrid::editorGeladen, this, &THauptfenster::StringGrid1GetEditText);
    connect(StringGrid1, &StringGrid::zelleVerlassen, this, &THauptfenster::StringGrid1SelectCell);
    connect(StringGrid1, &StringGrid::fokusVerloren, this, &THauptfenster::StringGrid1Exit);
    StringGrid1->editor()->installEventFilter(new MenueVorrang(this, StringGrid1->editor()));

    connect(Rueckgaengig1, &QAction::triggered, this, &THauptfenster::Rueckgaengig1Click);
    connect(ToolButton18, &QAction::triggered, this, &THauptfenster::Rueckgaengig1Click);
    connect(Wiederholen1, &QAction::triggered, this, &THauptfenster::Wiederholen1Click);
    connect(ToolButton19, &QAction::triggered, this, &THauptfenster::Wiederholen1Click);
    connect(&verlauf, &Verlauf::standGewechselt, this, &THauptfenster::verlaufAnzeigen);
    // Both grids draw the cells changed since the last load or save in
    // their changed colour.
    StringGrid1->setMarkierung(Markierung::Geaendert, &verlauf.geaenderte());
    StringGrid2->setMarkierung(Markierung::Geaendert, &verlauf.geaenderte());
    verlaufAnzeigen();
}

void THauptfenster::verlaufAnzeigen()
{
    const bool zurueck = istEingerichtet && verlauf.kannRueckgaengig();
    const bool vor = istEingerichtet && verlauf.kannWiederholen();
    for (QAction *a : {Rueckgaengig1, ToolButton18}) {
        a->setEnabled(zurueck);
        a->setStatusTip(verlauf.hinweisRueckgaengig());
    }
    for (QAction *a : {Wiederholen1, ToolButton19}) {
        a->setEnabled(vor);
        a->setStatusTip(verlauf.hinweisWiederholen());
    }
    StringGrid1->viewport()->update();
    StringGrid2->viewport()->update();
}

void THauptfenster::Rueckgaengig1Click()
{
    if (!istEingerichtet || laeuft)
        return;
    // An open cell editor stays open: every key in it has been checked and
    // recorded already, so the step undone is that typing, or the one
    // before it; the editor then shows the cell's old text.
    if (verlauf.rueckgaengig())
        nachVerlaufsschritt();
}

void THauptfenster::Wiederholen1Click()
{
    if (!istEingerichtet || laeuft)
        return;
    if (verlauf.wiederholen())
        nachVerlaufsschritt();
}

void THauptfenster::nachVerlaufsschritt()
{
    // Back at the state last loaded or saved, the document is unchanged;
    // anywhere else it has changes to save.
    setzeGeaendert(!verlauf.amGespeichertenStand());
    // The cells of the step come into view; the current cell stays where
    // it is (moving it would pad the cell it leaves).
    const Bereichsmenge::Bereich b = verlauf.letzterBereich();
    const int zeile = std::min(Gitter::zeileVon(b.von), StringGrid1->zeilenzahl() - 1);
    const int oben = StringGrid1->obersteZeile();
    if (zeile < oben || zeile >= oben + std::max(1, StringGrid1->sichtbareZeilen()))
        StringGrid1->setObersteZeile(zeile);
}

// The cell left gets its leading zero; that ends the typing in it.
void THauptfenster::zelleAbschliessen(int ACol, int ARow)
{
    if (ACol < 1 || ARow < 1) {
        ZelleAuffuellen(speicher, ACol, ARow);
        return;
    }
    const Verlauf::Aufnahme aufnahme = verlauf.aufnehmen(Schrittart::Eingabe, Gitter::positionHex(ACol, ARow), 1);
    ZelleAuffuellen(speicher, ACol, ARow);
    verlauf.eintragen(aufnahme);
    verlauf.abschliessen();
}

void THauptfenster::Editmodus1Click()
{
    // The menu item toggles its own check mark; the tool button asks for it.
    Editmodus1->toggle();
}

void THauptfenster::editmodusAnwenden(bool an)
{
    // An editor that is open stays open until it closes by itself.
    StringGrid1->modell()->setBearbeitbar(an);
    StringGrid2->setBereichsauswahl(!an);
    ToolButton14->setIcon(hauptBild(an ? 10 : 9));
}

void THauptfenster::StringGrid1KeyPress(QChar &Key)
{
    Key = EingabeZeichen(Key);
}

void THauptfenster::StringGrid1GetEditText(int, int, const QString &Value)
{
    alterwert = Value;
}

void THauptfenster::StringGrid1SetEditText(int ACol, int ARow, const QString &)
{
    // The cell has taken the editor's text; the rules of the store decide
    // what stays. A refused text gets the message, an accepted one marks the
    // document changed.
    QPointer<THauptfenster> wache(this);
    const bool angenommen = EingabePruefen(speicher, ACol, ARow, alterwert, [] {
        plattform().fehler(falscheEingabeText());
    });
    if (angenommen && wache)
        setzeGeaendert(true);
}

void THauptfenster::StringGrid1SelectCell(int ACol, int ARow)
{
    zelleAbschliessen(ACol, ARow);
}

void THauptfenster::StringGrid1Exit()
{
    zelleAbschliessen(StringGrid1->spalte(), StringGrid1->zeile());
}
