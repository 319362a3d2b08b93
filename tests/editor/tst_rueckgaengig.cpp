#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"
#include "search/suchkette.h"
#include "settings/farben.h"
#include "testhilfe.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPointer>
#include <QTest>

namespace {

// The widget that takes the keys: the open cell editor, else the grid.
QWidget *ziel(THauptfenster *d)
{
    return d->StringGrid1->editorOffen() ? static_cast<QWidget *>(d->StringGrid1->editor())
                                         : static_cast<QWidget *>(d->StringGrid1);
}

void tippen(THauptfenster *d, const QString &zeichen)
{
    for (QChar z : zeichen)
        QTest::keyClick(ziel(d), z.toLatin1());
}

void taste(THauptfenster *d, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::keyClick(ziel(d), k, mod);
}

void rueckgaengig(THauptfenster *d) { taste(d, Qt::Key_Z, Qt::ControlModifier); }

// A loaded document, active, with the focus on the hex grid; F9 turns edit
// mode on.
THauptfenster *bereit(Testumgebung &u, const QByteArray &inhalt)
{
    THauptfenster *d = u.laden(u.datei(QStringLiteral("d.bin"), inhalt));
    if (!d)
        return nullptr;
    fenster().MDIForm1->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster().MDIForm1))
        return nullptr;
    d->StringGrid1->setFocus();
    taste(d, Qt::Key_F9);
    return d->Editmodus1->isChecked() ? d : nullptr;
}

} // namespace

class TestRueckgaengig : public QObject
{
    Q_OBJECT
private slots:
    void menueUndKnoepfe()
    {
        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d);
        const QList<QAction *> befehle = d->Bearbeiten1->actions();
        QCOMPARE(befehle.value(0), d->Rueckgaengig1);
        QCOMPARE(befehle.value(1), d->Wiederholen1);
        QCOMPARE(d->Rueckgaengig1->text(), QStringLiteral("&Rückgängig"));
        QCOMPARE(d->Wiederholen1->text(), QStringLiteral("Wiede&rholen"));
        QCOMPARE(d->Rueckgaengig1->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Z)});
        QCOMPARE(d->Wiederholen1->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        // The tool buttons stand right of "Editmodus".
        const QList<QAction *> knoepfe = d->ToolBar1->actions();
        const qsizetype edit = knoepfe.indexOf(d->ToolButton14);
        QCOMPARE(knoepfe.value(edit + 1), d->ToolButton18);
        QCOMPARE(knoepfe.value(edit + 2), d->ToolButton19);
        // Nothing to undo or redo yet.
        for (QAction *a : {d->Rueckgaengig1, d->Wiederholen1, d->ToolButton18, d->ToolButton19})
            QVERIFY(!a->isEnabled());
    }

    // Two bytes typed, Ctrl+Z once: F3 saves the first alone; Ctrl+Y and
    // Ctrl+Shift+Z bring the second back. The commands and their status
    // tips follow.
    void zweiBytesEinmalZurueck()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("ABCD"));
        QVERIFY(d);
        d->StringGrid1->setAktuelleZelle(1, 1);
        tippen(d, QStringLiteral("31"));
        taste(d, Qt::Key_Right);
        tippen(d, QStringLiteral("32"));
        QVERIFY(d->Rueckgaengig1->isEnabled() && d->ToolButton18->isEnabled());
        QCOMPARE(d->Rueckgaengig1->statusTip(), QStringLiteral("Eingabe in 0000x0001 rückgängig machen"));
        QCOMPARE(d->ToolButton18->statusTip(), d->Rueckgaengig1->statusTip());

        rueckgaengig(d);
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("42"));
        QCOMPARE(d->speicher.asciiText(1, 1), QStringLiteral("B"));
        // The open editor shows the cell's old text.
        QVERIFY(d->StringGrid1->editorOffen());
        QCOMPARE(d->StringGrid1->editor()->text(), QStringLiteral("42"));
        QVERIFY(d->Wiederholen1->isEnabled() && d->ToolButton19->isEnabled());
        QCOMPARE(d->Wiederholen1->statusTip(), QStringLiteral("Eingabe in 0000x0001 wiederholen"));
        QCOMPARE(d->Rueckgaengig1->statusTip(), QStringLiteral("Eingabe in 0000x0000 rückgängig machen"));
        QVERIFY(d->geaendert());

        u.skript().antworten << Antwort::Ja;
        taste(d, Qt::Key_F3);
        QCOMPARE(Programmumgebung::lesen(d->dateiname), QByteArray("1BCD"));
        QVERIFY(!d->Speichern1->isEnabled());

        // The history survives the save.
        taste(d, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("32"));
        QVERIFY(d->Speichern1->isEnabled());
        rueckgaengig(d);
        QVERIFY(!d->Speichern1->isEnabled());
        taste(d, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("32"));
        QVERIFY(!d->Wiederholen1->isEnabled());
        // Ctrl+Z with nothing left to redo or undo does not reach the
        // editor's own line undo.
        taste(d, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(d->speicher.hexText(2, 1), QStringLiteral("32"));
    }

    // Filling the last cell appended a row; undo removes it again.
    void angehaengteZeileZurueck()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray(31, 'x'));
        QVERIFY(d);
        QCOMPARE(d->speicher.zeilenzahl(), 2);
        d->StringGrid1->setAktuelleZelle(32, 1);
        tippen(d, QStringLiteral("FF"));
        QCOMPARE(d->speicher.zeilenzahl(), 3);
        taste(d, Qt::Key_Tab);
        tippen(d, QStringLiteral("7"));
        taste(d, Qt::Key_Tab);
        QCOMPARE(d->speicher.hexText(1, 2), QStringLiteral("07"));
        // The padded digit goes back with its typing, in one step.
        rueckgaengig(d);
        QCOMPARE(d->speicher.hexText(1, 2), QString());
        QCOMPARE(d->speicher.zeilenzahl(), 3);
        rueckgaengig(d);
        QCOMPARE(d->speicher.zeilenzahl(), 2);
        QCOMPARE(d->StringGrid1->zeilenzahl(), 2);
        QCOMPARE(d->speicher.hexText(32, 1), QString());
        QCOMPARE(d->StringGrid1->zeile(), 1);
        QVERIFY(!d->geaendert());
    }

    // Undoing every change after loading: "&Speichern" disabled, closing
    // asks nothing.
    void allesZurueckSchliesstOhneFrage()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("ABCD"));
        QVERIFY(d);
        d->StringGrid1->setAktuelleZelle(3, 1);
        tippen(d, QStringLiteral("00"));
        taste(d, Qt::Key_Right);
        QTest::keyClick(ziel(d), Qt::Key_Backspace);
        taste(d, Qt::Key_Left);
        QVERIFY(d->Speichern1->isEnabled());
        rueckgaengig(d);
        rueckgaengig(d);
        QCOMPARE(d->speicher.bytes(0, 4), QByteArray("ABCD"));
        QVERIFY(!d->Rueckgaengig1->isEnabled());
        QVERIFY(!d->Speichern1->isEnabled() && !d->ToolButton4->isEnabled());
        QPointer<THauptfenster> wache(d);
        d->ToolButton1->trigger();
        QTRY_VERIFY(wache.isNull());
        QCOMPARE(u.skript().texte("warnung"), QStringList());
    }

    // A confirmed replacement is one step, named after its first cell.
    void ersetzungZurueck()
    {
        Testumgebung u;
        QByteArray inhalt(0x1F20, 'a');
        inhalt.replace(0x1F00, 3, "XYZ");
        THauptfenster *d = bereit(u, inhalt);
        QVERIFY(d);
        d->suchkette.kettenlaenge = 2;
        d->suchkette.eintrag[0] = QStringLiteral("58");
        d->suchkette.eintrag[1] = QStringLiteral("59");
        d->ersatzkette = d->suchkette;
        d->ersatzkette.eintrag[0] = QStringLiteral("7");
        d->ersatzkette.eintrag[1] = QStringLiteral("31");
        u.skript().antworten << Antwort::Ja;
        taste(d, Qt::Key_F8);
        QCOMPARE(d->speicher.hexTextAn(0x1F00), QStringLiteral("7"));
        QCOMPARE(d->Rueckgaengig1->statusTip(), QStringLiteral("Ersetzung in 0000x1F00 rückgängig machen"));
        d->StringGrid1->setObersteZeile(1);
        d->ToolButton18->trigger();
        QCOMPARE(d->speicher.bytes(0x1F00, 3), QByteArray("XYZ"));
        QVERIFY(!d->geaendert());
        // The undone cells come into view.
        QVERIFY(d->StringGrid1->obersteZeile() > 1);
        d->ToolButton19->trigger();
        QCOMPARE(d->speicher.hexTextAn(0x1F00), QStringLiteral("7"));
        QCOMPARE(d->speicher.asciiTextAn(0x1F00), QString(QChar(7)));
        QVERIFY(d->geaendert());
    }

    // Changed cells take the changed colour in both grids until the save;
    // undo takes it away with the change.
    void geaenderteZellenMarkiert()
    {
        Testumgebung u;
        THauptfenster *d = bereit(u, QByteArray("ABCD"));
        QVERIFY(d);
        const QColor normal = d->StringGrid1->schriftfarbe();
        const QColor rot = d->StringGrid1->markierungsfarbe(Markierung::Geaendert);
        QVERIFY(rot != normal);
        d->StringGrid1->setAktuelleZelle(2, 1);
        tippen(d, QStringLiteral("00"));
        QCOMPARE(d->StringGrid1->textfarbe(2, 1), rot);
        QCOMPARE(d->StringGrid2->textfarbe(1, 1), d->StringGrid2->markierungsfarbe(Markierung::Geaendert));
        QCOMPARE(d->StringGrid1->textfarbe(3, 1), normal);
        // The address column keeps its look.
        QCOMPARE(d->StringGrid1->textfarbe(0, 1), normal);
        rueckgaengig(d);
        QCOMPARE(d->StringGrid1->textfarbe(2, 1), normal);
        taste(d, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(d->StringGrid1->textfarbe(2, 1), rot);
        u.skript().antworten << Antwort::Ja;
        taste(d, Qt::Key_F3);
        QCOMPARE(d->StringGrid1->textfarbe(2, 1), normal);
        QCOMPARE(d->StringGrid2->textfarbe(1, 1), d->StringGrid2->schriftfarbe());
    }

    // The changed colour reads on every background of the colour table,
    // with every text colour, and is told apart from the text colour; the
    // compared colour also from the changed one.
    void markierungsfarbeLesbar()
    {
        QStringList fehler;
        for (const QColor &grund : Farbwerte) {
            for (const QColor &schrift : Farbwerte) {
                const QColor geaendert = Markierungsfarbe(Markierung::Geaendert, grund, schrift);
                const QColor verglichen = Markierungsfarbe(Markierung::Verglichen, grund, schrift);
                if (Farbkontrast(geaendert, grund) < 3.0 || Farbkontrast(verglichen, grund) < 3.0
                    || geaendert == schrift || verglichen == schrift || verglichen == geaendert)
                    fehler << grund.name() + QLatin1Char('/') + schrift.name() + QLatin1Char(':') + geaendert.name()
                                  + QLatin1Char(',') + verglichen.name();
            }
        }
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char(' '))));
    }
};

QTEST_MAIN(TestRueckgaengig)
#include "tst_rueckgaengig.moc"
