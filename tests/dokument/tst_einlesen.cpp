// The read loop of loading, without a window: which passes show the
// status, stopping, a caller that goes away, wrong sizes in the directory
// entry, read errors, too large files and too little memory; each alone on
// the calling thread and with several readers side by side.

#include "dokument/einlesen.h"
#include "dokument/zellenspeicher.h"
#include "adressraum.h"
#include "logikhilfe.h"

#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Pseudo-random bytes, so that a block put in the wrong place shows.
QByteArray inhalt(qint64 laenge)
{
    QByteArray b(laenge, Qt::Uninitialized);
    quint32 x = 7;
    for (char &c : b) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return b;
}

struct Offen {
    int fd;
    explicit Offen(const QString &pfad, int art = O_RDONLY) : fd(::open(QFile::encodeName(pfad).constData(), art)) {}
    ~Offen()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Records the passes that showed the status, and the bytes stored at each.
struct Protokoll {
    QList<qint64> paesse;
    QList<qint64> gespeichert;
};

Leserueckmeldung rueckmeldung(Protokoll &p, const Zellenspeicher &s, qint64 abstand, qint64 haltBei = -1,
                              Weiterlesen halt = Weiterlesen::Anhalten, int leser = 1)
{
    Leserueckmeldung r;
    r.abstand = abstand;
    r.leser = leser;
    r.faellig = [] { return true; };
    r.melden = [&p, &s, haltBei, halt](qint64 n) {
        p.paesse.append(n);
        p.gespeichert.append(s.zellen());
        return n == haltBei ? halt : Weiterlesen::Ja;
    };
    return r;
}

} // namespace

Q_DECLARE_METATYPE(Leseende)

class TestEinlesen : public QObject
{
    Q_OBJECT
private slots:
    // The whole file arrives, blocks and pieces joined in order; the status
    // is shown at every 'abstand'-th pass, before that pass's byte is taken;
    // the size in the directory entry may be wrong either way. Bytes read
    // side by side are stored at the end, those read alone as they come.
    void ganzeDatei_data()
    {
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<qint64>("eintrag"); // size the directory entry gave
        QTest::addColumn<qint64>("abstand");
        QTest::addColumn<int>("leser");
        QTest::addColumn<QList<qint64>>("paesse");
        QTest::addColumn<qint64>("nebeneinanderBis"); // passes up to here see an empty store
        QTest::newRow("empty") << qint64(0) << qint64(0) << qint64(20) << 1 << QList<qint64>{} << qint64(0);
        QTest::newRow("19") << qint64(19) << qint64(19) << qint64(20) << 1 << QList<qint64>{} << qint64(0);
        QTest::newRow("20") << qint64(20) << qint64(20) << qint64(20) << 1 << QList<qint64>{20} << qint64(0);
        QTest::newRow("61") << qint64(61) << qint64(61) << qint64(20) << 1 << QList<qint64>{20, 40, 60} << qint64(0);
        QTest::newRow("entry says 0") << qint64(45) << qint64(0) << qint64(20) << 1 << QList<qint64>{20, 40}
                                      << qint64(0);
        QTest::newRow("entry too large") << qint64(45) << qint64(4000) << qint64(20) << 1 << QList<qint64>{20, 40}
                                         << qint64(0);
        QTest::newRow("entry too small") << qint64(45) << qint64(10) << qint64(20) << 1 << QList<qint64>{20, 40}
                                         << qint64(0);
        QTest::newRow("small file, several readers")
            << qint64(61) << qint64(61) << qint64(20) << 4 << QList<qint64>{20, 40, 60} << qint64(0);
        // Past the first block of 8 MiB and over several pieces of 2 MiB,
        // looking at the clock every 65540 passes.
        const qint64 gross = (qint64(9) << 20) + 13;
        const qint64 mib = qint64(1) << 20;
        QList<qint64> weit;
        for (qint64 n = 20; n <= gross; n += 65540)
            weit.append(n);
        QTest::newRow("9 MiB") << gross << gross << qint64(65540) << 1 << weit << qint64(0);
        QTest::newRow("9 MiB, entry says 0") << gross << qint64(0) << qint64(65540) << 1 << weit << qint64(0);
        QTest::newRow("9 MiB, 3 readers") << gross << gross << qint64(65540) << 3 << weit << gross;
        QList<qint64> jeder;
        for (qint64 n = 20; n <= 5 * mib; n += 20)
            jeder.append(n);
        QTest::newRow("5 MiB, 2 readers, every status pass")
            << qint64(5 * mib) << qint64(5 * mib) << qint64(20) << 2 << jeder << qint64(5 * mib);
        QTest::newRow("9 MiB, more readers than pieces") << gross << gross << qint64(65540) << 40 << weit << gross;
        // The entry's size is read side by side, the rest alone.
        QTest::newRow("9 MiB, 3 readers, entry says 5 MiB")
            << gross << qint64(5 * mib) << qint64(65540) << 3 << weit << qint64(5 * mib);
        QTest::newRow("9 MiB, 3 readers, entry says 12 MiB")
            << gross << qint64(12 * mib) << qint64(65540) << 3 << weit << gross;
    }
    void ganzeDatei()
    {
        QFETCH(qint64, laenge);
        QFETCH(qint64, eintrag);
        QFETCH(qint64, abstand);
        QFETCH(int, leser);
        QFETCH(QList<qint64>, paesse);
        QFETCH(qint64, nebeneinanderBis);
        Programmumgebung u;
        const QByteArray bytes = inhalt(laenge);
        Offen f(u.datei(QStringLiteral("d.bin"), bytes));
        Zellenspeicher s;
        Protokoll p;
        const Leseergebnis e = DateiEinlesen(f.fd, eintrag, s, rueckmeldung(p, s, abstand, -1, Weiterlesen::Ja, leser));
        QCOMPARE(e.ende, Leseende::Fertig);
        QCOMPARE(p.paesse, paesse);
        for (int i = 0; i < paesse.size(); ++i)
            QCOMPARE(p.gespeichert[i], paesse[i] <= nebeneinanderBis ? 0 : paesse[i] - 1);
        QCOMPARE(s.zellen(), laenge);
        QVERIFY(std::memcmp(s.rohdaten(), bytes.constData(), size_t(laenge)) == 0);
    }

    // A status that is not due shows nothing and costs no pass.
    void nichtFaellig()
    {
        Programmumgebung u;
        Offen f(u.datei(QStringLiteral("d.bin"), zaehlbytes(100)));
        Zellenspeicher s;
        Protokoll p;
        Leserueckmeldung r = rueckmeldung(p, s, 20);
        int gefragt = 0;
        r.faellig = [&gefragt] { return ++gefragt == 3; };
        QCOMPARE(DateiEinlesen(f.fd, 100, s, r).ende, Leseende::Fertig);
        QCOMPARE(gefragt, 5);
        QCOMPARE(p.paesse, QList<qint64>{60});
        QCOMPARE(s.zellen(), qint64(100));
    }

    // Stopping takes the byte of the pass that showed the status; a caller
    // that went away finds the store as it was when it was called (empty
    // while readers work side by side).
    void anhaltenUndVerlassen_data()
    {
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<int>("leser");
        QTest::addColumn<qint64>("bei");
        QTest::addColumn<Weiterlesen>("antwort");
        QTest::addColumn<Leseende>("ende");
        QTest::addColumn<qint64>("zellen");
        QTest::newRow("stop at 20") << qint64(100) << 1 << qint64(20) << Weiterlesen::Anhalten << Leseende::Angehalten
                                    << qint64(20);
        QTest::newRow("stop at 100 (the end)")
            << qint64(100) << 1 << qint64(100) << Weiterlesen::Anhalten << Leseende::Angehalten << qint64(100);
        QTest::newRow("gone at 40") << qint64(100) << 1 << qint64(40) << Weiterlesen::Verlassen << Leseende::Verlassen
                                    << qint64(39);
        // 9 MiB in pieces of 2 MiB: a stop in the second piece, and at the
        // last status pass.
        const qint64 gross = qint64(9) << 20;
        const qint64 zweites = 20 + 65540 * 40;
        const qint64 letzter = 20 + (gross - 20) / 65540 * 65540;
        QTest::newRow("3 readers, stop in the second piece")
            << gross << 3 << zweites << Weiterlesen::Anhalten << Leseende::Angehalten << zweites;
        QTest::newRow("3 readers, stop at the last status pass")
            << gross << 3 << letzter << Weiterlesen::Anhalten << Leseende::Angehalten << letzter;
        QTest::newRow("3 readers, gone in the second piece")
            << gross << 3 << zweites << Weiterlesen::Verlassen << Leseende::Verlassen << qint64(0);
    }
    void anhaltenUndVerlassen()
    {
        QFETCH(qint64, laenge);
        QFETCH(int, leser);
        QFETCH(qint64, bei);
        QFETCH(Weiterlesen, antwort);
        QFETCH(Leseende, ende);
        QFETCH(qint64, zellen);
        Programmumgebung u;
        const QByteArray bytes = inhalt(laenge);
        Offen f(u.datei(QStringLiteral("d.bin"), bytes));
        Zellenspeicher s;
        Protokoll p;
        QCOMPARE(DateiEinlesen(f.fd, laenge, s, rueckmeldung(p, s, laenge > 100 ? 65540 : 20, bei, antwort, leser)).ende,
                 ende);
        QCOMPARE(p.paesse.last(), bei);
        QCOMPARE(s.zellen(), zellen);
        QVERIFY(zellen == 0 || std::memcmp(s.rohdaten(), bytes.constData(), size_t(zellen)) == 0);
    }

    // The call before reading side by side: made once, before any byte, and
    // only when several threads read. A stop asked for then ends the read at
    // the first status pass, shown although not due; a caller gone then
    // leaves the store untouched.
    void vorDemLesen_data()
    {
        QTest::addColumn<int>("leser");
        QTest::addColumn<Weiterlesen>("antwort");
        QTest::addColumn<int>("aufrufe");
        QTest::addColumn<Leseende>("ende");
        QTest::addColumn<QList<qint64>>("paesse");
        QTest::addColumn<qint64>("zellen");
        const qint64 gross = qint64(5) << 20;
        QTest::newRow("go on") << 3 << Weiterlesen::Ja << 1 << Leseende::Fertig << QList<qint64>{} << gross;
        QTest::newRow("stop") << 3 << Weiterlesen::Anhalten << 1 << Leseende::Angehalten << QList<qint64>{20}
                              << qint64(20);
        QTest::newRow("gone") << 3 << Weiterlesen::Verlassen << 1 << Leseende::Verlassen << QList<qint64>{}
                              << qint64(0);
        QTest::newRow("one reader: not called")
            << 1 << Weiterlesen::Verlassen << 0 << Leseende::Fertig << QList<qint64>{} << gross;
    }
    void vorDemLesen()
    {
        QFETCH(int, leser);
        QFETCH(Weiterlesen, antwort);
        QFETCH(int, aufrufe);
        QFETCH(Leseende, ende);
        QFETCH(QList<qint64>, paesse);
        QFETCH(qint64, zellen);
        const qint64 laenge = qint64(5) << 20;
        Programmumgebung u;
        const QByteArray bytes = inhalt(laenge);
        Offen f(u.datei(QStringLiteral("d.bin"), bytes));
        Zellenspeicher s;
        Protokoll p;
        // No status is ever due; a stop answers at every pass shown.
        Leserueckmeldung r = rueckmeldung(p, s, 20, 20, Weiterlesen::Anhalten, leser);
        r.faellig = [] { return false; };
        int gerufen = 0;
        r.vorDemLesen = [&] {
            ++gerufen;
            return antwort;
        };
        QCOMPARE(DateiEinlesen(f.fd, laenge, s, r).ende, ende);
        QCOMPARE(gerufen, aufrufe);
        QCOMPARE(p.paesse, paesse);
        QCOMPARE(s.zellen(), zellen);
        QVERIFY(zellen == 0 || std::memcmp(s.rohdaten(), bytes.constData(), size_t(zellen)) == 0);
    }

    // A file of exactly the largest size loads; one byte more is refused,
    // whatever its directory entry said.
    void groessteLaenge_data()
    {
        QTest::addColumn<qint64>("laenge");
        QTest::addColumn<qint64>("eintrag");
        QTest::addColumn<Leseende>("ende");
        QTest::newRow("at the limit") << qint64(100) << qint64(100) << Leseende::Fertig;
        QTest::newRow("one more") << qint64(101) << qint64(101) << Leseende::ZuGross;
        QTest::newRow("one more, entry says 0") << qint64(101) << qint64(0) << Leseende::ZuGross;
        QTest::newRow("one more, entry says 100") << qint64(101) << qint64(100) << Leseende::ZuGross;
    }
    void groessteLaenge()
    {
        QFETCH(qint64, laenge);
        QFETCH(qint64, eintrag);
        QFETCH(Leseende, ende);
        Programmumgebung u;
        Offen f(u.datei(QStringLiteral("d.bin"), zaehlbytes(int(laenge))));
        const qint64 vorher = Zellenspeicher::groessteLaenge;
        Zellenspeicher::groessteLaenge = 100;
        Zellenspeicher s;
        Protokoll p;
        const Leseende e = DateiEinlesen(f.fd, eintrag, s, rueckmeldung(p, s, 20)).ende;
        Zellenspeicher::groessteLaenge = vorher;
        QCOMPARE(e, ende);
    }

    // A read that fails, alone or side by side (the entry claims 9 MiB).
    void lesefehler_data()
    {
        QTest::addColumn<qint64>("eintrag");
        QTest::addColumn<int>("leser");
        QTest::newRow("alone") << qint64(10) << 1;
        QTest::newRow("side by side") << (qint64(9) << 20) << 3;
    }
    void lesefehler()
    {
        QFETCH(qint64, eintrag);
        QFETCH(int, leser);
        Programmumgebung u;
        Offen f(u.datei(QStringLiteral("d.bin"), zaehlbytes(10)), O_WRONLY);
        Zellenspeicher s;
        Protokoll p;
        const Leseergebnis e = DateiEinlesen(f.fd, eintrag, s, rueckmeldung(p, s, 20, -1, Weiterlesen::Anhalten, leser));
        QCOMPARE(e.ende, Leseende::Lesefehler);
        QCOMPARE(e.fehler, EBADF);
    }

    // No room for the bytes: reported, nothing thrown.
    void keinSpeicher()
    {
        Programmumgebung u;
        Offen f(u.datei(QStringLiteral("d.bin"), zaehlbytes(100)));
        Zellenspeicher s;
        Protokoll p;
        Leseergebnis e;
        {
            Adressraumgrenze grenze(qint64(64) << 20);
            if (!grenze.wirksam())
                QSKIP("the address space cannot be limited here");
            // The directory entry claims 1 GiB.
            e = DateiEinlesen(f.fd, qint64(1) << 30, s, rueckmeldung(p, s, 20));
        }
        QCOMPARE(e.ende, Leseende::KeinSpeicher);
        QCOMPARE(s.zellen(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestEinlesen)
#include "tst_einlesen.moc"
