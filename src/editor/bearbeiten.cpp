// Edit mode and the check of every entry typed into the hex grid.

#include "editor/hauptfenster.h"

#include "basis/bilder.h"
#include "basis/plattform.h"
#include "editor/gittermodell.h"
#include "editor/hexcodec.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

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

namespace {

// Whether a text entered into the hex cell (spalte, zeile) would make the
// document longer than the largest one: the cell lies past the limit and
// follows a filled cell (after an empty one it is emptied anyway).
bool wuerdeZuLang(const Zellenspeicher &s, int spalte, int zeile)
{
    const qint64 p = (qint64(zeile) - 1) * Zellenspeicher::Spalten + spalte - 1;
    return p >= Zellenspeicher::groessteLaenge && !s.hexTextAn(p - 1).isEmpty();
}

} // namespace

void THauptfenster::bearbeitenVerbinden()
{
    connect(Editmodus1, &QAction::toggled, this, &THauptfenster::editmodusAnwenden);
    connect(ToolButton14, &QAction::triggered, this, &THauptfenster::Editmodus1Click);
    StringGrid1->tastenfilter = [this](QChar &zeichen) { StringGrid1KeyPress(zeichen); };
    StringGrid1->modell()->textUebernehmen = [this](int spalte, int zeile, const QString &text) {
        // A byte past the largest document is refused before the cell takes
        // it; the editor then shows the cell's text again.
        if (!text.isEmpty() && wuerdeZuLang(speicher, spalte, zeile)) {
            plattform().fehler(QStringLiteral("Das Dokument kann nicht länger als 2147483647 Bytes (2 GiB - 1 Byte) "
                                              "werden. Die Eingabe wurde nicht übernommen."));
            return;
        }
        // The cell takes the editor's text, then the entry is checked.
        speicher.setHexText(spalte, zeile, text);
        StringGrid1SetEditText(spalte, zeile, text);
    };
    connect(StringGrid1, &StringGrid::editorGeladen, this, &THauptfenster::StringGrid1GetEditText);
    connect(StringGrid1, &StringGrid::zelleVerlassen, this, &THauptfenster::StringGrid1SelectCell);
    connect(StringGrid1, &StringGrid::fokusVerloren, this, &THauptfenster::StringGrid1Exit);
    StringGrid1->editor()->installEventFilter(new MenueVorrang(this, StringGrid1->editor()));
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
    if (Key >= QLatin1Char('a') && Key <= QLatin1Char('f'))
        Key = Key.toUpper();
}

void THauptfenster::StringGrid1GetEditText(int, int, const QString &Value)
{
    alterwert = Value;
}

void THauptfenster::StringGrid1SetEditText(int ACol, int ARow, const QString &)
{
    // Nothing can be typed beyond the end of the data: a cell whose
    // predecessor is empty stays empty. Row 1, column 1 has no predecessor.
    const int vorgaengerSpalte = ACol == 1 ? Zellenspeicher::Spalten : ACol - 1;
    const int vorgaengerZeile = ACol == 1 ? ARow - 1 : ARow;
    if (vorgaengerZeile >= 1 && speicher.hexText(vorgaengerSpalte, vorgaengerZeile).isEmpty())
        speicher.setHexText(ACol, ARow, QString());

    // Only the first two characters must be hex digits.
    QString T = speicher.hexText(ACol, ARow);
    const bool falsch = (T.size() >= 1 && ZiffernWert(T.at(0)) < 0) || (T.size() >= 2 && ZiffernWert(T.at(1)) < 0);

    // At most two characters.
    if (T.size() > 2)
        T.truncate(2);
    if (!falsch && speicher.hexText(ACol, ARow) != T)
        speicher.setHexText(ACol, ARow, T);

    if (falsch) {
        // Refused: the cell gets back what it had when its editor loaded.
        plattform().fehler(QStringLiteral("False Eingabe - nur Ziffern von 0 bis 9 bzw. A,B,C,D,E,F eingegaben!"));
        speicher.setHexText(ACol, ARow, alterwert);
    } else {
        // Accepted: the ASCII cell follows a complete byte or an emptied
        // cell; a single digit waits until the cell is left.
        setzeGeaendert(true);
        const QString text = speicher.hexText(ACol, ARow);
        if (text.size() == 2)
            speicher.setAsciiText(ACol - 1, ARow, AsciiZeichen(static_cast<uint8_t>(HexWert(text))));
        else if (text.isEmpty())
            speicher.setAsciiText(ACol - 1, ARow, QString());
    }

    // A filled last cell grows the document by one row.
    if (!speicher.hexText(Zellenspeicher::Spalten, speicher.zeilenzahl() - 1).isEmpty())
        ZeileAnhaengen();
}

void THauptfenster::zelleAuffuellen(int spalte, int zeile)
{
    // A single digit gets its leading zero when its cell is left.
    if (spalte < 1 || zeile < 1)
        return;
    QString text = speicher.hexText(spalte, zeile);
    if (text.size() == 1) {
        text.prepend(QLatin1Char('0'));
        speicher.setAsciiText(spalte - 1, zeile, AsciiZeichen(static_cast<uint8_t>(HexWert(text))));
    }
    speicher.setHexText(spalte, zeile, text);
}

void THauptfenster::StringGrid1SelectCell(int ACol, int ARow)
{
    zelleAuffuellen(ACol, ARow);
}

void THauptfenster::StringGrid1Exit()
{
    zelleAuffuellen(StringGrid1->spalte(), StringGrid1->zeile());
}

void THauptfenster::ZeileAnhaengen()
{
    // Row count + 1 on both grids; felderzahl and the new row's address
    // follow from it.
    speicher.ZeileAnhaengen();
}
