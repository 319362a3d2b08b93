// Loading a file into a freshly created document window.

#include "editor/hauptfenster.h"

#include "backup/backupstore.h"
#include "basis/bilder.h"
#include "basis/fensterliste.h"
#include "basis/gewoehnlichedatei.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"
#include "dokument/einlesen.h"
#include "dokument/hexcodec.h"
#include "editor/dokumentrahmen.h"
#include "editor/fortschrittsanzeige.h"
#include "editor/geaendert.h"
#include "editor/gittermodell.h"
#include "editor/ladefortschritt.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Status updates fall every 20 bytes; between two looks at the clock the
// loop reads this many bytes (a multiple of 20).
constexpr qint64 Pruefabstand = 20 * 3277;

// Why a directory entry that is not a regular file cannot be loaded.
QString keineDateiText(const QString &pfad, int grund)
{
    return dateiOeffnenFehlerText(pfad, grund) + QStringLiteral(" Tamberlinox kann nur gewöhnliche Dateien öffnen.");
}

// Loading needs room for every byte of the file at once.
QString keinSpeicherText(const QString &name, qint64 groesse)
{
    return QStringLiteral("Für die Datei \"%1\" (%2 Bytes) ist nicht genügend Arbeitsspeicher frei. Die Datei "
                          "wurde nicht geöffnet.")
        .arg(name)
        .arg(groesse);
}

// The backup copy of the loaded file, made in the background from the
// descriptor the bytes were read from, exactly as long as what was loaded,
// held against the file's state when it was opened.
// A backup that fails is reported when it fails, and the user decides
// whether the document stays open without one.
void sicherungImHintergrund(THauptfenster *dokument, const QString &pfad, const GewoehnlicheDatei &quelle,
                            qint64 laenge)
{
    QPointer<THauptfenster> wache(dokument);
    BackupImHintergrund(pfad, quelle.fd.get(), quelle.st, laenge, [wache](const BackupErgebnis &ergebnis) {
        if (ergebnis.ok) {
            if (wache)
                wache->sicherungskopie = ergebnis.kopie;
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
    Fortschrittsanzeige<TStartmeldung> anzeige(::fenster().Startmeldung, this);

    // Only a regular file is loaded. Reading is all loading needs: a file
    // that may be read but not written opens too (saving over it is
    // refused when it is saved). Its size and state are the opened file's.
    const GewoehnlicheDatei quelle = gewoehnlicheDateiOeffnen(pfad);
    const qint64 volleGroesse = quelle.gefunden ? qint64(quelle.st.st_size) : 0;

    // Name, status, one data row.
    const QFileInfo info(pfad);
    setPanel(0, info.fileName());
    setBeschriftung(info.fileName());
    const QString rest = QStringLiteral(" von %1 Bytes gelesen").arg(volleGroesse);
    setPanel(1, QStringLiteral("0") + rest);
    dateiname = pfad;

    // Ends the load with a message; the window closes.
    const auto scheitern = [&](const QString &text, bool anwendung) {
        anzeige.schliessen();
        if (wache)
            speicher.leeren(); // memory the message may need
        if (anwendung)
            plattform().anwendungsFehler(text);
        else
            plattform().fehler(text);
        if (wache)
            ladenAbbrechenNachFehler();
    };
    // Refused before reading: nothing is copied or recorded.
    if (quelle.keineDatei())
        return scheitern(keineDateiText(pfad, quelle.fehler), false);
    // Offsets are 32-bit: larger files would show wrong addresses.
    if (volleGroesse > Zellenspeicher::groessteLaenge)
        return scheitern(QStringLiteral("Die Datei \"%1\" ist %2 Bytes groß. Tamberlinox kann nur Dateien bis "
                                        "2147483647 Bytes (2 GiB - 1 Byte) öffnen.")
                             .arg(info.fileName())
                             .arg(volleGroesse),
                         false);

    if (!quelle.offen())
        return scheitern(ioFehlerText(quelle.fehler), true);
    // What was loaded, so that a save can tell whether another program
    // changed the file meanwhile.
    dateistand = Dateistand(pfad, quelle.st);

    // Read the bytes; every 20th pass shows the status when messages are
    // due to run.
    Nachrichtenpumpe pumpe;
    Leserueckmeldung rueckmeldung;
    rueckmeldung.faellig = [&pumpe] { return pumpe.faellig(); };
    const auto pumpen = [&] {
        pumpe.pumpen();
        if (!wache)
            return Weiterlesen::Verlassen; // the window went away with the frame
        // A cancel or the frame closing is seen at the next pass.
        return abbruch || frameSchliesst ? Weiterlesen::Anhalten : Weiterlesen::Ja;
    };
    rueckmeldung.melden = [&](qint64 n) {
        setPanel(1, QString::number(n) + rest);
        const double x = volleGroesse > 0 ? double(n) / double(volleGroesse) * 100.0 : 100.0;
        anzeige.setFortschritt(5 * FortschrittStufe(x));
        setPanel(2, FortschrittText(x));
        return pumpen();
    };
    // Before a large file is read by several threads: the window and the
    // progress window are painted now, while the processors are free, not
    // in the middle of the read, where painting takes many times as long.
    rueckmeldung.vorDemLesen = pumpen;
    // Without a minimum interval every status pass lets messages run.
    rueckmeldung.abstand = Nachrichtenpumpe::abstandMs > 0 ? Pruefabstand : 20;
    const Leseergebnis ergebnis = DateiEinlesen(quelle.fd.get(), volleGroesse, speicher, rueckmeldung);
    switch (ergebnis.ende) {
    case Leseende::Verlassen:
        return;
    case Leseende::Lesefehler:
        return scheitern(ioFehlerText(ergebnis.fehler), true);
    case Leseende::ZuGross:
        return scheitern(dateiGewachsenText(pfad), false);
    case Leseende::KeinSpeicher:
        return scheitern(keinSpeicherText(info.fileName(), volleGroesse), false);
    case Leseende::Fertig:
    case Leseende::Angehalten:
        break;
    }

    // Close the progress window, show the document.
    anzeige.schliessen();
    speicher.geladen();
    // The backup follows the document. A cancelled load shows what it read,
    // but a save could still write it over the whole file: the backup then
    // holds all of the file.
    const qint64 geladen = speicher.zellen();
    const bool angehalten = ergebnis.ende == Leseende::Angehalten;
    sicherungImHintergrund(this, dateiname, quelle, angehalten ? std::max(volleGroesse, geladen) : geladen);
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
    verlauf.leeren();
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
