// Loading a file into a freshly created document window.

#include "editor/hauptfenster.h"

#include "backup/backupstore.h"
#include "basis/bilder.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"
#include "editor/dokumentrahmen.h"
#include "editor/geaendert.h"
#include "editor/gittermodell.h"
#include "dokument/hexcodec.h"
#include "editor/ladefortschritt.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 Blockgroesse = 4 << 20;
// Memory mapped ahead of the reader in one go while waiting for it: short
// enough that messages still run at their cadence.
constexpr qint64 Hilfsstueck = 8 << 20;
// Status updates fall every 20 bytes; between two looks at the clock the
// loop reads this many bytes (a multiple of 20).
constexpr qint64 Pruefabstand = 20 * 3277;

// The progress window belongs to the innermost running load; a load started
// from inside another one hands it back when it ends.
class Fortschrittsanzeige
{
public:
    explicit Fortschrittsanzeige(THauptfenster *dokument)
        : fenster(::fenster().Startmeldung), vorher(fenster ? fenster->dokument : nullptr)
    {
        if (!fenster)
            return;
        fenster->dokument = dokument;
        fenster->ProgressBar1->setValue(0);
        fenster->show();
    }
    ~Fortschrittsanzeige() { schliessen(); }
    void schliessen()
    {
        if (!fenster || geschlossen)
            return;
        geschlossen = true;
        fenster->dokument = vorher;
        if (!vorher)
            fenster->hide();
    }
    void setFortschritt(int wert)
    {
        if (fenster)
            fenster->ProgressBar1->setValue(std::clamp(wert, 0, 100));
    }
    // Puts the window on the screen now.
    void zeichnen()
    {
        if (fenster && !geschlossen)
            fenster->zeichnen();
    }

private:
    QPointer<TStartmeldung> fenster;
    QPointer<THauptfenster> vorher;
    bool geschlossen = false;
};

// Why a directory entry that is not a regular file cannot be loaded.
QString keineDateiText(const QString &pfad, mode_t art)
{
    QString was;
    if (S_ISDIR(art))
        was = QStringLiteral("ein Ordner");
    else if (S_ISCHR(art) || S_ISBLK(art))
        was = QStringLiteral("ein Gerät");
    else if (S_ISFIFO(art))
        was = QStringLiteral("eine benannte Pipe (FIFO)");
    else if (S_ISSOCK(art))
        was = QStringLiteral("ein Socket");
    if (was.isEmpty())
        return QStringLiteral("\"%1\" ist keine gewöhnliche Datei. Tamberlinox kann nur gewöhnliche Dateien öffnen.")
            .arg(pfad);
    return QStringLiteral("\"%1\" ist %2 und keine gewöhnliche Datei. Tamberlinox kann nur gewöhnliche Dateien "
                          "öffnen.")
        .arg(pfad, was);
}

// The backup copy of the loaded file, made in the background from the
// descriptor the bytes were read from, exactly as long as what was loaded.
// A backup that fails is reported when it fails, and the user decides
// whether the document stays open without one.
void sicherungImHintergrund(THauptfenster *dokument, const QString &pfad, int quelle, qint64 laenge)
{
    QPointer<THauptfenster> wache(dokument);
    BackupImHintergrund(pfad, quelle, laenge, [wache](const BackupErgebnis &ergebnis) {
        if (ergebnis.ok) {
            if (!ergebnis.meldung.isEmpty())
                plattform().fehler(ergebnis.meldung);
            return;
        }
        if (!wache) {
            plattform().fehler(ergebnis.meldung);
            return;
        }
        const Antwort antwort = plattform().warnung(
            ergebnis.meldung + QStringLiteral("\rSoll das Dokument trotzdem geöffnet bleiben?"), false);
        if (antwort != Antwort::Ja && wache)
            wache->ToolButton1Click();
    });
}

struct Dateihandle {
    int fd = -1;
    ~Dateihandle()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void THauptfenster::DateiLaden()
{
    // Choose the file.
    const QString pfad = plattform().dateiOeffnen(this);
    if (pfad.isEmpty()) {
        Dokumentrahmen *rahmen = fenster().rahmen;
        if (rahmen && rahmen->MDIChildCount() == 1)
            rahmen->startbildZeigen();
        schliessen();
        setzeGeaendert(false);
        return;
    }
    laeuft = true;
    QPointer<THauptfenster> wache(this);

    // Colours, empty grids, header row.
    neuedatei = false;
    EinstellungenLesen();
    StringGrid1->hide();
    StringGrid2->hide();
    speicher.setBeobachter(nullptr);
    speicher.leeren();

    // Progress window.
    abbruch = false;
    Fortschrittsanzeige anzeige(this);

    // Only a regular file is loaded. The path is looked at first without
    // opening it (opening a device can act on the device), then the file
    // is opened without blocking and the opened file is looked at again, in
    // case something else was put in its place meanwhile. Its size is the
    // opened file's.
    const QByteArray name = QFile::encodeName(pfad);
    Dateihandle quelle;
    struct stat st {};
    const bool gefunden = ::stat(name.constData(), &st) == 0;
    if (gefunden && S_ISREG(st.st_mode)) {
        quelle.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (quelle.fd >= 0 && ::fstat(quelle.fd, &st) != 0) {
            ::close(quelle.fd);
            quelle.fd = -1;
        }
    }
    const qint64 volleGroesse = gefunden ? qint64(st.st_size) : 0;

    // Name, status, one data row.
    const QFileInfo info(pfad);
    setPanel(0, info.fileName());
    setBeschriftung(info.fileName());
    const QString rest = QStringLiteral(" von %1 Bytes gelesen").arg(volleGroesse);
    setPanel(1, QStringLiteral("0") + rest);
    dateiname = pfad;

    // Refused before reading: nothing is copied or recorded.
    if (gefunden && !S_ISREG(st.st_mode)) {
        anzeige.schliessen();
        plattform().fehler(keineDateiText(pfad, st.st_mode));
        if (wache)
            ladenAbbrechenNachFehler();
        return;
    }
    // Offsets are 32-bit: larger files would show wrong addresses.
    if (volleGroesse > Zellenspeicher::groessteLaenge) {
        anzeige.schliessen();
        plattform().fehler(QStringLiteral("Die Datei \"%1\" ist %2 Bytes groß. Tamberlinox kann nur Dateien bis "
                                          "2147483647 Bytes (2 GiB - 1 Byte) öffnen.")
                               .arg(info.fileName())
                               .arg(volleGroesse));
        if (wache)
            ladenAbbrechenNachFehler();
        return;
    }

    // Room for the whole file and a little more, so that the probe for its
    // end (or a file that grew meanwhile) does not move the bytes. From now
    // on, while the progress window is put up, the file is read into that
    // room on the second core.
    constexpr qint64 Nachschlag = 64 << 10;
    speicher.reservieren(volleGroesse + Nachschlag);
    if (quelle.fd >= 0)
        speicher.vorlesen(quelle.fd, volleGroesse);

    // The progress window is on the screen before the reading goes on here.
    anzeige.zeichnen();
    if (!wache)
        return; // the window went away with the frame, and its reader

    // Open for reading and writing, as the file will be edited; again
    // without blocking and only a regular file.
    Dateihandle datei;
    datei.fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat offen {};
    const int oeffnenFehler = datei.fd < 0 ? errno : 0;
    if (datei.fd < 0 || ::fstat(datei.fd, &offen) != 0 || !S_ISREG(offen.st_mode)) {
        // The reader stops before a message lets anything else run.
        speicher.vorlesenBeenden();
        anzeige.schliessen();
        if (oeffnenFehler)
            plattform().anwendungsFehler(ioFehlerText(oeffnenFehler));
        else
            plattform().fehler(keineDateiText(pfad, offen.st_mode));
        if (wache)
            ladenAbbrechenNachFehler();
        return;
    }
    // The bytes come from the file that was checked and copied.
    const int lesen = quelle.fd >= 0 ? quelle.fd : datei.fd;
    dateistand = Dateistand(pfad, quelle.fd >= 0 ? st : offen);

    // Read the bytes, in large blocks straight into the store. A pass is
    // the step that takes one byte; every 20th pass shows the status.
    Nachrichtenpumpe pumpe;
    qint64 n = 0;      // passes begun = bytes taken
    qint64 vorrat = 0; // bytes read behind the store's end, not yet taken
    bool fehlerGemeldet = false;
    qint64 naechstePruefung = 20;
    // Without a minimum interval every status update lets messages run.
    const qint64 pruefabstand = Nachrichtenpumpe::abstandMs > 0 ? Pruefabstand : 20;
    for (;;) {
        if (vorrat == 0) {
            const qint64 bisher = speicher.zellen();
            if (speicher.liestVor()) {
                // Bytes the reader has put behind the end meanwhile. Until
                // there are some, this thread maps memory the reader will
                // need later, a little at a time: where fresh memory is slow
                // to touch, two threads get through it faster than one.
                qint64 bis = speicher.vorgelesen();
                while (bis == bisher && speicher.hintenVorbelegen(Hilfsstueck))
                    bis = speicher.vorgelesen();
                if (bis == bisher)
                    bis = speicher.vorgelesenNach(bisher);
                vorrat = bis - bisher;
                if (vorrat > 0)
                    continue;
                speicher.vorlesenBeenden(); // it stopped: read on here
            }
            const qint64 erwartet = volleGroesse - bisher;
            qint64 platz = erwartet > 0 ? std::min(Blockgroesse, erwartet) : Nachschlag;
            // Never more than the largest file, whatever the entry said;
            // one byte beyond it tells that the file grew too large.
            platz = std::min(platz, Zellenspeicher::groessteLaenge + 1 - bisher);
            const ssize_t gelesen = ::pread(lesen, speicher.platzAmEnde(platz), static_cast<size_t>(platz), bisher);
            if (gelesen < 0) {
                if (errno == EINTR)
                    continue;
                const int fehler = errno;
                anzeige.schliessen();
                plattform().anwendungsFehler(ioFehlerText(fehler));
                fehlerGemeldet = true;
                break;
            }
            if (gelesen == 0)
                break;
            if (bisher + gelesen > Zellenspeicher::groessteLaenge) {
                // Keeping the first bytes only would let a save cut the
                // file short: the load fails and the file stays as it is.
                anzeige.schliessen();
                plattform().fehler(dateiGewachsenText(pfad));
                fehlerGemeldet = true;
                break;
            }
            vorrat = gelesen;
        }
        // Bytes before the next pass at which the status may be shown.
        const qint64 bisPruefung = naechstePruefung - 1 - n;
        if (bisPruefung > 0) {
            const qint64 stueck = std::min(bisPruefung, vorrat);
            speicher.angehaengt(stueck);
            vorrat -= stueck;
            n += stueck;
            continue;
        }
        // Pass n + 1 begins: a multiple of 20, so its status is due.
        ++n;
        if (pumpe.faellig()) {
            setPanel(1, QString::number(n) + rest);
            const double x = volleGroesse > 0 ? double(n) / double(volleGroesse) * 100.0 : 100.0;
            anzeige.setFortschritt(5 * FortschrittStufe(x));
            setPanel(2, FortschrittText(x));
            pumpe.pumpen();
            if (!wache)
                return; // the window went away with the frame
        }
        naechstePruefung = n + pruefabstand;
        speicher.angehaengt(1);
        --vorrat;
        // A cancel or the frame closing is seen at the next pass.
        if (abbruch || frameSchliesst)
            break;
    }
    speicher.vorlesenBeenden();

    // Close the progress window, show the document.
    anzeige.schliessen();
    speicher.setZeilenzahl(static_cast<int>(speicher.zellen() / Zellenspeicher::Spalten) + 2);
    speicher.setErsteAdresseLeer(speicher.zellen() == 0);
    if (fehlerGemeldet) {
        ladenAbbrechenNachFehler();
        return;
    }
    // A cancelled load shows what it read, but a save could still write it
    // over the whole file: the backup then holds all of the file.
    const qint64 geladen = speicher.zellen();
    const bool abgebrochen = abbruch || frameSchliesst;
    sicherungImHintergrund(this, dateiname, lesen, abgebrochen ? std::max(volleGroesse, geladen) : geladen);
    ladenAbschliessen();
}

void THauptfenster::ladenAbschliessen()
{
    speicher.setBeobachter(beobachter.get());
    hexModell->neuAufbauen();
    asciiModell->neuAufbauen();
    StringGrid1->show();
    StringGrid2->show();
    setPanel(1, QString());
    setPanel(2, QString());
    laeuft = false;
    istEingerichtet = true;
    // Editing off, as after leaving edit mode, without touching the check
    // mark or the ASCII grid.
    hexModell->setBearbeitbar(false);
    ToolButton14->setIcon(hauptBild(9));
    setzeGeaendert(false);
    befehleNachEinrichtung(true);
}

void THauptfenster::ladenAbbrechenNachFehler()
{
    // A load that ended with an error leaves no half-made document: the
    // window closes, and the start screen comes back if it was the only one.
    laeuft = false;
    speicher.setBeobachter(beobachter.get());
    Dokumentrahmen *rahmen = fenster().rahmen;
    if (rahmen && rahmen->MDIChildCount() == 1)
        rahmen->startbildZeigen();
    schliessen();
}
