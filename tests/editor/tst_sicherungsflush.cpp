// The backup copy made at loading reaches the disk in the background: the
// load does not wait for it, but nothing replaces or overwrites the file
// before it is there.

#include "backup/backupstore.h"
#include "editor/hauptfenster.h"
#include "testhilfe.h"

#include <QFile>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// A flush that is held back until released (or for 20 s at most, so that
// a fault cannot block the run), then reports 'ergebnis'.
struct Halter {
    std::mutex m;
    std::condition_variable cv;
    bool frei = false;
    std::atomic<bool> gespuelt{false};
    int ergebnis = 0;

    void freigeben()
    {
        {
            std::lock_guard<std::mutex> sperre(m);
            frei = true;
        }
        cv.notify_all();
    }
};

std::shared_ptr<Halter> flushAnhalten(int ergebnis = 0)
{
    auto h = std::make_shared<Halter>();
    h->ergebnis = ergebnis;
    setzeSicherungshaken({{}, [h](int fd) {
                              std::unique_lock<std::mutex> sperre(h->m);
                              h->cv.wait_for(sperre, std::chrono::seconds(20), [&] { return h->frei; });
                              const int e = h->ergebnis ? h->ergebnis : (::fdatasync(fd) == 0 ? 0 : errno);
                              h->gespuelt = true;
                              return e;
                          }});
    return h;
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
        auto h = flushAnhalten();
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(300));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        QCOMPARE(d->speicher.dokumentEnde(), qint64(300));
        QVERIFY(!h->gespuelt);
        // The copy itself is complete already.
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("BACKUP/a.bin.bak"))), zaehlbytes(300));
        h->freigeben();
        SicherungAbwarten(pfad);
        QVERIFY(h->gespuelt);
    }

    // Saving over the loaded file, and restoring its backup over it, begin
    // only once the backup is on disk, also when the flush fails (which is
    // not reported, like a failed copy). The file is found by identity too.
    void ueberschreibenWartet_data()
    {
        QTest::addColumn<QString>("wie");
        QTest::addColumn<int>("ergebnis");
        QTest::newRow("save") << "speichern" << 0;
        QTest::newRow("save, flush fails") << "speichern" << EIO;
        QTest::newRow("save through a hard link") << "link" << 0;
        QTest::newRow("restore") << "wiederherstellen" << 0;
    }
    void ueberschreibenWartet()
    {
        QFETCH(QString, wie);
        QFETCH(int, ergebnis);
        Testumgebung u;
        auto h = flushAnhalten(ergebnis);
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        THauptfenster *d = u.laden(pfad);
        QVERIFY(d);
        u.datei(QStringLiteral("a.bin"), "neuer"); // changed since the load
        QString ziel = pfad;
        if (wie == QLatin1String("link")) {
            ziel = u.pfad(QStringLiteral("link.bin"));
            if (::link(QFile::encodeName(pfad).constData(), QFile::encodeName(ziel).constData()) != 0)
                QSKIP("no hard links here");
        }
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
        // Done only after the flush; until then the file was as before.
        QVERIFY(h->gespuelt);
        freigabe.warten();
        QCOMPARE(freigabe.inhaltVorher, QByteArray("neuer"));
        QByteArray erwartet = zaehlbytes(100);
        if (wie != QLatin1String("wiederherstellen"))
            erwartet[0] = char(0xFF);
        QCOMPARE(Testumgebung::lesen(ziel), erwartet);
        QVERIFY(u.skript().texte("fehler").isEmpty());
        QVERIFY(u.skript().texte("anwendungsfehler").isEmpty());
    }

    // Saving another file does not wait for this one's flush.
    void andereDateiWartetNicht()
    {
        Testumgebung u;
        auto h = flushAnhalten();
        const QString pfad = u.datei(QStringLiteral("a.bin"), zaehlbytes(100));
        QVERIFY(u.laden(pfad));
        THauptfenster *neu = u.neu();
        QVERIFY(neu);
        neu->speicher.setHexText(1, 1, QStringLiteral("41"));
        neu->dateiname = u.pfad(QStringLiteral("b.bin"));
        neu->neuedatei = false;
        QVERIFY(neu->DateiSpeichern());
        QCOMPARE(Testumgebung::lesen(u.pfad(QStringLiteral("b.bin"))), QByteArray("A"));
        QVERIFY(!h->gespuelt);
        h->freigeben();
        SicherungAbwarten(pfad);
        QVERIFY(h->gespuelt);
    }
};

QTEST_MAIN(TestSicherungsflush)
#include "tst_sicherungsflush.moc"
