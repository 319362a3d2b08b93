#pragma once
// A file keeps its identity when a writer replaces its contents: the same
// inode where a new file could not carry everything (a folder the user
// cannot write, a second name), and always its links, owner, group and
// permissions, with no file left beside it. One table of cases, run against
// every writer (save, restore, catalogue, settings file, PDF output):
//
//   void TestX::behaeltDatei_data() { identitaetsfaelle(); }
//   void TestX::behaeltDatei()
//   {
//       QFETCH(QString, fall);
//       QFETCH(bool, anOrt);
//       // the target exists at 'pfad' with its old contents
//       Identitaetsprobe probe(fall, pfad);
//       if (!probe.vorbereiten())
//           QSKIP(probe.grund());
//       if (!probe.schuetzen())          // right before the write
//           QSKIP("cannot write-protect here");
//       ... the writer writes 'pfad' ...
//       probe.freigeben();
//       probe.pruefen(anOrt, neu);        // compares; look at QTest::currentTestFailed()
//                                         // before going on after it
//   }

#include "logikhilfe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Columns "fall" (what makes a new file unfit) and "anOrt" (whether the
// inode must stay the same).
inline void identitaetsfaelle()
{
    QTest::addColumn<QString>("fall");
    QTest::addColumn<bool>("anOrt");
    QTest::newRow("read-only folder") << "ordner" << true;
    QTest::newRow("hard link") << "link" << true;
    QTest::newRow("another user's file") << "eigentuemer" << false;
}

class Identitaetsprobe
{
public:
    Identitaetsprobe(const QString &fall, const QString &pfad)
        : fall(fall), pfad(pfad), ordner(QFileInfo(pfad).absolutePath()),
          zweiter(QFileInfo(pfad).absolutePath() + QStringLiteral("/zweiter-name"))
    {
    }
    ~Identitaetsprobe() { freigeben(); }
    Identitaetsprobe(const Identitaetsprobe &) = delete;
    Identitaetsprobe &operator=(const Identitaetsprobe &) = delete;

    // Gives the target what the case needs; false (with grund()) where this
    // machine cannot.
    bool vorbereiten()
    {
        const QByteArray name = QFile::encodeName(pfad);
        if (fall == QLatin1String("link")
            && ::link(name.constData(), QFile::encodeName(zweiter).constData()) != 0) {
            warum = "cannot make a second name here";
            return false;
        }
        if (fall == QLatin1String("eigentuemer")) {
            if (::geteuid() != 0 || ::chown(name.constData(), 65534, 65534) != 0) {
                warum = "only root can give a file to another user";
                return false;
            }
        }
        eintraege = alleEintraege();
        return ::stat(name.constData(), &vorher) == 0;
    }
    const char *grund() const { return warum; }

    // Write-protects the target's folder where the case wants it.
    bool schuetzen()
    {
        if (fall != QLatin1String("ordner"))
            return true;
        geschuetzt = ::schuetzen(ordner, true);
        return geschuetzt;
    }
    void freigeben()
    {
        if (geschuetzt)
            ::schuetzen(ordner, false);
        geschuetzt = false;
    }

    // The target holds 'neu' (under both names) and is still the file it was.
    void pruefen(bool anOrt, const QByteArray &neu) const
    {
        QCOMPARE(Programmumgebung::lesen(pfad), neu);
        if (fall == QLatin1String("link"))
            QCOMPARE(Programmumgebung::lesen(zweiter), neu);
        struct stat nachher {};
        QVERIFY(::stat(QFile::encodeName(pfad).constData(), &nachher) == 0);
        if (anOrt)
            QCOMPARE(nachher.st_ino, vorher.st_ino);
        QCOMPARE(nachher.st_nlink, vorher.st_nlink);
        QCOMPARE(nachher.st_uid, vorher.st_uid);
        QCOMPARE(nachher.st_gid, vorher.st_gid);
        QCOMPARE(nachher.st_mode, vorher.st_mode);
        QCOMPARE(alleEintraege(), eintraege);
    }

private:
    QStringList alleEintraege() const
    {
        return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

    QString fall;
    QString pfad;
    QString ordner;
    QString zweiter;
    QStringList eintraege;
    struct stat vorher {};
    const char *warum = "";
    bool geschuetzt = false;
};
