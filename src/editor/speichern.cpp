// Saving a document.

#include "editor/hauptfenster.h"

#include "basis/abschliessen.h"
#include "backup/sicherungswarten.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"
#include "editor/geaendert.h"
#include "editor/hexcodec.h"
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

// The save progress window, held by the innermost running save; a save
// started from inside another one hands it back when it ends.
class Speicheranzeige
{
public:
    explicit Speicheranzeige(THauptfenster *dokument)
        : fenster(::fenster().startmeldung1), vorher(fenster ? fenster->dokument : nullptr)
    {
        if (!fenster)
            return;
        fenster->dokument = dokument;
        fenster->beschaeftigt = true;
        fenster->ProgressBar1->setValue(0);
        fenster->show();
    }
    ~Speicheranzeige() { schliessen(); }
    void schliessen()
    {
        if (!fenster || geschlossen)
            return;
        geschlossen = true;
        fenster->dokument = vorher;
        if (!vorher) {
            fenster->beschaeftigt = false;
            fenster->hide();
        }
    }
    void setFortschritt(int wert)
    {
        if (fenster && !geschlossen)
            fenster->ProgressBar1->setValue(std::clamp(wert, 0, 100));
    }

private:
    QPointer<Tstartmeldung1> fenster;
    QPointer<THauptfenster> vorher;
    bool geschlossen = false;
};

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
    }

private:
    QPointer<THauptfenster> dokument;
    QList<QAction *> befehle;
    QList<bool> vorher;
    bool aufgehoben = false;
};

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
    // The backup made when this file was opened is on disk before the file
    // changes.
    sicherungAbwartenMitAnzeige(dateiname);

    const int R = speicher.zeilenzahl();
    const qint64 ende = std::min(speicher.dokumentEnde(), (qint64(R) - 1) * Zellenspeicher::Spalten);

    // Where the file allows it, the new contents go to a temporary file that
    // replaces it only once every byte is on disk; otherwise (a folder the
    // user cannot write, hard links, another owner) the file itself is
    // written, and the backup copy made at loading holds the old contents.
    // A target that cannot be written is refused before anything changes.
    Dateiersetzer datei(dateiname);
    if (const int fehler = datei.oeffnen(ende)) {
        speichernFehlgeschlagen = true;
        plattform().anwendungsFehler(speichernFehlerText(dateiname, fehler));
        return false;
    }

    QPointer<THauptfenster> wache(this);
    int fehler = 0;
    bool abgebrochen = false;
    {
        laeuft = true;
        Speichersperre sperre(this);
        Speicheranzeige anzeige(this);
        setPanel(1, QStringLiteral("Datei wird gespeichert"));

        // Whole rows at a time; the progress belongs to each completed
        // row and is shown when messages are let run. Without a minimum
        // interval every row is such an opportunity.
        const qint64 block = (Nachrichtenpumpe::abstandMs > 0 ? Blockzeilen : 1) * Zellenspeicher::Spalten;
        Nachrichtenpumpe pumpe;
        bool anzeigen = true;
        qint64 pos = 0;
        while (pos < ende) {
            const QByteArray stueck = speicher.bytes(pos, std::min(block, ende - pos));
            fehler = datei.schreiben(stueck);
            if (fehler)
                break;
            pos += stueck.size();
            if (!anzeigen || pos % Zellenspeicher::Spalten != 0 || !pumpe.faellig())
                continue;
            const int r = static_cast<int>(pos / Zellenspeicher::Spalten) + 1;
            const double x = double(r) / double(R) * 100.0;
            anzeige.setFortschritt(5 * FortschrittStufe(x));
            setPanel(2, FortschrittText(x));
            pumpe.pumpen();
            // The window may have gone; then nothing of it is touched any
            // more.
            if (!wache) {
                abgebrochen = true;
                break;
            }
            // The frame closes: a temporary file is dropped and the old
            // file stays; a file written in place is finished, without
            // letting messages run, rather than left half old, half new.
            if (frameSchliesst) {
                if (!datei.anOrt()) {
                    abgebrochen = true;
                    break;
                }
                anzeigen = false;
            }
        }

        // Everything written: onto the disk and in the file's place.
        if (!fehler && !abgebrochen)
            fehler = datei.abschliessen();
    }

    // A file written in place and cut off by its window's going holds part
    // of the new bytes: that is said, never taken for a save.
    if (!wache) {
        if (datei.unvollstaendig())
            plattform().anwendungsFehler(ioFehlerText(EINTR));
        return false;
    }
    // The progress window and the command lock ended with the block above.
    setPanel(1, QString());
    setPanel(2, QString());
    laeuft = false;
    if (fehler || abgebrochen) {
        speichernFehlgeschlagen = true;
        if (fehler)
            plattform().anwendungsFehler(ioFehlerText(fehler));
        return false;
    }
    speichernFehlgeschlagen = false;
    setzeGeaendert(false);
    neuedatei = false;
    return true;
}
