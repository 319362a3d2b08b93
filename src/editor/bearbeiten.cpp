// Edit mode and the check of every entry typed into the hex grid.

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
    ZelleAuffuellen(speicher, ACol, ARow);
}

void THauptfenster::StringGrid1Exit()
{
    ZelleAuffuellen(speicher, StringGrid1->spalte(), StringGrid1->zeile());
}
