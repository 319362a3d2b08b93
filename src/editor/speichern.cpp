// Saving a document.

#include "editor/hauptfenster.h"

#include "basis/abschliessen.h"
#include "backup/sicherungswarten.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"
#include "editor/geaendert.h"
#include "dokument/hexcodec.h"
#include "dokument/speicherschleife.h"
#include "editor/fortschrittsanzeige.h"
#include "editor/speicherfortschritt.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString warnungZeilen = QStringLiteral("Änderungen können die Datei unbrauchbar machen.\r"
                                             "Programme können möglicherweise dadurch nicht mehr arbeiten.\r"
                                             "\r"
                                             "Jetzt wirklich speichern?");

// Rows written between two looks at the clock (64 KiB). Progress belongs to
// completed rows, so every block ends at a row boundary.
constexpr qint64 Blockzeilen = 2048;

// Keeps the document from being edited, searched and replaced in, saved a
// second time or closed by its close button while its save runs: the file
// must hold the document as it was when the save started.
class Speichersperre
{
public:
    explicit Speichersperre(THauptfenster *d) : dokument(d)
    {
        befehle = {d->ToolButton1, d->ToolButton4,  d->Speichern1,    d->Speichernunter1,  d->Editmodus1,
                   d->ToolButton14, d->ToolButton9, d->ASCII1, d->Hexadezimal1, d->Suchefortsetzen1};
        for (QAction *a : befehle) {
            vorher.append(a->isEnabled());
            a->setEnabled(false);
        }
        // A disabled widget that has the keyboard passes it on along the
        // focus chain, which can lead into another document window and make
        // that one active. The keyboard waits on the document window itself
        // instead and goes back when the lock ends.
        QWidget *fokusHier = d->window()->focusWidget();
        if (fokusHier && d->isAncestorOf(fokusHier)) {
            fokus = fokusHier;
            d->setFocus(Qt::OtherFocusReason);
        }
        d->StringGrid1->setEnabled(false);
        d->StringGrid2->setEnabled(false);
    }
    ~Speichersperre() { aufheben(); }
    void aufheben()
    {
        if (!dokument || aufgehoben)
            return;
        aufgehoben = true;
        for (int i = 0; i < befehle.size(); ++i)
            befehle[i]->setEnabled(vorher[i]);
        // The save commands follow the document's changed state.
        dokument->Speichern1->setEnabled(dokument->geaendert());
        dokument->ToolButton4->setEnabled(dokument->geaendert());
        dokument->StringGrid1->setEnabled(true);
        dokument->StringGrid2->setEnabled(true);
        // Unless the user has put the keyboard elsewhere meanwhile (the
        // frame and the other documents can be used while a save runs).
        if (dokument->window()->focusWidget() == dokument) {
            QWidget *ziel = fokus && fokus->isEnabled() ? fokus.data() : dokument->StringGrid1;
            ziel->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    QPointer<THauptfenster> dokument;
    QPointer<QWidget> fokus;
    QList<QAction *> befehle;
    QList<bool> vorher;
    bool aufgehoben = false;
};

// A failed save: a full disk, a used-up quota or a read-only file system is
// named with the file; other failures keep their short system text.
void speichernFehlerMelden(const QString &pfad, int fehler)
{
    if (fehler > 0 && fehlerDesDatentraegers(fehler))
        plattform().fehler(speichernFehlerText(pfad, fehler));
    else
        plattform().anwendungsFehler(speichernFehlerText(pfad, fehler));
}

// Asks before a save over a file that another program has changed or
// replaced since this document read or wrote it. True: go on.
bool fremdeAenderungUeberschreiben(const Dateistand &stand, const QString &pfad)
{
    if (stand.pfad != pfad || !stand.veraendert())
        return true;
    return plattform().warnung(
               QStringLiteral("Die Datei „%1“ wurde seit dem Laden verändert. Trotzdem speichern?").arg(pfad), false)
           == Antwort::Ja;
}

// Writes the document into the opened file and finishes it, with the
// progress window up, the status bar telling it and the document locked.
// The window may go meanwhile; then nothing of it is touched any more.
Speicherergebnis mitAnzeigeSchreiben(THauptfenster *d, Dateiersetzer &datei, qint64 ende)
{
    QPointer<THauptfenster> wache(d);
    Speichersperre sperre(d);
    Fortschrittsanzeige<Tstartmeldung1> anzeige(fenster().startmeldung1, d);
    d->setPanel(1, QStringLiteral("Datei wird gespeichert"));

    const int R = d->speicher.zeilenzahl();
    Nachrichtenpumpe pumpe;
    Speicherschritte schritte;
    schritte.bytes = [d](qint64 pos, qint64 anzahl) { return d->speicher.bytes(pos, anzahl); };
    schritte.schreiben = [&datei](const QByteArray &stueck) { return datei.schreiben(stueck); };
    schritte.faellig = [&pumpe] { return pumpe.faellig(); };
    schritte.fortschritt = [&](qint64 zeilen) {
        const double x = double(zeilen + 1) / double(R) * 100.0;
        anzeige.setFortschritt(5 * FortschrittStufe(x));
        d->setPanel(2, FortschrittText(x));
        pumpe.pumpen();
        if (!wache)
            return Weiter::Abbrechen;
        // The frame closes: a temporary file is dropped and the old file
        // stays; a file written in place is finished, without letting
        // messages run, rather than left half old, half new.
        if (d->frameSchliesst)
            return datei.anOrt() ? Weiter::OhneAnzeige : Weiter::Abbrechen;
        return Weiter::Ja;
    };
    // Whole rows at a time; without a minimum interval between dispatches
    // every completed row is a chance to show the progress.
    Speicherergebnis ergebnis = speicherSchleife(ende, Zellenspeicher::Spalten,
                                                 Nachrichtenpumpe::abstandMs > 0 ? Blockzeilen : 1, schritte);
    // Everything written: onto the disk and in the file's place.
    if (!ergebnis.fehler && !ergebnis.abgebrochen)
        ergebnis.fehler = datei.abschliessen();
    return ergebnis;
}

} // namespace

void THauptfenster::Speichern1Click()
{
    if (laeuft)
        return;
    if (neuedatei) {
        Speichernunter1Click();
        return;
    }
    if (plattform().warnung(warnungZeilen, false) != Antwort::Ja)
        return;
    DateiSpeichern();
}

void THauptfenster::Speichernunter1Click()
{
    if (laeuft)
        return;
    QPointer<THauptfenster> wache(this);
    const QString name = plattform().dateiSpeichern(this, dateiname);
    if (!wache || name.isEmpty())
        return;
    // Any directory entry of that name counts, also a folder or a link that
    // leads nowhere.
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0) {
        const Antwort a = plattform().warnung(QStringLiteral("Datei existiert bereits.\r") + warnungZeilen, false);
        if (!wache || a != Antwort::Ja)
            return;
    }
    dateiname = name;
    setPanel(0, QFileInfo(name).fileName());
    neuedatei = false;
    DateiSpeichern();
}

bool THauptfenster::DateiSpeichern()
{
    if (laeuft)
        return false;
    QPointer<THauptfenster> wache(this);

    // The target: another program's changes are not overwritten unasked.
    const bool ueberschreiben = fremdeAenderungUeberschreiben(dateistand, dateiname);
    if (!wache)
        return false;
    if (!ueberschreiben) {
        // Nothing is saved: a close that asked for the save keeps the
        // window with its edits.
        speichernFehlgeschlagen = true;
        return false;
    }

    // The backup made when this file was opened is on disk before the file
    // changes.
    sicherungAbwartenMitAnzeige(dateiname);

    // Where the file allows it, the new contents go to a temporary file that
    // replaces it only once every byte is on disk; otherwise (a folder the
    // user cannot write, hard links, another owner) the file itself is
    // written, and the backup copy made at loading holds the old contents.
    // A target that cannot be written is refused before anything changes.
    const qint64 ende =
        std::min(speicher.dokumentEnde(), Gitter::zeilenAdresse(speicher.zeilenzahl()));
    Dateiersetzer datei(dateiname);
    if (const int fehler = datei.oeffnen(ende)) {
        speichernFehlgeschlagen = true;
        speichernFehlerMelden(dateiname, fehler);
        return false;
    }

    laeuft = true;
    const Speicherergebnis ergebnis = mitAnzeigeSchreiben(this, datei, ende);

    // A file written in place and cut off by its window's going holds part
    // of the new bytes: that is said, never taken for a save.
    if (!wache) {
        if (datei.unvollstaendig())
            plattform().anwendungsFehler(ioFehlerText(EINTR));
        return false;
    }
    // The progress window and the command lock have ended.
    setPanel(1, QString());
    setPanel(2, QString());
    laeuft = false;
    vergleichZeigen();
    if (ergebnis.fehler || ergebnis.abgebrochen) {
        speichernFehlgeschlagen = true;
        // What is on disk now is partly this save's own doing, not another
        // program's: the next save does not ask about it.
        if (datei.unvollstaendig())
            dateistand = Dateistand();
        if (ergebnis.fehler)
            speichernFehlerMelden(dateiname, ergebnis.fehler);
        return false;
    }
    speichernFehlgeschlagen = false;
    dateistand = datei.stand();
    setzeGeaendert(false);
    // Undo goes on from here; the cells count as unchanged from now on.
    verlauf.gespeichert();
    neuedatei = false;
    return true;
}
