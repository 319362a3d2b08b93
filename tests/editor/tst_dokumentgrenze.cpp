// A document never grows past 2 GiB - 1 bytes: addresses and offsets are
// 32-bit signed numbers.

#include "basis/fensterliste.h"
#include "editor/geaendert.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <new>

namespace {

// Expected exactly once for a refused entry, and compared in full.
const QString zuLang = QStringLiteral("Das Dokument kann nicht länger als 2147483647 Bytes (2 GiB - 1 Byte) werden. "
                                      "Die Eingabe wurde nicht übernommen.");

// Picks the open editor or the grid anew for each character, since the first one can open the
// editor.
void tippen(THauptfenster *d, const char *zeichen)
{
    for (; *zeichen; ++zeichen) {
        QWidget *ziel = d->StringGrid1->editorOffen() ? static_cast<QWidget *>(d->StringGrid1->editor())
                                                      : static_cast<QWidget *>(d->StringGrid1);
        QTest::keyClick(ziel, *zeichen);
    }
}

} // namespace

class TestDokumentgrenze : public QObject
{
    Q_OBJECT
private slots:
    // A document of the largest length, as loading a file of that size
    // leaves it: its last row holds 31 bytes. The bytes are never touched,
    // so the memory stays unallocated.
    void letzteZelleWirdAbgelehnt_data()
    {
        // 2147483647 is 67108863 * 32 + 31, so the last row uses columns 1 to 31. Column 31 can
        // still be overwritten, while column 32 would be byte 2147483648.
        QTest::addColumn<int>("spalte");
        QTest::addColumn<QString>("tasten");
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("abgelehnt");
        QTest::newRow("last byte overwritten") << 31 << "41" << "41" << false;
        QTest::newRow("one byte more") << 32 << "4" << "" << true;
        QTest::newRow("pasted") << 32 << "4142" << "" << true;
    }
    void letzteZelleWirdAbgelehnt()
    {
        QFETCH(int, spalte);
        QFETCH(QString, tasten);
        QFETCH(QString, hex);
        QFETCH(bool, abgelehnt);
        const qint64 laenge = Zellenspeicher::groessteLaenge;
        // Pins the constant, since the row numbers and the address below are worked out from this
        // value.
        QCOMPARE(laenge, qint64(2147483647));
        Testumgebung u;
        // The loaded file supplies one byte, which is why laenge - 1 bytes are added afterwards.
        THauptfenster *d = u.laden(u.datei(QStringLiteral("d.bin"), "A"));
        QVERIFY(d);
        try {
            // Room has to be obtained before angehaengt() counts the bytes in. A machine that
            // cannot provide it skips the test instead of failing it.
            d->speicher.platzAmEnde(laenge - 1);
        } catch (const std::bad_alloc &) {
            QSKIP("no room for 2 GiB of address space");
        }
        d->speicher.angehaengt(laenge - 1);
        // 67108863 full rows, one partial row and row 0 make 67108865. The last row has index
        // 67108864 and starts at 67108863 * 32 = 2147483616, which is 7FFFFFE0 in hex.
        const int zeilen = static_cast<int>(laenge / 32) + 2;
        d->speicher.setZeilenzahl(zeilen);
        QCOMPARE(d->speicher.zeilenzahl(), zeilen);
        QCOMPARE(d->StringGrid1->zelle(0, zeilen - 1), QStringLiteral("7FFFxFFE0"));

        fenster().MDIForm1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster().MDIForm1));
        d->Editmodus1->trigger();
        d->StringGrid1->setFocus();
        d->StringGrid1->setAktuelleZelle(spalte, zeilen - 1);
        // More than two characters stand for pasted text: Return opens the editor and the text
        // goes in as one piece. Shorter input is typed key by key.
        if (tasten.size() > 2) {
            QTest::keyClick(d->StringGrid1, Qt::Key_Return);
            d->StringGrid1->editor()->insert(tasten);
        } else {
            tippen(d, tasten.toLatin1().constData());
        }
        QCOMPARE(d->speicher.hexText(spalte, zeilen - 1), hex);
        QCOMPARE(u.skript().texte("fehler"), abgelehnt ? QStringList(zuLang) : QStringList());
        QCOMPARE(d->speicher.zeilenzahl(), zeilen);
        QCOMPARE(d->speicher.dokumentEnde(), laenge);
        // A refused entry must not mark the document as changed.
        QCOMPARE(geaendert(), !abgelehnt);
        if (abgelehnt) {
            // The editor shows the cell's text again; leaving the cell
            // changes nothing either.
            QCOMPARE(d->StringGrid1->editor()->text(), QString());
            QTest::keyClick(d->StringGrid1->editor(), Qt::Key_Left);
            QCOMPARE(d->speicher.hexText(spalte, zeilen - 1), QString());
            QCOMPARE(d->speicher.dokumentEnde(), laenge);
            // Still one message: leaving the cell must not try the refused entry a second time.
            QCOMPARE(u.skript().texte("fehler").size(), 1);
        }
    }
};

QTEST_MAIN(TestDokumentgrenze)
#include "tst_dokumentgrenze.moc"
