// Comparing in a document window as a user does it: the dialog and its
// choices, the counts in the status bar, the comparison colour in the
// grids, the steps between differences, and the live update after edits in
// either document and after an undo.
#include "backup/backupstore.h"
#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "editor/vergleichslauf.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"
#include "vergleich/vergleich.h"
#include "vergleich/vergleichsfenster.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>

namespace {

// Acts in the dialog as soon as it is shown; whatever the action leaves
// open is cancelled, so a failing test never hangs. 'angebote' receives the
// choices it offered.
void imDialog(std::function<void(TVergleichsfenster *)> aktion, QStringList *angebote = nullptr)
{
    TVergleichsfenster *dialog = fenster().Vergleichsfenster;
    auto *uhr = new QTimer;
    uhr->setInterval(0);
    QObject::connect(uhr, &QTimer::timeout, [uhr, dialog, aktion, angebote] {
        if (!dialog->isVisible())
            return;
        uhr->stop();
        uhr->deleteLater();
        if (angebote) {
            angebote->clear();
            for (int i = 0; i < dialog->ListBox1->count(); ++i)
                *angebote << dialog->ListBox1->item(i)->text();
        }
        aktion(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    uhr->start();
}

// "Vergleichen …" with the entry at 'zeile' (the preselected one for -1).
QStringList vergleichen(THauptfenster *d, int zeile = -1)
{
    QStringList angebote;
    imDialog(
        [zeile](TVergleichsfenster *f) {
            if (zeile >= 0)
                f->ListBox1->setCurrentRow(zeile);
            QTest::keyClick(f->ListBox1, Qt::Key_Return);
        },
        &angebote);
    d->Vergleichen1->trigger();
    return angebote;
}

// A loaded document whose backup copy is complete and known to it.
THauptfenster *geladen(Testumgebung &u, const QString &name, const QByteArray &inhalt)
{
    const QString pfad = u.datei(name, inhalt);
    THauptfenster *d = u.laden(pfad);
    SicherungAbwarten(pfad);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return d;
}

// Types two hex digits over the byte at p, in edit mode.
void ueberschreiben(THauptfenster *d, qint64 p, const char *ziffern)
{
    if (!d->Editmodus1->isChecked())
        d->Editmodus1->trigger();
    d->StringGrid1->setFocus();
    d->StringGrid1->setAktuelleZelle(int(p % 32) + 1, int(p / 32) + 1);
    for (const char *z = ziffern; *z; ++z) {
        QWidget *ziel = d->StringGrid1->editorOffen() ? static_cast<QWidget *>(d->StringGrid1->editor())
                                                      : static_cast<QWidget *>(d->StringGrid1);
        QTest::keyClick(ziel, *z);
    }
    d->StringGrid1->editorSchliessen();
}

// Lets the gathered changes be compared, as the event loop does.
void warten()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    QCoreApplication::processEvents();
}

Auswahl zelle(qint64 p, qint64 bis = -1)
{
    const int spalte = int(p % 32) + 1;
    const int rechts = bis < 0 ? spalte : int((bis - 1) % 32) + 1;
    return {spalte, int(p / 32) + 1, rechts, int(p / 32) + 1};
}

bool markiert(const StringGrid *g, int spalte, int zeile)
{
    return g->textfarbe(spalte, zeile) == g->markierungsfarbe(Markierung::Verglichen);
}

// Presses a key in the document window, as on the keyboard.
void taste(THauptfenster *d, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    TMDIForm1 *rahmen = fenster().MDIForm1;
    rahmen->activateWindow();
    (void)QTest::qWaitForWindowActive(rahmen);
    d->StringGrid1->setFocus();
    QTest::keyClick(d->StringGrid1, k, mod);
}

void aktivieren(THauptfenster *d)
{
    fenster().MDIForm1->ClientArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(d->parentWidget()));
}

void neuZeichnen(THauptfenster *d)
{
    d->StringGrid1->viewport()->repaint();
    d->StringGrid2->viewport()->repaint();
}

} // namespace

class TestVergleichen : public QObject
{
    Q_OBJECT
private slots:
    void mitSicherungskopie();
    void angeboteDesDialogs();
    void dateien_data();
    void dateien();
    void dateiWirdKuerzer();
    void anderesDokument();
    void markenNurUmDasSichtbare();
};

void TestVergleichen::mitSicherungskopie()
{
    Testumgebung u;
    THauptfenster *d = geladen(u, QStringLiteral("d.bin"), zaehlbytes(4000));
    QVERIFY(d);
    QVERIFY(!d->NaechsterUnterschied1->isEnabled());
    QVERIFY(!d->Vergleichbeenden1->isEnabled());
    ueberschreiben(d, 3, "41");
    ueberschreiben(d, 3000, "42");

    const QStringList angebote = vergleichen(d);
    QCOMPARE(angebote.value(0), QStringLiteral("Sicherungskopie vom Öffnen: d.bin.bak          ") + u.pfad("d.bin"));
    QCOMPARE(angebote.last(), QStringLiteral("Datei …"));
    QVERIFY(d->vergleich());
    QCOMPARE(d->panel(1), QStringLiteral("2 Bytes unterscheiden sich in 2 Bereichen"));
    QCOMPARE(d->panel(2), QString());
    QVERIFY(d->NaechsterUnterschied1->isEnabled());

    // Both grids draw the two bytes in the comparison colour, and no other.
    d->StringGrid1->setObersteZeile(1);
    neuZeichnen(d);
    QVERIFY(markiert(d->StringGrid1, 4, 1));
    QVERIFY(markiert(d->StringGrid2, 3, 1));
    QVERIFY(!markiert(d->StringGrid1, 5, 1));
    QVERIFY(!markiert(d->StringGrid2, 4, 1));
    QVERIFY(d->StringGrid1->markierungsfarbe(Markierung::Verglichen) != d->StringGrid1->schriftfarbe());

    // F11 selects the first changed cell, then the second; then there is
    // no further one. Shift+F11 goes back.
    d->StringGrid1->setAktuelleZelle(1, 1);
    taste(d, Qt::Key_F11);
    QCOMPARE(d->StringGrid1->auswahl(), zelle(3));
    QCOMPARE(d->StringGrid2->auswahl(), (Auswahl{3, 1, 3, 1}));
    QCOMPARE(d->panel(2), QStringLiteral("Unterschied 1 von 2 bei 0000x0003"));
    taste(d, Qt::Key_F11);
    QCOMPARE(d->StringGrid1->auswahl(), zelle(3000));
    QCOMPARE(d->StringGrid1->obersteZeile(), 94);
    QCOMPARE(d->StringGrid2->obersteZeile(), 94);
    QCOMPARE(d->panel(2), QStringLiteral("Unterschied 2 von 2 bei 0000x0BB8"));
    neuZeichnen(d);
    QVERIFY(markiert(d->StringGrid1, 25, 94));
    QVERIFY(markiert(d->StringGrid2, 24, 94));
    taste(d, Qt::Key_F11);
    QCOMPARE(u.skript().texte("hinweis"), QStringList({"Kein weiterer Unterschied"}));
    QCOMPARE(d->StringGrid1->auswahl(), zelle(3000));
    taste(d, Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(d->StringGrid1->auswahl(), zelle(3));
    QCOMPARE(d->StringGrid1->obersteZeile(), 1);
    taste(d, Qt::Key_F11, Qt::ShiftModifier);
    QCOMPARE(u.skript().texte("hinweis").size(), 2);

    // Ctrl+Z on the second edit leaves one difference; its colour goes.
    // Redo brings it back.
    taste(d, Qt::Key_Z, Qt::ControlModifier);
    warten();
    QCOMPARE(d->speicher.hexTextAn(3000), QStringLiteral("B8"));
    QCOMPARE(d->panel(1), QStringLiteral("1 Byte unterscheidet sich in 1 Bereich"));
    d->StringGrid1->setObersteZeile(94);
    neuZeichnen(d);
    QVERIFY(!markiert(d->StringGrid1, 25, 94));
    d->Wiederholen1->trigger();
    warten();
    QCOMPARE(d->panel(1), QStringLiteral("2 Bytes unterscheiden sich in 2 Bereichen"));
    neuZeichnen(d);
    QVERIFY(markiert(d->StringGrid1, 25, 94));

    // Typing a byte next to a run joins it; extending the document tells
    // the length difference.
    ueberschreiben(d, 4, "99");
    warten();
    QCOMPARE(d->vergleich()->laeufe(), (std::vector<Lauf>{{3, 5}, {3000, 3001}}));
    ueberschreiben(d, 4000, "00");
    ueberschreiben(d, 4001, "00");
    warten();
    QCOMPARE(d->panel(1), QStringLiteral("3 Bytes unterscheiden sich in 2 Bereichen"));
    QCOMPARE(d->panel(2), QStringLiteral("Die Datei ist 2 Bytes länger"));

    // Saving changes nothing of it; the status bar names it again.
    u.skript().antworten << Antwort::Ja;
    d->Speichern1Click();
    QCOMPARE(Programmumgebung::lesen(u.pfad("d.bin")).size(), 4002);
    QCOMPARE(d->panel(1), QStringLiteral("3 Bytes unterscheiden sich in 2 Bereichen"));

    // "Vergleich beenden" takes the colour away.
    d->Vergleichbeenden1->trigger();
    QVERIFY(!d->vergleich());
    QCOMPARE(d->panel(1), QString());
    QVERIFY(!d->NaechsterUnterschied1->isEnabled());
    QVERIFY(!d->StringGrid1->markierung(Markierung::Verglichen));
    QVERIFY(!d->StringGrid2->markierung(Markierung::Verglichen));
}

void TestVergleichen::angeboteDesDialogs()
{
    Testumgebung u;
    const QByteArray inhalt = zaehlbytes(64);
    THauptfenster *erstes = geladen(u, QStringLiteral("a.bin"), inhalt);
    THauptfenster *zweites = geladen(u, QStringLiteral("a.bin"), inhalt);
    THauptfenster *neu = u.neu();
    QVERIFY(erstes && zweites && neu);
    const QString zeile1 = QStringLiteral("a.bin.bak          ") + u.pfad("a.bin");
    const QString zeile2 = QStringLiteral("a.bin.bak1          ") + u.pfad("a.bin");

    // The copy of its own opening first, then the other copies of the same
    // file, the other documents, and any file.
    QStringList angebote;
    imDialog([](TVergleichsfenster *) {}, &angebote);
    zweites->Vergleichen1->trigger();
    QCOMPARE(angebote, QStringList({"Sicherungskopie vom Öffnen: " + zeile2, "Sicherungskopie: " + zeile1,
                                    "Dokument: " + u.pfad("a.bin"), "Dokument: " + neu->dateiname,
                                    "Datei …"}));
    QVERIFY(!zweites->vergleich());
    // A new document has no copy.
    imDialog([](TVergleichsfenster *) {}, &angebote);
    neu->Vergleichen1->trigger();
    QCOMPARE(angebote, QStringList({"Dokument: " + u.pfad("a.bin"), "Dokument: " + u.pfad("a.bin"), "Datei …"}));

    // The older copy holds the same bytes. The dialog shows the running
    // comparison, ends it, and names its help topic.
    vergleichen(zweites, 1);
    QCOMPARE(zweites->panel(1), QStringLiteral("Keine Unterschiede"));
    QString gezeigt;
    bool beendbar = false;
    imDialog([&](TVergleichsfenster *f) {
        gezeigt = f->Label2->text();
        beendbar = f->BitBtn2->isEnabled();
        QTest::keyClick(f, Qt::Key_F1);
        f->BitBtn2->click();
    });
    zweites->Vergleichen1->trigger();
    QCOMPARE(gezeigt, QStringLiteral("Laufender Vergleich: Keine Unterschiede"));
    QVERIFY(beendbar);
    QCOMPARE(u.skript().texte("hilfe"), QStringList({"Vergleichen"}));
    QVERIFY(!zweites->vergleich());
    // Right after loading, the command waits for the copy behind the load
    // and offers it.
    THauptfenster *drittes = u.laden(u.datei(QStringLiteral("c.bin"), inhalt));
    QVERIFY(drittes);
    imDialog([](TVergleichsfenster *) {}, &angebote);
    drittes->Vergleichen1->trigger();
    QCOMPARE(angebote.value(0), "Sicherungskopie vom Öffnen: c.bin.bak          " + u.pfad("c.bin"));

    // "Abbruch" keeps things as they were.
    imDialog([](TVergleichsfenster *f) { f->BitBtn3->click(); });
    zweites->Vergleichen1->trigger();
    QVERIFY(!zweites->vergleich());
}

void TestVergleichen::dateien_data()
{
    QTest::addColumn<QString>("name"); // of the file chosen; "" cancels
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("status"); // panels 1 and 2
    QTest::addColumn<QString>("fehler"); // the error box

    const QByteArray z = zaehlbytes(100);
    QByteArray anders = z;
    anders[0] = 'x';
    anders[99] = 'y';
    QTest::newRow("kürzer") << "b.bin" << z + QByteArray(32, 'q')
                            << "Keine Unterschiede|Die Datei ist 32 Bytes kürzer" << "";
    QTest::newRow("länger, erstes und letztes Byte") << "b.bin" << anders.left(90)
                                                     << "1 Byte unterscheidet sich in 1 Bereich|Die Datei ist 10 Bytes länger"
                                                     << "";
    QTest::newRow("beide Enden") << "b.bin" << anders << "2 Bytes unterscheiden sich in 2 Bereichen|" << "";
    QTest::newRow("abgebrochen") << "" << QByteArray() << "|" << "";
    QTest::newRow("fehlt") << "fehlt.bin" << QByteArray() << "|"
                           << "Datei \"%1\" kann nicht geöffnet werden. Das System kann die angegebene Datei nicht finden.";
    QTest::newRow("FIFO") << "fifo" << QByteArray() << "|" << "fifo";
}

void TestVergleichen::dateien()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, status);
    QFETCH(QString, fehler);
    Testumgebung u;
    THauptfenster *d = geladen(u, QStringLiteral("a.bin"), zaehlbytes(100));
    QVERIFY(d);
    const QString pfad = name.isEmpty() ? QString() : u.pfad(name);
    if (!inhalt.isNull())
        u.datei(name, inhalt);
    if (name == QStringLiteral("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    u.skript().dateinamen << pfad;
    vergleichen(d, 1);
    QCOMPARE(u.skript().texte("oeffnen").size(), 2); // loading, then comparing
    QCOMPARE(d->panel(1) + QLatin1Char('|') + d->panel(2), status);
    const QStringList fehlerboxen = u.skript().texte("anwendungsfehler");
    if (fehler.isEmpty()) {
        QCOMPARE(fehlerboxen, QStringList());
        QCOMPARE(d->vergleich() != nullptr, !inhalt.isNull());
    } else {
        QCOMPARE(fehlerboxen.size(), 1);
        if (fehler.contains(QLatin1String("%1")))
            QCOMPARE(fehlerboxen[0], fehler.arg(pfad));
        else
            QVERIFY2(fehlerboxen[0].contains(pfad), qPrintable(fehlerboxen[0]));
        QVERIFY(!d->vergleich());
    }
}

void TestVergleichen::dateiWirdKuerzer()
{
    // The file compared with is cut short meanwhile: the next edit that
    // reads it ends the comparison with the message, and nothing is lost.
    Testumgebung u;
    THauptfenster *d = geladen(u, QStringLiteral("a.bin"), zaehlbytes(100));
    QVERIFY(d);
    const QString pfad = u.datei(QStringLiteral("b.bin"), zaehlbytes(100));
    u.skript().dateinamen << pfad;
    vergleichen(d, 1);
    QVERIFY(d->vergleich());
    QVERIFY(QFile::resize(pfad, 10));
    ueberschreiben(d, 50, "00");
    warten();
    QVERIFY(!d->vergleich());
    QCOMPARE(u.skript().texte("anwendungsfehler"),
             QStringList({"Datei \"" + pfad + "\" kann nicht geöffnet werden. Ein-/Ausgabefehler des Geräts."}));
    QCOMPARE(d->panel(1), QString());
    QVERIFY(!d->StringGrid1->markierung(Markierung::Verglichen));
    QCOMPARE(d->speicher.hexTextAn(50), QStringLiteral("00"));
}

void TestVergleichen::anderesDokument()
{
    Testumgebung u;
    THauptfenster *a = geladen(u, QStringLiteral("a.bin"), zaehlbytes(100));
    QByteArray inhalt = zaehlbytes(100);
    inhalt[10] = 'x';
    THauptfenster *b = geladen(u, QStringLiteral("b.bin"), inhalt);
    QVERIFY(a && b);
    aktivieren(a);
    const QStringList angebote = vergleichen(a, 1);
    QCOMPARE(angebote.value(1), QStringLiteral("Dokument: ") + u.pfad("b.bin"));
    QCOMPARE(a->panel(1), QStringLiteral("1 Byte unterscheidet sich in 1 Bereich"));

    // The other document's grids are marked too, and its edits count.
    aktivieren(b);
    neuZeichnen(b);
    QVERIFY(markiert(b->StringGrid1, 11, 1));
    ueberschreiben(b, 50, "00");
    ueberschreiben(b, 10, "0A");
    warten();
    QCOMPARE(a->vergleich()->laeufe(), (std::vector<Lauf>{{50, 51}}));
    QCOMPARE(a->panel(1), QStringLiteral("1 Byte unterscheidet sich in 1 Bereich"));

    // Closing it (without saving) ends the comparison.
    u.skript().antworten << Antwort::Nein;
    b->ToolButton1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fenster().MDIForm1->dokumente().size(), 1);
    warten();
    QVERIFY(!a->vergleich());
    QCOMPARE(a->panel(1), QString());
    QVERIFY(!a->StringGrid1->markierung(Markierung::Verglichen));
    ueberschreiben(a, 0, "FF");
    warten();

    // A document compared with this one takes its marks here along when it
    // closes.
    THauptfenster *c = geladen(u, QStringLiteral("c.bin"), QByteArray(10, 'c'));
    QVERIFY(c);
    QCOMPARE(vergleichen(c, 1).value(1), QStringLiteral("Dokument: ") + u.pfad("a.bin"));
    QCOMPARE(c->panel(2), QStringLiteral("Die Datei ist 90 Bytes kürzer"));
    QVERIFY(a->StringGrid1->markierung(Markierung::Verglichen));
    c->ToolButton1Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(fenster().MDIForm1->dokumente().size(), 1);
    QVERIFY(!a->StringGrid1->markierung(Markierung::Verglichen));
    QVERIFY(!a->StringGrid2->markierung(Markierung::Verglichen));
    neuZeichnen(a);
}

void TestVergleichen::markenNurUmDasSichtbare()
{
    // Every other byte of 1 MiB differs: half a million runs, of which the
    // grids' marks hold only those around the rows they show.
    Testumgebung u;
    const int laenge = 1 << 20;
    const QByteArray z = zaehlbytes(laenge);
    QByteArray anders = z;
    for (int i = 0; i < laenge; i += 2)
        anders[i] = char(~anders[i]);
    THauptfenster *d = geladen(u, QStringLiteral("a.bin"), z);
    QVERIFY(d);
    u.datei(QStringLiteral("b.bin"), anders);
    u.skript().dateinamen << u.pfad("b.bin");
    vergleichen(d, 1);
    QVERIFY(d->vergleich());
    QCOMPARE(qint64(d->vergleich()->laeufe().size()), qint64(laenge / 2));

    for (const int zeile : {1, 20000, 32768}) {
        d->StringGrid1->setObersteZeile(zeile);
        neuZeichnen(d);
        const int oben = d->StringGrid1->obersteZeile();
        QVERIFY(markiert(d->StringGrid1, 1, oben));
        QVERIFY(!markiert(d->StringGrid1, 2, oben));
        QVERIFY(markiert(d->StringGrid2, 2, oben + 1));
    }
    // Grids of a few dozen rows: a few thousand boundaries, not a million.
    QVERIFY(d->StringGrid1->sichtbareZeilen() < 100);
    QVERIFY(d->StringGrid1->markierung(Markierung::Verglichen)->grenzen() < 100 * 32 * 4);
}

QTEST_MAIN(TestVergleichen)
#include "tst_vergleichen.moc"
