/*
 * Builds the surroundings for one test and drives the frame window's own commands to open
 * documents in it. The platform is installed before the windows are made and removed after they
 * are freed. Creating and loading use the frame unchecked, so they need an environment built with
 * windows.
 */
#include "testhilfe.h"

#include "backup/backupstore.h"
#include "editor/hauptfenster.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

Testumgebung::Testumgebung(bool mitFenstern, SkriptPlattform *skript)
    : plattform(skript ? skript : new SkriptPlattform), fenster(mitFenstern)
{
    setzePlattform(plattform);
    if (fenster) {
        FensterAnlegen();
        ::fenster().MDIForm1->show();
    }
}

Testumgebung::~Testumgebung()
{
    // Backups still being made in the background finish in this test's
    // folder, and their reports come while its platform is in place.
    SicherungenBeenden();
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    if (fenster)
        FensterFreigeben();
    setzePlattform(nullptr);
}

bool Testumgebung::hilfeBereitstellen() const
{
    bool ok = true;
    // The link call stands before "&& ok", so the second file is still linked when the first
    // fails.
    for (const QString &name : {QStringLiteral("Tamberlinox.qch"), QStringLiteral("Tamberlinox.qhc")})
        ok = QFile::link(gebauterProgrammordner() + QLatin1Char('/') + name, pfad(name)) && ok;
    return ok;
}

THauptfenster *Testumgebung::neu()
{
    TMDIForm1 *rahmen = ::fenster().MDIForm1;
    rahmen->Neu2Click();
    return rahmen->dokumente().isEmpty() ? nullptr : rahmen->dokumente().last();
}

THauptfenster *Testumgebung::laden(const QString &pfad)
{
    TMDIForm1 *rahmen = ::fenster().MDIForm1;
    const int vorher = rahmen->MDIChildCount();
    // Queued before the command runs, so the scripted platform has the name ready.
    plattform->dateinamen.append(pfad);
    rahmen->Laden1Click();
    // Carries out pending deleteLater calls, so discarded windows drop out of the count: 2 before
    // and 2 after gives nullptr.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (rahmen->MDIChildCount() <= vorher)
        return nullptr;
    return rahmen->dokumente().last();
}

namespace {
// Without a frame this gives nullptr, which reads as unchanged and makes setting do nothing.
THauptfenster *aktivesOderLetztes()
{
    TMDIForm1 *rahmen = ::fenster().MDIForm1;
    if (!rahmen)
        return nullptr;
    if (THauptfenster *d = rahmen->aktivesDokument())
        return d;
    return rahmen->dokumente().isEmpty() ? nullptr : rahmen->dokumente().last();
}
}

bool geaendert()
{
    THauptfenster *d = aktivesOderLetztes();
    return d && d->geaendert();
}

void setzeGeaendert(bool wert)
{
    if (THauptfenster *d = aktivesOderLetztes())
        d->setzeGeaendert(wert);
}
