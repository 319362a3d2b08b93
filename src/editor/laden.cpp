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
#include "editor/hexcodec.h"
#include "editor/ladefortschritt.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 Blockgroesse = 4 << 20;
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

private:
    QPointer<TStartmeldung> fenster;
    QPointer<THauptfenster> vorher;
    bool geschlossen = false;
};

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
    // Choose the file; a cancelled choice closes the window.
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

    // Colours, then an empty store behind hidden grids.
    neuedatei = false;
    EinstellungenLesen();
    StringGrid1->hide();
    StringGrid2->hide();
    speicher.setBeobachter(nullptr);
    speicher.leeren();

    // Progress window.
    abbruch = false;
    Fortschrittsanzeige anzeige(this);

    // Size from the directory entry.
    const QFileInfo info(pfad);
    const qint64 volleGroesse = info.exists() ? info.size() : 0;

    // File name in the status bar and the title.
    setPanel(0, info.fileName());
    setBeschriftung(info.fileName());
    const QString rest = QStringLiteral(" von %1 Bytes gelesen").arg(volleGroesse);
    setPanel(1, QStringLiteral("0") + rest);
    dateiname = pfad;

    // Offsets are 32-bit: larger files would show wrong addresses.
    if (volleGroesse > groessteDatei) {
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
    // end (or a file that grew meanwhile) does not move the bytes. The
    // memory is mapped on the second core while the backup copy runs.
    constexpr qint64 Nachschlag = 64 << 10;
    speicher.reservieren(volleGroesse + Nachschlag);
    std::thread vorbereitung([this] { speicher.vorbelegen(); });

    // Backup copy and catalogue line.
    const bool gesichert = BackupAnlegen(dateiname);
    vorbereitung.join();
    if (!gesichert) {
        anzeige.schliessen();
        if (wache)
            ladenAbbrechenNachFehler();
        return;
    }

    // Open for reading and writing, as the file will be edited.
    Dateihandle datei;
    datei.fd = ::open(QFile::encodeName(pfad).constData(), O_RDWR | O_CLOEXEC);
    if (datei.fd < 0) {
        const int fehler = errno;
        anzeige.schliessen();
        plattform().anwendungsFehler(ioFehlerText(fehler));
        if (wache)
            ladenAbbrechenNachFehler();
        return;
    }

    // Read the bytes, in large blocks straight into the store. A pass
    // is the step that takes one byte; every 20th pass shows the status.
    Nachrichtenpumpe pumpe;
    qint64 n = 0;      // passes begun = bytes taken
    qint64 vorrat = 0; // bytes read behind the store's end, not yet taken
    bool fehlerGemeldet = false;
    qint64 naechstePruefung = 20;
    // Without a minimum interval every status update lets messages run.
    const qint64 pruefabstand = Nachrichtenpumpe::abstandMs > 0 ? Pruefabstand : 20;
    for (;;) {
        if (vorrat == 0) {
            const qint64 erwartet = volleGroesse - speicher.zellen();
            const qint64 platz = erwartet > 0 ? std::min(Blockgroesse, erwartet) : Nachschlag;
            const ssize_t gelesen = ::read(datei.fd, speicher.platzAmEnde(platz), static_cast<size_t>(platz));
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

    // The rows follow the bytes read; the grids are shown.
    anzeige.schliessen();
    speicher.setZeilenzahl(static_cast<int>(speicher.zellen() / Zellenspeicher::Spalten) + 2);
    speicher.setErsteAdresseLeer(speicher.zellen() == 0);
    if (fehlerGemeldet) {
        ladenAbbrechenNachFehler();
        return;
    }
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
