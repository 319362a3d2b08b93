// Comparing the document with another side: the dialog "Vergleichen", the
// steps from one differing run to the next, and the end of a comparison.

#include "editor/hauptfenster.h"

#include "backup/katalog.h"
#include "backup/sicherungswarten.h"
#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "dokument/gittergeometrie.h"
#include "editor/dokumentrahmen.h"
#include "editor/gittermodell.h"
#include "editor/stringgrid.h"
#include "editor/vergleichslauf.h"
#include "vergleich/vergleich.h"
#include "vergleich/vergleichsfenster.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

#include <algorithm>

namespace {

// One choice of the dialog: a file (a backup copy or any file), an open
// document, or the open dialog.
struct Angebot {
    QString text;
    QString pfad;
    QPointer<THauptfenster> dokument;
    bool dateiWaehlen = false;
};

// A catalogue line as the list shows it: its tabs as blanks.
QString zeilenText(QString zeile)
{
    return zeile.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

} // namespace

void THauptfenster::vergleichVerbinden()
{
    connect(Vergleichen1, &QAction::triggered, this, &THauptfenster::Vergleichen1Click);
    connect(NaechsterUnterschied1, &QAction::triggered, this, &THauptfenster::NaechsterUnterschied1Click);
    connect(VorigerUnterschied1, &QAction::triggered, this, &THauptfenster::VorigerUnterschied1Click);
    connect(Vergleichbeenden1, &QAction::triggered, this, &THauptfenster::Vergleichbeenden1Click);
}

void THauptfenster::vergleichsbefehleAnpassen()
{
    const bool an = istEingerichtet && suchen1->isEnabled() && vergleichslauf;
    for (QAction *a : {NaechsterUnterschied1, VorigerUnterschied1, Vergleichbeenden1})
        a->setEnabled(an);
}

const Vergleich *THauptfenster::vergleich() const
{
    return vergleichslauf ? &vergleichslauf->vergleich() : nullptr;
}

void THauptfenster::Vergleichen1Click()
{
    if (!istEingerichtet || laeuft)
        return;
    QPointer<THauptfenster> wache(this);
    // The copy made at loading is known once it is complete: wait for it,
    // and take its notice, which may still be on its way to this window.
    if (sicherungskopie.isEmpty() && !neuedatei) {
        sicherungAbwartenMitAnzeige(dateiname);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!wache)
            return;
    }

    std::vector<Angebot> angebote;
    const QString eigeneKopie = sicherungskopie;
    Katalog katalog;
    if (const Katalogergebnis gelesen = KatalogLesen(katalog); !gelesen.ok) {
        plattform().anwendungsFehler(gelesen.meldung);
        if (!wache)
            return;
        katalog.zeilen.clear();
    }
    if (!eigeneKopie.isEmpty()) {
        QString name = QFileInfo(eigeneKopie).fileName();
        for (const QString &zeile : std::as_const(katalog.zeilen))
            if (backupPfadAusZeile(zeile) == eigeneKopie)
                name = zeilenText(zeile);
        angebote.push_back({QStringLiteral("Sicherungskopie vom Öffnen: ") + name, eigeneKopie, {}, false});
    }
    if (!neuedatei) {
        for (qsizetype i = 0; i < katalog.zeilen.size(); ++i) {
            const QString &zeile = katalog.zeilen[i];
            const QString *folge = i + 1 < katalog.zeilen.size() ? &katalog.zeilen[i + 1] : nullptr;
            if (!zeileVerwendbar(zeile, folge) || quellpfadAusZeile(zeile) != dateiname)
                continue;
            const QString pfad = backupPfadAusZeile(zeile);
            if (pfad != eigeneKopie)
                angebote.push_back({QStringLiteral("Sicherungskopie: ") + zeilenText(zeile), pfad, {}, false});
        }
    }
    if (Dokumentrahmen *rahmen = fenster().rahmen)
        for (THauptfenster *d : rahmen->dokumente())
            if (d != this && d->eingerichtet())
                angebote.push_back({QStringLiteral("Dokument: ") + d->dateiname, {}, d, false});
    angebote.push_back({QStringLiteral("Datei …"), {}, {}, true});

    TVergleichsfenster *dialog = fenster().Vergleichsfenster;
    dialog->angebote.clear();
    for (const Angebot &a : angebote)
        dialog->angebote << a.text;
    dialog->auswahl = 0;
    dialog->laeuft = vergleichslauf != nullptr;
    dialog->ergebnis = vergleichslauf ? ergebnisText(vergleichslauf->vergleich()).join(QStringLiteral(". ")) : QString();
    const int antwort = dialog->exec();
    if (!wache)
        return;
    if (antwort == TVergleichsfenster::Beenden) {
        Vergleichbeenden1Click();
        return;
    }
    if (antwort != QDialog::Accepted || dialog->auswahl < 0 || dialog->auswahl >= int(angebote.size()))
        return;

    const Angebot gewaehlt = angebote[size_t(dialog->auswahl)];
    std::unique_ptr<Vergleichsseite> seite;
    THauptfenster *andere = nullptr;
    if (gewaehlt.dokument || !gewaehlt.pfad.isEmpty() || gewaehlt.dateiWaehlen) {
        QString pfad = gewaehlt.pfad;
        if (gewaehlt.dateiWaehlen) {
            pfad = plattform().dateiOeffnen(this);
            if (!wache || pfad.isEmpty())
                return;
        }
        if (gewaehlt.dokument) {
            if (gewaehlt.dokument->beschaeftigt())
                return;
            andere = gewaehlt.dokument;
            seite = std::make_unique<Speicherseite>(andere->speicher);
        } else {
            QString meldung;
            seite = Dateiseite::oeffnen(pfad, &meldung);
            if (!seite) {
                plattform().anwendungsFehler(meldung);
                return;
            }
        }
    } else {
        // The document it was offered for has gone meanwhile.
        return;
    }
    vergleichStarten(std::make_unique<Vergleich>(std::make_unique<Speicherseite>(speicher), std::move(seite)),
                     andere);
}

void THauptfenster::vergleichStarten(std::unique_ptr<Vergleich> v, THauptfenster *andere)
{
    vergleichslauf.reset();
    unterschiedBei = -1;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = v->vergleichen();
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        const QString meldung = v->meldung();
        vergleichsbefehleAnpassen();
        setPanel(1, QString());
        setPanel(2, QString());
        plattform().anwendungsFehler(meldung);
        return;
    }
    vergleichslauf = std::make_unique<Vergleichslauf>(std::move(v), hexModell, StringGrid1, StringGrid2);
    connect(vergleichslauf.get(), &Vergleichslauf::aktualisiert, this, &THauptfenster::vergleichZeigen);
    // A side that can no longer be read ends the comparison, once the
    // update that found it has returned.
    // A side that can no longer be read ends the comparison once the
    // update that found it has returned; so does closing the other
    // document, whose cells go with its window. Either comes from inside
    // the running comparison, which therefore goes a little later.
    const auto aufgeben = [this] {
        if (!vergleichslauf)
            return;
        vergleichslauf.release()->aufgeben();
        Vergleichbeenden1Click();
    };
    connect(vergleichslauf.get(), &Vergleichslauf::gescheitert, vergleichslauf.get(), [aufgeben](const QString &meldung) {
        aufgeben();
        plattform().anwendungsFehler(meldung);
    }, Qt::QueuedConnection);
    if (andere) {
        vergleichslauf->andereSeiteZeigen(andere->hexModell, andere->StringGrid1, andere->StringGrid2);
        connect(andere, &QObject::destroyed, vergleichslauf.get(), aufgeben);
    }
    vergleichsbefehleAnpassen();
    vergleichZeigen();
}

void THauptfenster::vergleichZeigen()
{
    if (!vergleichslauf)
        return;
    const QStringList saetze = ergebnisText(vergleichslauf->vergleich());
    setPanel(1, saetze.value(0));
    setPanel(2, saetze.value(1));
}

void THauptfenster::Vergleichbeenden1Click()
{
    vergleichslauf.reset();
    unterschiedBei = -1;
    setPanel(1, QString());
    setPanel(2, QString());
    vergleichsbefehleAnpassen();
}

void THauptfenster::NaechsterUnterschied1Click()
{
    UnterschiedZeigen(true);
}

void THauptfenster::VorigerUnterschied1Click()
{
    UnterschiedZeigen(false);
}

void THauptfenster::UnterschiedZeigen(bool vorwaerts)
{
    if (!vergleichslauf || !istEingerichtet || laeuft || !vergleichslauf->nachholen())
        return;
    const Vergleich &v = vergleichslauf->vergleich();
    // From the first selected cell on. Where a step left the selection, the
    // run it selected is the current one.
    const Auswahl a = StringGrid1->auswahl();
    const qint64 pos = a.oben < 1 ? 0 : Gitter::positionHex(std::max(a.links, 1), a.oben);
    const int hier = v.naechster(pos - 1);
    int ziel;
    if (pos == unterschiedBei && hier >= 0 && v.laeufe()[size_t(hier)].von == pos)
        ziel = vorwaerts ? hier + 1 : hier - 1;
    else
        ziel = vorwaerts ? hier : v.voriger(pos);
    if (ziel < 0 || ziel >= int(v.laeufe().size())) {
        plattform().hinweis(QStringLiteral("Kein weiterer Unterschied"));
        return;
    }

    // The run's cells in its first row, and that row at the top of both
    // grids, as a search hit shows.
    const Lauf l = v.laeufe()[size_t(ziel)];
    const int zeile = Gitter::zeileVon(l.von);
    const int links = Gitter::hexSpalteVon(l.von);
    const int rechts = std::min<qint64>(Gitter::Spalten, links + (l.bis - l.von) - 1);
    StringGrid1->setAuswahl({links, zeile, rechts, zeile});
    StringGrid2->setAuswahl({links - 1, zeile, rechts - 1, zeile});
    StringGrid1->setObersteZeile(zeile);
    unterschiedBei = l.von;
    setPanel(2, laufText(v, ziel));
}
