// The backup copy of a loaded file is made in the background, after the
// load: the load does not wait for it, but nothing replaces or overwrites
// the file before the copy and its line are on disk.

#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "editor/hauptfenster.h"
#include "testhilfe.h"

#include <QFile>
#include <QPointer>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A backup copy that is held back before it starts until released (or for
// 20 s at most, so that a fault cannot block the run).
struct Halter {
    std::mutex m;
    std::condition_variable cv;
    bool frei = false;
    std::atomic<bool> begonnen{false};

    void freigeben()
    {
        {
            std::lock_guard<std::mutex> sperre(m);
            frei = true;
        }
        cv.notify_all();
    }
};

std::shared_ptr<Halter> kopieAnhalten()
{
    auto h = std::make_shared<Halter>();
    setzeSicherungshaken({[h] {
                              h->begonnen = true;
                              std::unique_lock<std::mutex> sperre(h->m);
                              h->cv.wait_for(sperre, std::chrono::seconds(20), [&] { return h->frei; });
                          },
                          {},
                          0});
    return h;
}

bool ohneMeldung(Testumgebung &u)
{
    return u.skript().texte("fehler").isEmpty() && u.skript().texte("anwendungsfehler").isEmpty()
           && u.skript().texte("warnung").isEmpty();
}

QStringList katalogZeilen()
{
    return katalogDekodieren(Testumgebung::lesen(katalogPfad())).zeilen;
}

// Releases the flush after a while, noting what the file held just before.
class Freigabe
{
public:
    Freigabe(std::shared_ptr<Halter> h, const QString &pfad)
        : faden([this, h, pfad] {
              std::this_thread::sleep_for(std::chrono::milliseconds(300));
              inhaltVorher = Testumgebung::lesen(pfad);
              h->freigeben();
          })
    {
    }
    ~Freigabe() { warten(); }
    void warten()
    {
        if (faden.joinable())
            faden.join();
    }
    QByteArray inhaltVorher;

private:
    std::thread faden;
};

} // namespace

class TestSicherungsflush : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setzeSicherungshaken({}); }

    void ladenWartetNicht()
    {
        Testumgebung u;
        auto h = kopieAnhalten();
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(300));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(300));
        QVERIFY(SicherungLaeuft(pfad));
        QVERIFY(!QFile::exists(u.pfad(QStringLiteral("BACKUP/a.bin.bak"))));
        QCOMPARE(katalogZeilen(), QStringList());
        h->freigeben();
        SicherungAbwarten(pfad);
        QVERIFY(!SicherungLaeuft(pfad));
        // The copy holds the loaded bytes, and its line follows it.
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/a.bin.bak"))), zaehlbytes(300));
        QCOMPARE(katalogZeilen(), QStringList(katalogZeile(QStringLiteral("a.bin.bak"), pfad)));
        QTest::qWait(20); // the backup's report, if there were one
        QVERIFY(ohneMeldung(u));
    }

    // Saving over the loaded file, and restoring its backup over it, begin
    // only once the backup and its line are on disk. The file is found by
    // identity too.
    void ueberschreibenWartet_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::newRow("save") << "speichern";
        QTest::newRow("save through a hard link") << "link";
        QTest::newRow("restore") << "wiederherstellen";
    }
    void ueberschreibenWartet()
    {
        QFETCH(QString, wie);
        Testumgebung u;
        auto h = kopieAnhalten();
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        QString ziel = pfad;
        if (wie == QLatin1String("link")) {
            ziel = u.pfad(QStringLiteral("link.bin"));
            if (::link(QFile::encodeName(pfad).constData(), QFile::encodeName(ziel).constData()) != 0)
                QSKIP("no hard links here");
        }
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        d->speicher.setHexText(1, 1, QStringLiteral("FF"));
        Freigabe freigabe(h, ziel);
        if (wie == QLatin1String("wiederherstellen")) {
            QVERIFY(DateiWiederherstellen(u.pfad(QStringLiteral("BACKUP/a.bin.bak")), pfad));
        } else {
            d->dateiname = ziel;
            // Asked whether to save over the file changed since the load.
            u.skript().antworten << Antwort::Ja;
            QVERIFY(d->DateiSpeichern());
        }
        // Done only after the backup; until then the file was as loaded,
        // and the backup holds exactly that.
        QVERIFY(!SicherungLaeuft(pfad));
        freigabe.warten();
        QCOMPARE(freigabe.inhaltVorher, zaehlbytes(100));
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/a.bin.bak"))), zaehlbytes(100));
        QCOMPARE(katalogZeilen(), QStringList(katalogZeile(QStringLiteral("a.bin.bak"), pfad)));
        QByteArray erwartet = zaehlbytes(100);
        if (wie != QLatin1String("wiederherstellen"))
            erwartet[0] = char(0xFF);
        QCOMPARE(Testumgebung::lesen(ziel), erwartet);
        QTest::qWait(20); // the backup's report, if there were one
        QVERIFY(ohneMeldung(u));
    }

    // Saving another file does not wait for this one's backup.
    void andereDateiWartetNicht()
    {
        Testumgebung u;
        auto h = kopieAnhalten();
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        QVERIFY(u.laden(pfad));
        THauptfenster *neu = u.neu();
        QVERIFY(neu);
        neu->speicher.setHexText(1, 1, QStringLiteral("41"));
        neu->dateiname = u.pfad(QStringLiteral("b.bin"));
        neu->neuedatei = false;
        QVERIFY(neu->DateiSpeichern());
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("b.bin"))), QByteArray("A"));
        QVERIFY(SicherungLaeuft(pfad));
        h->freigeben();
        SicherungAbwarten(pfad);
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/a.bin.bak"))), zaehlbytes(100));
    }

    // Another instance holds the catalogue (showed a message, say): saving
    // a file whose backup is complete does not wait for it, nor does one
    // whose backup waits for the catalogue hold up another file's save.
    void speichernOhneKatalog()
    {
        Testumgebung u;
        const QString a = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        THauptfenster *da = u.laden(a);
        QVERIFY(da);
        SicherungAbwarten(a);

        // The other instance's lock: its own open folder, released by a
        // thread after a while at the latest, so that a fault cannot block
        // the run.
        const int andere = ::open(QFile::encodeName(backupOrdner()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        QVERIFY(andere >= 0);
        QCOMPARE(::flock(andere, LOCK_EX | LOCK_NB), 0);
        std::atomic<bool> freigegeben{false};
        std::mutex m;
        std::condition_variable cv;
        bool fertig = false;
        std::thread freigabe([&] {
            std::unique_lock<std::mutex> sperre(m);
            cv.wait_for(sperre, std::chrono::seconds(20), [&] { return fertig; });
            freigegeben = true;
            ::close(andere);
        });

        const QString b = u.datei(QStringLiteral("b.bin"), zaehlbytes(50));
        QVERIFY(u.laden(b)); // its backup waits for the catalogue
        da->speicher.setHexText(1, 1, QStringLiteral("FF"));
        const bool gespeichert = da->DateiSpeichern();
        const bool vorDerFreigabe = !freigegeben;
        const bool bWartet = SicherungLaeuft(b);
        {
            std::lock_guard<std::mutex> sperre(m);
            fertig = true;
        }
        cv.notify_all();
        freigabe.join();
        SicherungAbwarten(b);

        QVERIFY(gespeichert);
        QVERIFY(vorDerFreigabe);
        QVERIFY(bWartet);
        QByteArray erwartet = zaehlbytes(100);
        erwartet[0] = char(0xFF);
        QCOMPARE(Testumgebung::lesen(a), erwartet);
        QCOMPARE(katalogZeilen(), (QStringList{katalogZeile(QStringLiteral("a.bin.bak"), a),
                                               katalogZeile(QStringLiteral("b.bin.bak"), b)}));
        QTest::qWait(20); // the backup's report, if there were one
        QVERIFY(ohneMeldung(u));
    }

    // A backup that fails is reported when it fails; the user decides
    // whether the document stays open, and the catalogue holds no line.
    void fehlschlagFragt_data()
    {
        QTest::addColumn<int>("antwort");
        QTest::newRow("keep open") << int(Antwort::Ja);
        QTest::newRow("close") << int(Antwort::Nein);
    }
    void fehlschlagFragt()
    {
        QFETCH(int, antwort);
        Testumgebung u;
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        QVERIFY(QFile::remove(katalogPfad()));
        u.skript().antworten.append(Antwort(antwort));
        QPointer<THauptfenster> d = u.laden(pfad);
        QVERIFY(d);
        SicherungAbwarten(pfad);
        QTRY_COMPARE(u.skript().texte("warnung").size(), 1);
        const QString frage = u.skript().texte("warnung").first();
        QVERIFY2(frage.startsWith(QStringLiteral("Von „%1“ konnte keine Sicherungskopie angelegt werden (").arg(pfad)),
                 qPrintable(frage));
        QVERIFY2(frage.contains(QStringLiteral("backup.lis")), qPrintable(frage));
        QVERIFY2(frage.endsWith(QStringLiteral("Soll das Dokument trotzdem geöffnet bleiben?")), qPrintable(frage));
        if (Antwort(antwort) == Antwort::Nein)
            QTRY_VERIFY(!d);
        else
            QVERIFY(d);
        QCOMPARE(dateienIn(backupOrdner()), QStringList());
        QCOMPARE(Testumgebung::lesen(pfad), zaehlbytes(100));
    }
};

QTEST_MAIN(TestSicherungsflush)
#include "tst_sicherungsflush.moc"
