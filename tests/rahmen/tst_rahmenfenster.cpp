#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "editor/ladefortschritt.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {
// Keeps the mnemonic ampersands and the order of the list, so one comparison covers both wording
// and position.
QStringList titel(const QList<QMenu *> &menues)
{
    QStringList t;
    for (QMenu *m : menues)
        t.append(m->title());
    return t;
}

// Opening a file shows a modal dialog, which takes the activation from the
// frame while it is open, as the desktop's file dialog does.
class DialogSkript : public SkriptPlattform
{
public:
    QString dateiOeffnen(QWidget *eltern) override
    {
        QDialog dialog(eltern);
        // The timer is set before exec(), which blocks. It fires once the dialog's own event loop
        // runs, and accept() then ends that loop; without it the test would stay in exec().
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.activateWindow();
            (void)QTest::qWaitForWindowActive(&dialog);
            dialog.accept();
        });
        dialog.exec();
        // The base class gives the scripted answer only after the dialog has closed, so the load
        // goes on once the activation has been away from the frame.
        return SkriptPlattform::dateiOeffnen(eltern);
    }
};

// Returns the MDI sub-window that holds the document, or null when the document's parent is of
// another type. Callers dereference the result, so the document must already sit in a sub-window.
QMdiSubWindow *unterfenster(THauptfenster *d)
{
    return qobject_cast<QMdiSubWindow *>(d->parentWidget());
}
}

class TestRahmen : public QObject
{
    Q_OBJECT
private slots:
    void fenstersatz()
    {
        Testumgebung u;
        const QList<QPair<QString, QString>> erwartet = {
            {"TMDIForm1", "Tamberlinox"},
            {"THex_Suchfenster", "Suchen und Ersetzen (Hex)"},
            {"TASCII_Suchfenster", "Suchen und Ersetzen (ASCII)"},
            {"TStartmeldung", ""},
            {"Tstartmeldung1", "Datei wird gespeichert ..."},
            {"TDruckerdialog", "Drucken"},
            {"TDruckvorschau", "Druckvorschau"},
            {"TBK_loeschen", "Backupdateien löschen"},
            {"TMeldungsfenster", ""},
            {"TBK_wiederherstellen", "Dateien wiederherstellen"},
            {"Tinfo_fenster", "Info"},
            {"TDezHex", "Hexadezimalkonvertierer"},
            {"TDateninspektor", "Dateninspektor"},
            {"Tgehezu", "gehe zu"},
            {"TEinstellungen", "Einstellungen"},
            {"TVergleichsfenster", "Vergleichen"},
        };
        const QList<QWidget *> &liste = fenster().reihenfolge;
        QCOMPARE(liste.size(), erwartet.size());
        for (int i = 0; i < liste.size(); ++i) {
            QCOMPARE(QString::fromLatin1(liste[i]->metaObject()->className()), erwartet[i].first);
            QCOMPARE(liste[i]->windowTitle(), erwartet[i].second);
            // Only the frame is shown; every other window waits hidden.
            QCOMPARE(liste[i]->isVisible(), i == 0);
        }
        // Client area (tool bar included, menu bar not) of 1042 x 532.
        TMDIForm1 *rahmen = fenster().MDIForm1;
        QCOMPARE(rahmen->centralWidget()->width(), 1042);
        QCOMPARE(rahmen->height() - rahmen->menuBar()->height(), 532);
        QCOMPARE(rahmen->centralWidget()->height() + rahmen->ToolBar1->height(), 532);
    }

    void menuesZusammenfuehren()
    {
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        QCOMPARE(titel(rahmen->menueleiste()), QStringList({"&Datei", "Tools", "&Fenster", "&Hilfe"}));
        THauptfenster *d = u.neu();
        QVERIFY(d);
        QCOMPARE(titel(rahmen->menueleiste()),
                 QStringList({"&Datei", "&Bearbeiten", "&Suchen", "&Ansicht", "Tools", "&Fenster", "&Hilfe"}));
        // "&Datei" and "Tools" are the document window's own.
        QCOMPARE(rahmen->menueleiste().at(0), d->Datei1);
        // Both titles also occur in the frame's own bar, so only the pointers show whose menu is
        // in place. In the merged bar Tools is at index 4, and the frame's Fenster1 follows at 5.
        QCOMPARE(rahmen->menueleiste().at(4), d->Tools1);
        QCOMPARE(rahmen->menueleiste().at(5), rahmen->Fenster1);
        u.skript().antworten << Antwort::Nein; // never saved: asked before closing
        d->schliessen();
        // Carries out pending deleteLater() calls at once, as no event loop runs here to do it.
        // Afterwards the bar must be back to the frame's four menus.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(titel(rahmen->menueleiste()), QStringList({"&Datei", "Tools", "&Fenster", "&Hilfe"}));
    }

    void fenstermenueListetDokumente()
    {
        Testumgebung u;
        u.neu();
        u.neu();
        QMenu *m = fenster().MDIForm1->Fenster1;
        // The signal is emitted by hand so that the entries are brought up to date without showing
        // the popup.
        emit m->aboutToShow();
        QStringList texte;
        for (QAction *a : m->actions())
            if (!a->isSeparator())
                texte.append(a->text());
        // Three fixed commands come first, then one numbered entry per document in the order of
        // creation.
        QCOMPARE(texte, QStringList({"&Nebeneinander", "&Überlappend", "&Symbole anordnen", "&1 noname1.dat",
                                     "&2 noname2.dat"}));
    }

    // The start screen is hidden by every new document window and comes back
    // only when the file choice of a load is cancelled with no other
    // document open.
    void startbild()
    {
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        QVERIFY(rahmen->startbildSichtbar());

        rahmen->Laden1Click(); // the scripted dialog cancels
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rahmen->MDIChildCount(), 0);
        QVERIFY(rahmen->startbildSichtbar());

        THauptfenster *d = u.neu();
        QVERIFY(!rahmen->startbildSichtbar());
        // A cancelled load must leave the existing document alone: still one window, still named
        // noname1.dat, and no start screen.
        rahmen->Laden1Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rahmen->MDIChildCount(), 1);
        QVERIFY(!rahmen->startbildSichtbar());
        QCOMPARE(d->dateiname, QStringLiteral("noname1.dat"));

        // Closing the last window without its close button leaves the start
        // screen hidden.
        u.skript().antworten << Antwort::Nein;
        // The window count falls to 0 here too, yet the start screen stays away, unlike after the
        // cancelled load at the beginning.
        d->Ende1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rahmen->MDIChildCount(), 0);
        QVERIFY(!rahmen->startbildSichtbar());
    }

    void vorlaeufigeNamen()
    {
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        THauptfenster *erstes = u.neu();
        QCOMPARE(erstes->dateiname, QStringLiteral("noname1.dat"));
        u.neu();
        THauptfenster *drittes = u.neu();
        QCOMPARE(drittes->dateiname, QStringLiteral("noname3.dat"));
        QCOMPARE(drittes->windowTitle(), QStringLiteral("noname3.dat"));
        QCOMPARE(drittes->panel(0), QStringLiteral("noname3.dat"));
        // Names count windows, so they can repeat.
        u.skript().antworten << Antwort::Nein << Antwort::Nein;
        // Two documents are closed, and each takes one of the queued answers.
        erstes->Ende1->trigger();
        drittes->Ende1->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rahmen->MDIChildCount(), 1);
        // With noname1 and noname3 closed, one window is left, so the new one takes number 1 + 1 =
        // 2 and bears the same name as the window still open.
        QCOMPARE(u.neu()->dateiname, QStringLiteral("noname2.dat"));
    }

    void neuesDokument()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d->neuedatei);
        // Row 0 holds the headings and row 1 is the single, still empty data row. zelle() takes
        // the column first. Column 0 holds the address, so the byte columns run from 1 to 32 and
        // column c is headed c - 1 in hexadecimal: column 32 reads 1F, that is 31.
        QCOMPARE(d->StringGrid1->zeilenzahl(), 2);
        QCOMPARE(d->StringGrid1->zelle(0, 1), QStringLiteral("0000x0000"));
        QCOMPARE(d->StringGrid1->zelle(0, 0), QStringLiteral("Adresse\\+"));
        QCOMPARE(d->StringGrid1->zelle(32, 0), QStringLiteral("1F"));
        for (int c = 1; c <= 32; ++c)
            QCOMPARE(d->StringGrid1->zelle(c, 1), QString());
        QCOMPARE(d->felderzahl(), 0);
        // Plain saving is off for a document that has no file yet, while Speichernunter1 stays
        // available to give it one.
        QVERIFY(!d->Speichern1->isEnabled());
        QVERIFY(!d->ToolButton4->isEnabled());
        QVERIFY(d->Speichernunter1->isEnabled());
        QVERIFY(!d->Editmodus1->isChecked());
        for (QAction *a : {d->ToolButton5, d->ToolButton7, d->ToolButton9, d->ToolButton11, d->ToolButton12,
                           d->ToolButton13, d->ToolButton14, d->Drucken1, d->Gehezu1})
            QVERIFY2(a->isEnabled(), qPrintable(a->text()));
        for (QMenu *m : {d->Bearbeiten1, d->suchen1, d->Ansicht1})
            QVERIFY(m->isEnabled());
        QVERIFY(d->StringGrid1->isVisible());
        QVERIFY(d->StringGrid2->isVisible());
        // Maximised inside the frame.
        auto *unterfenster = qobject_cast<QMdiSubWindow *>(d->parentWidget());
        QVERIFY(unterfenster && unterfenster->isMaximized());
    }

    // Shortcuts of the merged menus reach the active document window; with
    // none open, the frame's own.
    void tastenkuerzel()
    {
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        rahmen->activateWindow();
        // Qt matches shortcuts against the active window, so the key presses below could be lost
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(rahmen));
        QTest::keyClick(rahmen, Qt::Key_F10);
        QCOMPARE(rahmen->MDIChildCount(), 1);
        THauptfenster *d = rahmen->dokumente().first();
        d->StringGrid1->setFocus();
        QTest::keyClick(d->StringGrid1, Qt::Key_F9);
        QVERIFY(d->Editmodus1->isChecked());
        QTest::keyClick(d->StringGrid1, Qt::Key_Plus, Qt::ControlModifier);
        // One step in gives 1.2, and one step out must lead back to 1.0. The fuzzy comparison
        // allows for rounding in the floating-point arithmetic.
        QVERIFY(qFuzzyCompare(d->zoom.f, 1.2));
        // Zooming in takes the plus key of the main keyboard only; zooming
        // out the keypad's divide key.
        QTest::keyClick(d->StringGrid1, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(qFuzzyCompare(d->zoom.f, 1.2));
        QTest::keyClick(d->StringGrid1, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier);
        QVERIFY(qFuzzyCompare(d->zoom.f, 1.0));
        // F10 pressed inside a document opens a second one and activates it, so the F4 further
        // down is sent to the new window's grid and must close one window only.
        QTest::keyClick(d->StringGrid1, Qt::Key_F10);
        QCOMPARE(rahmen->MDIChildCount(), 2);
        THauptfenster *zweites = rahmen->dokumente().last();
        QCOMPARE(rahmen->aktivesDokument(), zweites);
        u.skript().antworten << Antwort::Nein;
        QTest::keyClick(zweites->StringGrid1, Qt::Key_F4);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rahmen->MDIChildCount(), 1);
    }

    // A loaded or new document is the active, maximised window with the
    // keyboard in its hex grid, whichever window was active before.
    void neuesDokumentVorn()
    {
        auto *skript = new DialogSkript;
        // The pointer is kept beside the environment so that file names can still be queued while
        // the test runs.
        Testumgebung u(true, skript);
        TMDIForm1 *rahmen = fenster().MDIForm1;
        rahmen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rahmen));
        auto laden = [&](const QString &name) -> THauptfenster * {
            // The name is queued before the click because the file is chosen inside Laden1Click().
            // The newest document is the last one in dokumente().
            skript->dateinamen << u.datei(name, zaehlbytes(100));
            rahmen->Laden1Click();
            return rahmen->dokumente().last();
        };
        // A failing QCOMPARE inside a lambda returns from the lambda only, and the test would
        // carry on. The currentTestFailed() check further down ends it.
        auto pruefen = [&](THauptfenster *d) {
            QCOMPARE(rahmen->aktivesDokument(), d);
            QVERIFY(unterfenster(d)->isMaximized());
            // QWidget::focusWidget() names the child that has the focus or would get it within the
            // frame, so this works even while the frame is not the active window.
            QCOMPARE(rahmen->focusWidget(), d->StringGrid1);
            QCOMPARE(rahmen->menueleiste().at(0), d->Datei1);
        };
        THauptfenster *a = laden(QStringLiteral("a.bin"));
        pruefen(a);
        pruefen(laden(QStringLiteral("b.bin")));
        // Going back to the first document makes the active window differ from the newest one, so
        // c.bin is loaded from another starting point than b.bin was.
        rahmen->ClientArea->setActiveSubWindow(unterfenster(a));
        pruefen(laden(QStringLiteral("c.bin")));
        rahmen->ClientArea->setActiveSubWindow(unterfenster(a));
        pruefen(u.neu());
        if (QTest::currentTestFailed())
            return;
        // F9 reaches the new document.
        rahmen->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // frame must be active before the focus is read and F9 is sent.
        QVERIFY(QTest::qWaitForWindowActive(rahmen));
        QCOMPARE(QApplication::focusWidget(), rahmen->dokumente().last()->StringGrid1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY(rahmen->dokumente().last()->Editmodus1->isChecked());
        // All open documents have the same shortcut, so the first one must stay unchanged: only
        // the active document may react.
        QVERIFY(!a->Editmodus1->isChecked());
    }

    // A second file opened while the first one loads is in front when both
    // are loaded: the end of the first load leaves the active document, its
    // menus and the keyboard where they are.
    void spaeteresDokumentBleibtVorn()
    {
        auto *skript = new DialogSkript;
        Testumgebung u(true, skript);
        TMDIForm1 *rahmen = fenster().MDIForm1;
        rahmen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rahmen));
        const QString zweite = u.datei(QStringLiteral("klein.bin"), zaehlbytes(5));
        bool gestartet = false;
        QTimer uhr;
        uhr.setInterval(0);
        connect(&uhr, &QTimer::timeout, [&] {
            if (gestartet || !fenster().Startmeldung->dokument)
                return;
            gestartet = true;
            skript->dateinamen << zweite;
            rahmen->Laden1Click();
        });
        uhr.start();
        skript->dateinamen << u.datei(QStringLiteral("gross.bin"), zaehlbytes(300));
        rahmen->Laden1Click();
        uhr.stop();
        QVERIFY(gestartet);
        const QList<THauptfenster *> alle = rahmen->dokumente();
        QCOMPARE(alle.size(), 2);
        THauptfenster *klein = alle.last();
        QCOMPARE(klein->dateiname, zweite);
        QCOMPARE(alle.first()->speicher.dokumentEnde(), qint64(300));
        QCOMPARE(rahmen->aktivesDokument(), klein);
        QCOMPARE(rahmen->focusWidget(), klein->StringGrid1);
        QCOMPARE(rahmen->menueleiste().at(0), klein->Datei1);
    }

    // A minimised window chosen in the window menu comes back and is active.
    void fenstermenueStelltWiederHer()
    {
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        rahmen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rahmen));
        THauptfenster *a = u.neu();
        u.neu();
        rahmen->ClientArea->setActiveSubWindow(unterfenster(a));
        unterfenster(a)->showMinimized();
        QVERIFY(unterfenster(a)->isMinimized());
        emit rahmen->Fenster1->aboutToShow();
        QAction *eintrag = nullptr;
        for (QAction *act : rahmen->Fenster1->actions())
            if (act->text() == QLatin1String("&1 noname1.dat"))
                eintrag = act;
        // The entry is looked up by its full text, ampersand included. If it is absent the pointer
        // stays null, and the test ends here instead of crashing in trigger().
        QVERIFY(eintrag);
        eintrag->trigger();
        QVERIFY(!unterfenster(a)->isMinimized());
        QCOMPARE(rahmen->aktivesDokument(), a);
    }

    void nebeneinander_data()
    {
        QTest::addColumn<int>("anzahl");
        QTest::addColumn<bool>("luecken_los"); // the tiles fill the area exactly
        QTest::newRow("one") << 1 << true;
        QTest::newRow("two") << 2 << true;
        QTest::newRow("four") << 4 << true;
        QTest::newRow("six") << 6 << false;
        QTest::newRow("ten") << 10 << false;
        QTest::newRow("thirty") << 30 << false;
    }

    // Tiling keeps the frame as it is: every document window lies inside
    // the client area, smaller tiles than a document window can be make
    // the windows overlap instead of widening the frame. Where they fit,
    // the tiles cover the area without a gap or an overlap.
    void nebeneinander()
    {
        QFETCH(int, anzahl);
        QFETCH(bool, luecken_los);
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        const QSize rahmenGroesse = rahmen->size();
        QList<THauptfenster *> dokumente;
        for (int i = 0; i < anzahl; ++i)
            dokumente << u.neu();
        unterfenster(dokumente.first())->showMaximized();
        QCoreApplication::processEvents(); // the frame's tool bar is hidden by now
        rahmen->Nebeneinander1->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(rahmen->size(), rahmenGroesse);
        const QRect bereich = rahmen->ClientArea->viewport()->rect();
        qint64 flaeche = 0;
        for (THauptfenster *d : dokumente) {
            QMdiSubWindow *w = unterfenster(d);
            QVERIFY(!w->isMaximized());
            QVERIFY2(bereich.contains(w->geometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
            flaeche += qint64(w->width()) * w->height();
        }
        if (luecken_los)
            QCOMPARE(flaeche, qint64(bereich.width()) * bereich.height());
        // A larger frame tiles them again over its larger area; once the
        // user has moved one, they stay where they are.
        rahmen->resize(rahmenGroesse + QSize(200, 100));
        QCoreApplication::processEvents();
        const QRect groesser = rahmen->ClientArea->viewport()->rect();
        QCOMPARE(groesser.size(), bereich.size() + QSize(200, 100));
        QRect rechtsUnten;
        for (THauptfenster *d : dokumente)
            rechtsUnten |= unterfenster(d)->geometry();
        QCOMPARE(rechtsUnten.bottomRight(), groesser.bottomRight());
        unterfenster(dokumente.first())->move(3, 4);
        rahmen->resize(rahmenGroesse);
        QCoreApplication::processEvents();
        QCOMPARE(unterfenster(dokumente.first())->pos(), QPoint(3, 4));
        // Closed again, the frame is still the same.
        for (THauptfenster *d : dokumente) {
            u.skript().antworten << Antwort::Nein;
            d->schliessen();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(rahmen->size(), rahmenGroesse);
    }

    void hilfeUndInternet()
    {
        Testumgebung u;
        TMDIForm1 *rahmen = fenster().MDIForm1;
        rahmen->Hilfe2->trigger();
        QCOMPARE(u.skript().texte("hilfe"), QStringList({"Übersicht"}));
        QCOMPARE(rahmen->Hilfe2->shortcut(), QKeySequence(Qt::Key_F1));
        rahmen->TamberlinoximInternet1->trigger();
        const QStringList adressen = u.skript().texte("shell");
        // The count is checked before first(), which needs a non-empty list. Only the end of the
        // host is compared, so the rest of the address may change.
        QCOMPARE(adressen.size(), 1);
        QVERIFY(QUrl(adressen.first()).host().endsWith(QLatin1String(".example")));
        THauptfenster *d = u.neu();
        d->ToolButton17->trigger();
        // The topic from the frame's help command is still in the list, so the newest one is read
        // from its end.
        QCOMPARE(u.skript().texte("hilfe").last(), QStringLiteral("Editorfenster"));
    }
};

QTEST_MAIN(TestRahmen)
#include "tst_rahmenfenster.moc"
