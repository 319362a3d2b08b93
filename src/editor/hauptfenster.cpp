#include "editor/hauptfenster.h"

#include "about/infofenster.h"
#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "basis/anzeigetext.h"
#include "basis/bilder.h"
#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "editor/dokumentrahmen.h"
#include "editor/geaendert.h"
#include "editor/gittermodell.h"
#include "editor/inspektoranbindung.h"
#include "dokument/hexcodec.h"
#include "editor/stringgrid.h"
#include "editor/vergleichslauf.h"
#include "search/adresseingabe.h"
#include "print/druckerdialog.h"
#include "search/dezhex.h"
#include "search/gehezu.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

#include <cmath>

THauptfenster::THauptfenster(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("Hauptfenster"));
    setWindowTitle(QStringLiteral("Tamberlinox"));
    hexModell = new GitterModell(GitterModell::Art::Hex, &speicher, this);
    asciiModell = new GitterModell(GitterModell::Art::Ascii, &speicher, this);
    beobachter = std::make_unique<SpeicherBeobachter>(hexModell, asciiModell);
    speicher.setBeobachter(beobachter.get());

    menuesAnlegen();
    werkzeugleisteAnlegen();
    statusleisteAnlegen();
    gitterAnlegen();
    befehleNachEinrichtung(false);
    bearbeitenVerbinden();
    suchenVerbinden();
    vergleichVerbinden();
    inspektor = std::make_unique<Inspektoranbindung>(this);
    resize(1008, 525);

    connect(&aenderungsmelder(), &Aenderungsmelder::gewechselt, this, &THauptfenster::speichernFolgtFlagge);
}

THauptfenster::~THauptfenster()
{
    vergleichslauf.reset();
    speicher.setBeobachter(nullptr);
}

// A file name may hold a line end or a tab: status fields and the caption
// show such characters as symbols and stay one line high.
void THauptfenster::setPanel(int i, const QString &text)
{
    if (QLabel *feld = StatusBar1.value(i))
        feld->setText(Einzeilig(text));
}

void THauptfenster::setBeschriftung(const QString &text)
{
    setWindowTitle(Einzeilig(text));
}

void THauptfenster::befehleNachEinrichtung(bool an)
{
    for (QAction *a : {ToolButton7, ToolButton9, ToolButton11, ToolButton12, ToolButton13, ToolButton14, Drucken1,
                       Speichern1, Speichernunter1})
        a->setEnabled(an);
    for (QMenu *m : {Bearbeiten1, suchen1, Ansicht1}) {
        m->setEnabled(an);
        // A disabled menu also silences the shortcuts of its items.
        for (QAction *a : m->actions())
            a->setEnabled(an);
    }
    vergleichsbefehleAnpassen();
    if (an)
        ToolButton5->setEnabled(true);
    ToolButton4->setEnabled(an && geaendert());
    if (an)
        Speichern1->setEnabled(geaendert());
    verlaufAnzeigen();
}

void THauptfenster::speichernFolgtFlagge(bool flagge)
{
    // Until set-up is complete the save commands stay as they are; befehleNachEinrichtung then
    // reads the flag itself.
    if (!istEingerichtet)
        return;
    Speichern1->setEnabled(flagge);
    ToolButton4->setEnabled(flagge);
}

void THauptfenster::kopfzeileSchreiben()
{
    // The header texts are fixed ("Adresse\+", "00".."1F"); repaint them.
    hexModell->neuAufbauen();
}

void THauptfenster::FormCreate()
{
    // Picture 9 stands for edit mode off, as in editmodusAnwenden.
    ToolButton14->setIcon(hauptBild(9));
    ToolButton14->setEnabled(false);
    zoom = tzoom();
    zoomStufe = 0;
    for (int c = 1; c <= Zellenspeicher::Spalten; ++c)
        StringGrid1->setSpaltenbreite(c, 16);
    for (int c = 0; c < Zellenspeicher::Spalten; ++c)
        StringGrid2->setSpaltenbreite(c, 10);
    setzeGeaendert(false);
    neuedatei = false;
    // Without a frame the window takes the loading path.
    Dokumentrahmen *rahmen = fenster().rahmen;
    if (rahmen && rahmen->neueDateiAngefordert())
        NeueDatei();
    else
        DateiLaden();
}

void THauptfenster::NeueDatei()
{
    Dokumentrahmen *rahmen = fenster().rahmen;
    const int anzahl = rahmen ? rahmen->MDIChildCount() : 1;
    dateiname = QStringLiteral("noname%1.dat").arg(anzahl);
    setBeschriftung(dateiname);
    neuedatei = true;
    setPanel(0, dateiname);
    EinstellungenLesen();
    StringGrid1->hide();
    StringGrid2->hide();
    speicher.leeren();
    kopfzeileSchreiben();
    speicher.setZeilenzahl(2);
    verlauf.leeren();
    StringGrid1->show();
    StringGrid2->show();
    istEingerichtet = true;
    befehleNachEinrichtung(true);
}

bool THauptfenster::editmodus() const
{
    return Editmodus1->isChecked();
}

void THauptfenster::Laden1Click()
{
    if (Dokumentrahmen *rahmen = fenster().rahmen)
        rahmen->Laden1Click();
}

void THauptfenster::Neu1Click()
{
    if (Dokumentrahmen *rahmen = fenster().rahmen)
        rahmen->Neu2Click();
}

void THauptfenster::Backupsloeschen1Click()
{
    fenster().BK_loeschen->exec();
}

void THauptfenster::Wiederherstellen1Click()
{
    fenster().BK_wiederherstellen->exec();
}

void THauptfenster::DezimalnachHexadezimalkonvertieren1Click()
{
    fenster().DezHex->uebernehmen = false;
    fenster().DezHex->exec();
}

void THauptfenster::ToolButton13Click()
{
    Tgehezu *dialog = fenster().gehezu;
    // Set before the dialog runs. Its answer comes back in col and row, where row counts data rows
    // from 0, so row 4 is grid row 5 below the header.
    dialog->letzteadresse = LetzteAdresse(speicher);
    if (dialog->exec() != QDialog::Accepted)
        return;
    // An address past the last row, or one that reads as negative, moves
    // nothing.
    if (!ZielImGitter(dialog->col, dialog->row, StringGrid1->zeilenzahl())) {
        plattform().anwendungsFehler(GitterFehlerText());
        return;
    }
    // Exactly that one cell is selected and scrolled into view; the ASCII
    // grid follows the scrolling and keeps its own selection.
    StringGrid1->setAktuelleZelle(dialog->col, dialog->row + 1);
}

void THauptfenster::Info1Click()
{
    fenster().info_fenster->exec();
}

void THauptfenster::ToolButton7Click()
{
    TDruckerdialog *dialog = fenster().Druckerdialog;
    // The dialog is not this window's own, so it is given this document as its source before each
    // run.
    dialog->dokument = Druckquelle(this, speicher, dateiname);
    dialog->exec();
}

void THauptfenster::Hilfe1Click()
{
    plattform().hilfe(QStringLiteral("Editorfenster"));
}

void THauptfenster::groesserZoomen1Click()
{
    // Step 5 is the factor 1.0 + 0.2 * 5 = 2.0. At the limit ZoomAnwenden merely sets the same
    // sizes again.
    if (zoomStufe < 5)
        ++zoomStufe;
    ZoomAnwenden();
}

void THauptfenster::kleinerZoomen1Click()
{
    // Step -1 is the factor 0.8.
    if (zoomStufe > -1)
        --zoomStufe;
    ZoomAnwenden();
}

void THauptfenster::normaleGrsse1Click()
{
    zoomStufe = 0;
    ZoomAnwenden();
}

void THauptfenster::ZoomAnwenden()
{
    // The factor is kept as a whole number of 0.2 steps so that it never
    // drifts past its limits 0.8 and 2.0.
    zoom.f = 1.0 + 0.2 * zoomStufe;
    // Sizes are rounded from their base values and not from the previous size, so errors do not
    // add up: at step 1 a hex column is 16 * 1.2 = 19.2, thus 19, and step 0 gives 16 again.
    auto N = [](double x) { return static_cast<int>(std::lround(x)); };
    StringGrid1->setSpaltenbreite(0, N(90 * zoom.f));
    for (int c = 1; c <= Zellenspeicher::Spalten; ++c)
        StringGrid1->setSpaltenbreite(c, N(zoom.b1 * zoom.f));
    for (int c = 0; c < Zellenspeicher::Spalten; ++c)
        StringGrid2->setSpaltenbreite(c, N(zoom.b2 * zoom.f));
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSize(N(zoom.s * zoom.f));
    schrift.setBold(true);
    StringGrid1->setStandardZeilenhoehe(N(zoom.h * zoom.f));
    StringGrid2->setStandardZeilenhoehe(N((zoom.h + 1) * zoom.f));
    StringGrid1->setSchrift(schrift);
    StringGrid2->setSchrift(schrift);
    zoomAngewandt = true;
}

void THauptfenster::StringGrid1TopLeftChanged()
{
    if (kopplungLaeuft)
        return;
    // Scrolling the other grid can call its own handler, which returns at once while this flag is
    // set; otherwise the two grids could keep scrolling each other.
    kopplungLaeuft = true;
    StringGrid2->setObersteZeile(StringGrid1->obersteZeile());
    kopplungLaeuft = false;
}

void THauptfenster::StringGrid2TopLeftChanged()
{
    if (kopplungLaeuft)
        return;
    kopplungLaeuft = true;
    StringGrid1->setObersteZeile(StringGrid2->obersteZeile());
    kopplungLaeuft = false;
}

void THauptfenster::StringGrid1MouseMove()
{
    Auswahl a = StringGrid1->auswahl();
    a.links = Gitter::zeichenSpalte(a.links);
    a.rechts = Gitter::zeichenSpalte(a.rechts);
    StringGrid2->setAuswahl(a);
}

void THauptfenster::StringGrid2MouseMove()
{
    if (editmodus())
        return;
    Auswahl a = StringGrid2->auswahl();
    a.links = Gitter::hexSpalte(a.links);
    a.rechts = Gitter::hexSpalte(a.rechts);
    StringGrid1->setAuswahl(a);
}

void THauptfenster::Ende1Click()
{
    schliessen();
}

void THauptfenster::schliessen()
{
    // Inside the frame the sub-window holds this widget, so it is the one to close; Qt passes that
    // close on to closeEvent.
    if (auto *unterfenster = qobject_cast<QMdiSubWindow *>(parentWidget()))
        unterfenster->close();
    else {
        close();
        deleteLater();
    }
}

// The order of the tests matters. A closing frame is obeyed even while laeuft is set, and a
// running load or save refuses before any question appears. Once frageGestellt is set,
// SchliessenFragen is not called again.
void THauptfenster::closeEvent(QCloseEvent *ereignis)
{
    // The frame has asked about every document before it closes.
    if (frameSchliesst) {
        ereignis->accept();
        return;
    }
    // A running load or save keeps its window open.
    if (laeuft) {
        ereignis->ignore();
        return;
    }
    // Every way of closing asks about unsaved edits first: the close
    // button, "&Schliessen", the sub-window's close box, its system menu
    // and its shortcut.
    if (!frageGestellt && !SchliessenFragen()) {
        ereignis->ignore();
        return;
    }
    ereignis->accept();
}
