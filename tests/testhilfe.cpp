#include "testhilfe.h"

#include "backup/backupstore.h"
#include "basis/programmordner.h"
#include "editor/hauptfenster.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <unistd.h>

Testumgebung::Testumgebung(bool mitFenstern, SkriptPlattform *skript)
    : plattform(skript ? skript : new SkriptPlattform), fenster(mitFenstern)
{
    setzeProgrammOrdner(tmp.path());
    QDir(tmp.path()).mkdir(QStringLiteral("BACKUP"));
    QFile katalog(tmp.path() + QStringLiteral("/BACKUP/backup.lis"));
    if (katalog.open(QIODevice::WriteOnly))
        katalog.write("\xEF\xBB\xBF");
    katalog.close();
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
    setzeProgrammOrdner(QString());
}

bool Testumgebung::hilfeBereitstellen() const
{
    bool ok = true;
    for (const QString &name : {QStringLiteral("Tamberlinox.qch"), QStringLiteral("Tamberlinox.qhc")})
        ok = QFile::link(gebauterProgrammordner() + QLatin1Char('/') + name, tmp.filePath(name)) && ok;
    return ok;
}

QString Testumgebung::pfad(const QString &name) const
{
    return tmp.path() + QLatin1Char('/') + name;
}

QString Testumgebung::datei(const QString &name, const QByteArray &inhalt) const
{
    const QString p = pfad(name);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write test file");
    return p;
}

QByteArray Testumgebung::lesen(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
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
    plattform->dateinamen.append(pfad);
    rahmen->Laden1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (rahmen->MDIChildCount() <= vorher)
        return nullptr;
    return rahmen->dokumente().last();
}

bool schuetzen(const QString &pfad, bool an)
{
    if (::geteuid() != 0) {
        const bool ordner = QFileInfo(pfad).isDir();
        QFileDevice::Permissions rechte = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (!an)
            rechte |= QFileDevice::WriteOwner;
        if (!ordner)
            rechte &= ~QFileDevice::Permissions(QFileDevice::ExeOwner);
        return QFile::setPermissions(pfad, rechte);
    }
    return QProcess::execute(QStringLiteral("chattr"), {an ? QStringLiteral("+i") : QStringLiteral("-i"), pfad}) == 0;
}

QByteArray zaehlbytes(int laenge)
{
    QByteArray b(laenge, '\0');
    for (int i = 0; i < laenge; ++i)
        b[i] = static_cast<char>(i & 0xFF);
    return b;
}

QString gebauterProgrammordner()
{
    return QStringLiteral(GEBAUTER_PROGRAMMORDNER);
}

namespace {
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

struct stat eintrag(const QString &pfad, bool folgen)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(pfad);
    if ((folgen ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        st.st_ino = 0;
    return st;
}

QStringList dateienIn(const QString &ordner)
{
    QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    namen.removeAll(QStringLiteral("Tamberlinox.ini"));
    return namen;
}
