#pragma once
#include "basis/menuegruppe.h"
#include "basis/abschliessen.h"
#include "editor/geaendert.h"
#include "dokument/verlauf.h"
#include "dokument/zellenspeicher.h"
#include "search/suchkette.h"

#include <QColor>
#include <QMainWindow>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QToolBar;
class GitterModell;
class Inspektoranbindung;
class SpeicherBeobachter;
class StringGrid;
class Vergleich;
class Vergleichslauf;

// Zoom record of a document window.
struct tzoom {
    int32_t h = 20;  // base row height of the hex grid
    int32_t b1 = 16; // base width of a hex byte column
    int32_t b2 = 9;  // base width of an ASCII column
    int32_t s = 9;   // base font size, points
    double f = 1.0;  // zoom factor
};

// A document window: one open file or new document, shown as a hex grid and
// an ASCII grid over one cell store.
class THauptfenster : public QMainWindow
{
    Q_OBJECT
public:
    explicit THauptfenster(QWidget *eltern = nullptr);
    ~THauptfenster() override;

    // Fields of the window.
    QString alterwert;
    tkette testkette;
    tzoom zoom;
    bool neuedatei = false;
    QColor hintergrund = Qt::white;
    QColor schriftfarbe = Qt::black;
    tsuchkette suchkette;
    tsuchkette ersatzkette;
    int32_t gr = 0;
    int32_t gc = 0;
    bool abbruch = false;
    QString dateiname;
    int32_t felderzahl() const { return speicher.felderzahl(); }

    // The document's cells and the two grids over them.
    Zellenspeicher speicher;
    // Its undo history; it ends with the window.
    Verlauf verlauf{speicher};
    StringGrid *StringGrid1;
    StringGrid *StringGrid2;
    QWidget *Panel1;
    QWidget *Panel2;
    QListWidget *ListBox1;

    QToolBar *ToolBar1;
    QAction *ToolButton1, *ToolButton3, *ToolButton4, *ToolButton5, *ToolButton7, *ToolButton9,
        *ToolButton11, *ToolButton12, *ToolButton13, *ToolButton14, *ToolButton15, *ToolButton16,
        *ToolButton17, *ToolButton18, *ToolButton19;
    QList<QLabel *> StatusBar1; // panels 0..3

    QMenu *Datei1, *Bearbeiten1, *suchen1, *Ansicht1, *Tools1;
    QAction *Laden1, *Neu1, *Speichern1, *Speichernunter1, *Drucken1, *Ende1, *Beenden1;
    QAction *Rueckgaengig1, *Wiederholen1, *Editmodus1, *Kopieren1, *Gehezu1;
    QAction *ASCII1, *Hexadezimal1, *Suchefortsetzen1;
    QAction *Vergleichen1, *NaechsterUnterschied1, *VorigerUnterschied1, *Vergleichbeenden1;
    QAction *groesserZoomen1, *kleinerZoomen1, *normaleGrsse1;
    QAction *Dateninspektor1;
    QAction *Backupsloeschen1, *Wiederherstellen1, *DezimalnachHexadezimalkonvertieren1, *Einstellungen1;

    // Top-level menus with their group numbers, for the frame's menu bar.
    QList<MenueGruppe> menueGruppen() const;

    // Status bar panel text.
    QString panel(int i) const;
    void setPanel(int i, const QString &text);

    // Unsaved edits of this document. The save commands follow the
    // melder's signal; the close question reads the state.
    bool geaendert() const { return melder.geaendert(); }
    void setzeGeaendert(bool wert) { melder.setzeGeaendert(wert); }
    Aenderungsmelder &aenderungsmelder() { return melder; }
    // What the close question asks about: unsaved edits, or a new document
    // that was never saved.
    bool ungesichert() const { return geaendert() || neuedatei; }

    // Set by the frame while it closes (after asking about every
    // document): no more questions, no more work.
    bool frameSchliesst = false;
    // True once loading or the new-document set-up has completed.
    bool eingerichtet() const { return istEingerichtet; }
    // True while this window's load or save runs.
    bool beschaeftigt() const { return laeuft; }

    // Creation: runs the new-document set-up or the loading.
    void FormCreate();
    void NeueDatei();
    void DateiLaden();
    void EinstellungenLesen();

    // Saving (speichern.cpp). DateiSpeichern returns false after an
    // input/output error.
    void Speichern1Click();
    void Speichernunter1Click();
    bool DateiSpeichern();
    // Closing and the clipboard (schliessen.cpp).
    // The close question, asked when the document has unsaved edits or is
    // new and was never saved; "&Ja" saves first. True when the window may
    // close; false after "&Abbrechen" or a save that failed.
    bool SchliessenFragen();
    void ToolButton1Click();
    void Beenden1Click();
    void Kopieren1Click();
    // Printing: shows the print dialog for this document.
    void ToolButton7Click();

    // Commands.
    void Laden1Click();
    void Neu1Click();
    void Ende1Click();
    void Einstellungen1Click();
    void Backupsloeschen1Click();
    void Wiederherstellen1Click();
    void DezimalnachHexadezimalkonvertieren1Click();
    // Go to an address (menu "Gehe zu" and its tool button).
    void ToolButton13Click();
    void Info1Click();
    void Hilfe1Click();
    void groesserZoomen1Click();
    void kleinerZoomen1Click();
    void normaleGrsse1Click();
    void ZoomAnwenden();
    // The data inspector (inspektoranbindung.cpp): the check item shows and
    // hides it; the active document is the one it shows.
    void Dateninspektor1Click();
    void inspektorAktivieren();

    // Editing (bearbeiten.cpp).
    // Undo and redo of the last change ("&Rückgängig", "Wiede&rholen" and
    // their tool buttons).
    void Rueckgaengig1Click();
    void Wiederholen1Click();
    void Editmodus1Click();
    void StringGrid1KeyPress(QChar &Key);
    void StringGrid1GetEditText(int ACol, int ARow, const QString &Value);
    void StringGrid1SetEditText(int ACol, int ARow, const QString &Value);
    void StringGrid1SelectCell(int ACol, int ARow);
    void StringGrid1Exit();

    // Search and replace (suchen.cpp).
    void ASCII1Click();
    void Hexadezimal1Click();
    void Suchefortsetzen1Click();

    // Comparing with another side (vergleichen.cpp).
    void Vergleichen1Click();
    void NaechsterUnterschied1Click();
    void VorigerUnterschied1Click();
    void Vergleichbeenden1Click();
    // The running comparison with every change compared; null for none.
    const Vergleich *vergleich() const;
    // Full path of the backup copy made when this document was loaded in
    // this run; empty until it is complete, and for a new document.
    QString sicherungskopie;

    // Display.
    void StringGrid1TopLeftChanged();
    void StringGrid2TopLeftChanged();
    void StringGrid1MouseMove();
    void StringGrid2MouseMove();
    bool editmodus() const;

    // Largest file that can be opened: offsets are 32-bit signed numbers.
    static constexpr qint64 groessteDatei = 2147483647;

    // The document's title in the frame (caption of its sub-window).
    void setBeschriftung(const QString &text);

    // Closes this window (it is destroyed).
    void schliessen();

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void menuesAnlegen();
    void werkzeugleisteAnlegen();
    void statusleisteAnlegen();
    void gitterAnlegen();
    void kopfzeileSchreiben();
    void befehleNachEinrichtung(bool an);
    void ladenAbschliessen();
    void ladenAbbrechenNachFehler();
    void speichernFolgtFlagge(bool flagge);
    void bearbeitenVerbinden();
    void editmodusAnwenden(bool an);
    void verlaufAnzeigen();
    void verlaufAngewandt(qint64 von, qint64 bis);
    void nachVerlaufsschritt();
    void zelleAbschliessen(int ACol, int ARow);
    void suchenVerbinden();
    void SucheAusfuehren(int32_t spalte, int32_t zeile);
    void vergleichVerbinden();
    void vergleichsbefehleAnpassen();
    void vergleichStarten(std::unique_ptr<Vergleich> v, THauptfenster *andere);
    void vergleichZeigen();
    void UnterschiedZeigen(bool vorwaerts);

    GitterModell *hexModell;
    GitterModell *asciiModell;
    std::unique_ptr<SpeicherBeobachter> beobachter;
    bool istEingerichtet = false;
    bool laeuft = false;
    // Whether the last save ended without writing its file; the close
    // button keeps the window open then.
    bool speichernFehlgeschlagen = false;
    // The file as this document last read or wrote it: a save over it asks
    // first when another program has changed or replaced it since.
    Dateistand dateistand;
    bool zoomAngewandt = false;
    int zoomStufe = 0; // zoom factor in steps of 0.2 from 1.0
    bool kopplungLaeuft = false;
    // The close button has asked already; the close that follows must not
    // ask again.
    bool frageGestellt = false;
    Aenderungsmelder melder;
    std::unique_ptr<Vergleichslauf> vergleichslauf;
    // Start of the run the last step selected, -1 for none.
    qint64 unterschiedBei = -1;
    // Last, so that it goes first: the inspector lets go of the cells while
    // they are still there.
    std::unique_ptr<Inspektoranbindung> inspektor;
};
