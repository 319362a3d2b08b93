#include "editor/hauptfenster.h"
#include "rahmen/anwendung.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QCoreApplication>
#include <QTest>

#include <malloc.h>

namespace {

// Bytes the heap holds for the program (small blocks and mapped ones).
qint64 heapBelegt()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<qint64>(m.uordblks + m.hblkhd);
}

}

// Opening and closing document windows again and again leaves the memory
// where it was: nothing a window made stays behind when it is gone.
class TestKreislauf : public QObject
{
    Q_OBJECT
private slots:
    // The program's own set-up, with its style: the standard icons of the
    // document windows' title bars are what once left kilobytes behind per
    // window.
    void initTestCase() { AnwendungEinrichten(); }

    void ladenUndSchliessen()
    {
        Testumgebung u;
        // What stays behind belongs to the windows, not to the bytes; a
        // small file keeps the 200 backups small.
        QByteArray inhalt(256 * 1024, '\0');
        for (int i = 0; i < inhalt.size(); ++i)
            inhalt[i] = static_cast<char>(i * 131 + (i >> 9));
        const QString pfad = u.datei(QStringLiteral("daten.bin"), inhalt);

        auto runde = [&] {
            THauptfenster *d = u.laden(pfad);
            QVERIFY(d);
            QCoreApplication::processEvents();
            d->ToolButton1Click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        };
        // The first windows fill the caches that are meant to stay (fonts,
        // the style's pixmaps, the window menu).
        for (int i = 0; i < 20; ++i)
            runde();
        const qint64 anfang = heapBelegt();
        for (int i = 0; i < 200; ++i)
            runde();
        const qint64 zuwachs = heapBelegt() - anfang;
        // A few hundred bytes a round are the scripted platform's log and
        // the heap's own bookkeeping; the title-bar icons made anew for
        // every window took about 7 KB a round here, 36 KB on a real
        // display.
        QVERIFY2(zuwachs < 640 * 1024, qPrintable(QStringLiteral("%1 bytes more after 200 windows").arg(zuwachs)));
    }
};

QTEST_MAIN(TestKreislauf)
#include "tst_kreislauf.moc"
