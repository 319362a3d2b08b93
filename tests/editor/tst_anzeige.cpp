#include "basis/fensterliste.h"
#include "basis/nachrichtenpumpe.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <limits>

class TestAnzeige : public QObject
{
    Q_OBJECT
private slots:
    void anfangsgroessen()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QCOMPARE(d->StringGrid1->spaltenbreite(0), 80);
        QCOMPARE(d->StringGrid1->spaltenbreite(1), 16);
        QCOMPARE(d->StringGrid1->spaltenbreite(32), 16);
        QCOMPARE(d->StringGrid2->spaltenbreite(0), 10);
        QCOMPARE(d->StringGrid1->standardZeilenhoehe(), 20);
        QCOMPARE(d->StringGrid2->standardZeilenhoehe(), 21);
        QCOMPARE(d->StringGrid1->font().pixelSize(), 11);
        QVERIFY(!d->StringGrid1->font().bold());
        // One row takes the same height in both grids: the hex grid adds a
        // grid line under each row.
        QCOMPARE(d->StringGrid1->zeilenabstand(), d->StringGrid2->zeilenabstand());
    }

    void zoomstufen_data()
    {
        QTest::addColumn<int>("schritte"); // + zoom in, - zoom out, from a new window
        QTest::addColumn<double>("f");
        QTest::addColumn<QList<int>>("groessen"); // col 0, byte col, ASCII col, hex row, ASCII row, font
        QTest::newRow("0.8") << -1 << 0.8 << QList<int>{72, 13, 7, 16, 17, 7};
        QTest::newRow("0.8 limit") << -2 << 0.8 << QList<int>{72, 13, 7, 16, 17, 7};
        QTest::newRow("1.2") << 1 << 1.2 << QList<int>{108, 19, 11, 24, 25, 11};
        QTest::newRow("1.4") << 2 << 1.4 << QList<int>{126, 22, 13, 28, 29, 13};
        QTest::newRow("1.6") << 3 << 1.6 << QList<int>{144, 26, 14, 32, 34, 14};
        QTest::newRow("1.8") << 4 << 1.8 << QList<int>{162, 29, 16, 36, 38, 16};
        QTest::newRow("2.0") << 5 << 2.0 << QList<int>{180, 32, 18, 40, 42, 18};
        QTest::newRow("2.0 limit") << 6 << 2.0 << QList<int>{180, 32, 18, 40, 42, 18};
    }
    void zoomstufen()
    {
        QFETCH(int, schritte);
        QFETCH(double, f);
        QFETCH(QList<int>, groessen);
        Testumgebung u;
        THauptfenster *d = u.neu();
        for (int i = 0; i < qAbs(schritte); ++i)
            schritte > 0 ? d->groesserZoomen1->trigger() : d->kleinerZoomen1->trigger();
        QVERIFY(qFuzzyCompare(d->zoom.f, f));
        const QList<int> ist{d->StringGrid1->spaltenbreite(0),       d->StringGrid1->spaltenbreite(7),
                             d->StringGrid2->spaltenbreite(31),      d->StringGrid1->standardZeilenhoehe(),
                             d->StringGrid2->standardZeilenhoehe(), d->StringGrid1->font().pointSize()};
        QCOMPARE(ist, groessen);
        QVERIFY(d->StringGrid1->font().bold());
        QCOMPARE(d->StringGrid2->font().pointSize(), groessen.last());
        // Back to normal size.
        d->normaleGrsse1->trigger();
        QCOMPARE(d->zoom.f, 1.0);
        QCOMPARE(d->StringGrid1->spaltenbreite(1), 16);
    }

    void hinUndHerOhneDrift()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        for (int runde = 0; runde < 50; ++runde) {
            for (int i = 0; i < 7; ++i)
                d->groesserZoomen1Click();
            for (int i = 0; i < 7; ++i)
                d->kleinerZoomen1Click();
        }
        QVERIFY(qFuzzyCompare(d->zoom.f, 0.8));
        QCOMPARE(d->StringGrid1->spaltenbreite(1), 13);
    }

    void normaleGroesseAlsErstes()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        d->normaleGrsse1->trigger();
        QCOMPARE(d->StringGrid1->spaltenbreite(0), 90);
        QCOMPARE(d->StringGrid2->spaltenbreite(0), 9);
        QCOMPARE(d->StringGrid1->font().pointSize(), 9);
        QVERIFY(d->StringGrid1->font().bold());
    }

    void bildlaufGekoppelt()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("lang.bin"), zaehlbytes(32 * 500)));
        QVERIFY(d);
        QCoreApplication::processEvents();
        d->StringGrid1->setObersteZeile(120);
        QCOMPARE(d->StringGrid2->obersteZeile(), 120);
        d->StringGrid2->setObersteZeile(300);
        QCOMPARE(d->StringGrid1->obersteZeile(), 300);
        // Horizontal scrolling stays independent.
        d->StringGrid1->horizontalScrollBar()->setValue(5);
        QCOMPARE(d->StringGrid2->horizontalScrollBar()->value(), 0);
    }

    void auswahlGespiegelt()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(200)));
        QVERIFY(d);
        d->StringGrid1->setAuswahl({3, 2, 5, 2});
        QTest::mouseMove(d->StringGrid1->viewport(), QPoint(30, 30));
        QCOMPARE(d->StringGrid2->auswahl(), (Auswahl{2, 2, 4, 2}));

        d->StringGrid2->setAuswahl({10, 3, 12, 4});
        QTest::mouseMove(d->StringGrid2->viewport(), QPoint(20, 20));
        QCOMPARE(d->StringGrid1->auswahl(), (Auswahl{11, 3, 13, 4}));

        // In edit mode the ASCII grid's selection is not copied back.
        d->Editmodus1->setChecked(true);
        d->StringGrid2->setAuswahl({0, 1, 0, 1});
        QTest::mouseMove(d->StringGrid2->viewport(), QPoint(25, 25));
        QCOMPARE(d->StringGrid1->auswahl(), (Auswahl{11, 3, 13, 4}));
    }

    // Selected cells keep the highlight; the focused cell and all others are
    // painted in the window's colours.
    void zellfarben()
    {
        Testumgebung u;
        THauptfenster *d = u.laden(u.datei(QStringLiteral("a.bin"), zaehlbytes(64)));
        QVERIFY(d);
        const QColor blau(0, 0, 255), gelb(255, 255, 0);
        d->StringGrid1->setFarben(blau, gelb);
        fenster().MDIForm1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster().MDIForm1));
        d->StringGrid1->setFocus();
        // Setting a selection makes its bottom-right cell the current one.
        d->StringGrid1->setAuswahl({2, 1, 4, 1});
        const bool fokus = d->StringGrid1->hasFocus();
        const QImage bild = d->StringGrid1->viewport()->grab().toImage();
        auto farbeBei = [&](int spalte, int zeile) {
            const QRect r = d->StringGrid1->zellRechteck(spalte, zeile);
            return QColor(bild.pixel(r.right() - 2, r.bottom() - 2));
        };
        QCOMPARE(farbeBei(10, 2), blau);
        QCOMPARE(farbeBei(2, 1), d->StringGrid1->palette().color(QPalette::Highlight));
        QCOMPARE(farbeBei(3, 1), d->StringGrid1->palette().color(QPalette::Highlight));
        QVERIFY2(fokus, "the grid should have the focus");
        QCOMPARE(farbeBei(4, 1), blau);
    }

    // At zoom 2.0 a row is 41 pixels apart from the next, so rows past about
    // 52 million (a document of 1.7 GB) lie more pixels below the top than
    // an int holds. The cell editor left open on such a row while the view
    // goes back to the top stays below the view. The rows are empty: only
    // the row count is large, no memory is taken.
    void editorWeitUnterDerAnsicht()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d);
        for (int i = 0; i < 5; ++i)
            d->groesserZoomen1->trigger();
        QVERIFY(qFuzzyCompare(d->zoom.f, 2.0));
        StringGrid *g = d->StringGrid1;
        QCOMPARE(g->zeilenabstand(), 41);
        const int zeilen = 1'800'000'000 / 32 + 2;
        d->speicher.setZeilenzahl(zeilen);
        QCOMPARE(g->zeilenzahl(), zeilen);
        d->Editmodus1->setChecked(true);
        fenster().MDIForm1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenster().MDIForm1));
        g->setFocus();

        const int weit = zeilen - 1;
        QVERIFY(qint64(weit) * g->zeilenabstand() > std::numeric_limits<int>::max());
        g->setAktuelleZelle(5, weit);
        g->editorOeffnen();
        QVERIFY(g->editorOffen());
        QVERIFY(g->viewport()->rect().contains(g->editor()->geometry()));

        g->setObersteZeile(1);
        QCOMPARE(g->obersteZeile(), 1);
        QVERIFY(g->editorOffen());
        QVERIFY2(g->editor()->geometry().top() >= g->viewport()->height(),
                 qPrintable(QStringLiteral("editor at y %1").arg(g->editor()->geometry().top())));
        QVERIFY(g->zellRechteck(5, weit).top() >= g->viewport()->height());
        // The rows in view are where they were.
        QCOMPARE(g->zellRechteck(5, 1).top(), g->zeilenabstand());

        // Back at the row, the editor is over its cell again.
        g->setObersteZeile(weit);
        QCOMPARE(g->editor()->geometry(), g->zellRechteck(5, weit));
        QVERIFY(g->viewport()->rect().contains(g->editor()->geometry()));
    }

    // The save commands follow their own document's changed state.
    void speichernFolgtEigenemDokument()
    {
        Testumgebung u;
        THauptfenster *a = u.neu();
        THauptfenster *b = u.neu();
        QVERIFY(!a->Speichern1->isEnabled());
        a->setzeGeaendert(true);
        QVERIFY(a->Speichern1->isEnabled());
        QVERIFY(a->ToolButton4->isEnabled());
        QVERIFY(!b->Speichern1->isEnabled());
        QVERIFY(!b->ToolButton4->isEnabled());
        a->setzeGeaendert(false);
        QVERIFY(!a->Speichern1->isEnabled());
        QVERIFY(!a->ToolButton4->isEnabled());
    }
};

QTEST_MAIN(TestAnzeige)
#include "tst_anzeige.moc"
