/*
 * Exercises the help window end to end: keyword look-up, the page shown, closing by keyboard,
 * links inside the compiled help, finding the help file, and use beside a modal dialog. A test
 * sets up its own Testumgebung, asks for a topic through HilfeZeigen, then reads the result back
 * through hilfefenster, hilfeAktuelleSeite and the page's text browser. Error messages are read
 * from the script object of the Testumgebung. The program folder is shared state that decides
 * which help file is used, so the tests that need another one prepare a folder before asking for
 * help.
 */
#include "basis/hilfefenster.h"
#include "basis/programmordner.h"
#include "testhilfe.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <QFile>
#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

namespace {

// Points the program folder elsewhere for the life of the object.
class ProgrammOrdner
{
public:
    // The old folder is stored in the initializer list, which runs before the body sets the new
    // one; the other way round the old value would be lost.
    explicit ProgrammOrdner(const QString &ordner) : alt(programmOrdner()) { setzeProgrammOrdner(ordner); }
    // Restoring in the destructor also covers a failed QVERIFY or QCOMPARE, which returns from the
    // test function early.
    ~ProgrammOrdner() { setzeProgrammOrdner(alt); }

private:
    QString alt;
};

// QFile::copy does not overwrite: it returns false if the target folder already holds a file of
// that name, so callers pass a folder without one.
bool kopieren(const QString &name, const QString &ziel)
{
    return QFile::copy(gebauterProgrammordner() + QLatin1Char('/') + name, ziel + QLatin1Char('/') + name);
}

// Looks the browser up afresh at each call and gives null while there is no help window, so a
// caller checks the result or has already established that the window exists.
QTextBrowser *seitenanzeige()
{
    return hilfefenster() ? hilfefenster()->findChild<QTextBrowser *>() : nullptr;
}

} // namespace

// Qt Test runs the private slots; a slot ending in _data fills the table whose rows the slot of
// the same name then runs through one by one.
class TestHilfe : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other tests. If it fails, Qt Test does not run them, so a missing help
    // file shows as one clear failure.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(gebauterProgrammordner() + QStringLiteral("/Tamberlinox.qch")),
                 "the build's program folder must hold the compiled help");
    }

    void stichwortOeffnetSeite_data()
    {
        QTest::addColumn<QString>("stichwort");
        QTest::addColumn<QString>("seite");    // what the index knows
        QTest::addColumn<QString>("gezeigt");  // what the window shows

        const QList<QPair<QString, QString>> themen = {
            {"Übersicht", "uebersicht.html"},
            {"Editorfenster", "editorfenster.html"},
            {"Einstellungen", "einstellungen.html"},
            {"Druckeinstellungen", "druckeinstellungen.html"},
            {"Seitenansicht", "seitenansicht.html"},
            {"Gehe zu", "gehezu.html"},
            {"Backupdateien löschen", "backup_loeschen.html"},
            {"Dateien wiederherstellen", "wiederherstellen.html"},
            {"Suchen und Ersetzen (Hexadezimal)", "suchen_hex.html"},
            {"Suchen und Ersetzen (ASCII)", "suchen_ascii.html"},
            {"Dateninspektor", "dateninspektor.html"},
            {"Vergleichen", "vergleichen.html"},
        };
        // For a known keyword the index and the window must agree, so the same page fills both
        // columns; the keyword also names the row in the test output.
        for (const auto &[stichwort, seite] : themen)
            QTest::newRow(qPrintable(stichwort)) << stichwort << seite << seite;
        // An unknown keyword gives an empty page name from the index, yet the window still opens,
        // on uebersicht.html.
        QTest::newRow("unbekannt") << "Gibt es nicht" << "" << "uebersicht.html";
        // "Gehe zu" is in the index, "gehe zu" is not: the look-up is exact, and the window falls
        // back to the overview page as for an unknown keyword.
        QTest::newRow("Gross-/Kleinschreibung zählt") << "gehe zu" << "" << "uebersicht.html";
    }

    void stichwortOeffnetSeite()
    {
        QFETCH(QString, stichwort);
        QFETCH(QString, seite);
        QFETCH(QString, gezeigt);
        Testumgebung u(false);
        QVERIFY(u.hilfeBereitstellen());

        QCOMPARE(hilfeSeiteFuer(stichwort), seite);

        HilfeZeigen(stichwort);
        // Holds for the unknown keywords too: falling back to the overview is not reported as an
        // error.
        QVERIFY(u.skript().texte(QStringLiteral("fehler")).isEmpty());
        QVERIFY(hilfefenster());
        QVERIFY(hilfefenster()->isVisible());
        QCOMPARE(hilfefenster()->windowTitle(), QStringLiteral("Tamberlinox - Hilfe"));
        QCOMPARE(hilfeAktuelleSeite().fileName(), gezeigt);
        QVERIFY(seitenanzeige());
        QVERIFY(!seitenanzeige()->toPlainText().trimmed().isEmpty());
    }

    void einFensterFuerAlleThemen()
    {
        Testumgebung u(false);
        QVERIFY(u.hilfeBereitstellen());
        HilfeZeigen(QStringLiteral("Übersicht"));
        QWidget *erstes = hilfefenster();
        hilfefenster()->hide();

        HilfeZeigen(QStringLiteral("Editorfenster"));
        // Compares pointers: the hidden window must be shown again, not replaced by a second one.
        QCOMPARE(hilfefenster(), erstes);
        QVERIFY(erstes->isVisible());
        QCOMPARE(hilfeAktuelleSeite().fileName(), QStringLiteral("editorfenster.html"));
        // The page before is kept in the window's history.
        QVERIFY(seitenanzeige()->isBackwardAvailable());
    }

    // Esc and Ctrl+W close the help window, from its page and from the
    // keyword field alike; it opens again with the next topic.
    void tastaturSchliesst_data()
    {
        QTest::addColumn<QKeySequence>("taste");
        QTest::addColumn<QString>("fokus"); // object name of the focused widget
        QTest::newRow("Esc on the page") << QKeySequence(Qt::Key_Escape) << "Hilfeseite";
        QTest::newRow("Ctrl+W on the page") << QKeySequence(Qt::CTRL | Qt::Key_W) << "Hilfeseite";
        QTest::newRow("Esc in the keyword field") << QKeySequence(Qt::Key_Escape) << "Stichwortsuche";
        QTest::newRow("Ctrl+W in the contents") << QKeySequence(Qt::CTRL | Qt::Key_W) << "Inhalt";
    }

    void tastaturSchliesst()
    {
        QFETCH(QKeySequence, taste);
        QFETCH(QString, fokus);
        Testumgebung u(false);
        QVERIFY(u.hilfeBereitstellen());
        HilfeZeigen(QStringLiteral("Übersicht"));
        QWidget *hilfe = hilfefenster();
        QVERIFY(hilfe);
        // Keyboard focus takes effect only in an active window, so this wait has to come before
        // setFocus.
        QVERIFY(QTest::qWaitForWindowActive(hilfe));
        // The keyword field sits on the second tab, and a widget on a hidden tab page cannot
        // receive the focus.
        if (fokus == QLatin1String("Stichwortsuche"))
            hilfe->findChild<QTabWidget *>(QStringLiteral("Navigation"))->setCurrentIndex(1);
        QWidget *ziel = hilfe->findChild<QWidget *>(fokus);
        QVERIFY(ziel);
        ziel->setFocus();
        // The keys go to the native window, not to the widget, so that Qt itself does the shortcut
        // matching and the delivery to the focused widget.
        QTest::keySequence(hilfe->windowHandle(), taste);
        QVERIFY(!hilfe->isVisible());
        HilfeZeigen(QStringLiteral("Editorfenster"));
        // Closing must only hide the window: the same object is expected back.
        QCOMPARE(hilfefenster(), hilfe);
        QVERIFY(hilfe->isVisible());
    }

    // Every link and picture of every page leads to a file of the help, and
    // every anchor a link names exists on its page.
    void verweiseFuehrenZuDateien()
    {
        Testumgebung u(false);
        QVERIFY(u.hilfeBereitstellen());
        QTemporaryDir ablage;
        QHelpEngineCore engine(ablage.filePath(QStringLiteral("pruefen.qhc")));
        // Registering a help file writes to the collection, so write access has to be enabled
        // before setupData creates it in the temporary folder.
        engine.setReadOnly(false);
        engine.setUsesFilterEngine(true);
        QVERIFY(engine.setupData());
        QVERIFY(engine.registerDocumentation(hilfeDatei()));
        const QString namensraum = QHelpEngineCore::namespaceName(hilfeDatei());

        const QList<QUrl> seiten = engine.files(namensraum, QString(), QStringLiteral("html"));
        // Without a minimum number of pages, an empty list would let the loops below pass without
        // checking anything.
        QVERIFY(seiten.size() >= 10);

        const QRegularExpression verweis(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"));
        const QRegularExpression anker(QStringLiteral(R"re((?:name|id)\s*=\s*"([^"]*)")re"));
        QStringList fehler;
        for (const QUrl &seite : seiten) {
            const QString text = QString::fromUtf8(engine.fileData(seite));
            auto treffer = verweis.globalMatch(text);
            while (treffer.hasNext()) {
                // Links are resolved against the page that holds them. A bare "#x" in gehezu.html
                // becomes gehezu.html#x, so anchors within the same page are checked as well.
                const QUrl ziel = seite.resolved(QUrl(treffer.next().captured(1)));
                if (ziel.scheme() != QLatin1String("qthelp"))
                    continue;  // web and mail addresses
                QUrl datei = ziel;
                // The engine finds data by file, so the anchor is cut off for the look-up and kept
                // in ziel for the check further down.
                datei.setFragment(QString());
                const QByteArray inhalt = engine.fileData(datei);
                // Empty data counts as a missing file; the anchor check is then skipped, so one
                // broken link is listed once.
                if (inhalt.isEmpty()) {
                    fehler << seite.fileName() + QStringLiteral(" -> ") + ziel.toString();
                    continue;
                }
                if (ziel.hasFragment()) {
                    QSet<QString> namen;
                    auto a = anker.globalMatch(QString::fromUtf8(inhalt));
                    while (a.hasNext())
                        namen.insert(a.next().captured(1));
                    if (!namen.contains(ziel.fragment()))
                        fehler << seite.fileName() + QStringLiteral(" -> ") + ziel.toString();
                }
            }
        }
        // Failures are collected and reported together, one "page -> target" per line, so a single
        // run shows them all.
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.join(QLatin1Char('\n'))));
    }

    // The help works wherever its files are, with or without a fitting
    // collection beside the help file; without a help file it says so.
    void hilfedateienFinden_data()
    {
        QTest::addColumn<QString>("fall");
        QTest::addColumn<bool>("vorhanden");
        QTest::newRow("qch und qhc zusammen") << "beide" << true;
        QTest::newRow("nur qch") << "nurQch" << true;
        QTest::newRow("qhc nennt eine andere qch") << "fremdeQhc" << true;
        QTest::newRow("keine Hilfedatei") << "leer" << false;
        QTest::newRow("qch unbrauchbar") << "kaputt" << false;
    }

    // Each branch fills the folder for its case; "leer" matches none of them and leaves it empty.
    void hilfedateienFinden()
    {
        QFETCH(QString, fall);
        QFETCH(bool, vorhanden);
        Testumgebung u(false);
        QTemporaryDir ordner;
        QTemporaryDir anderer;

        if (fall == QLatin1String("beide")) {
            QVERIFY(kopieren(QStringLiteral("Tamberlinox.qch"), ordner.path()));
            QVERIFY(kopieren(QStringLiteral("Tamberlinox.qhc"), ordner.path()));
        } else if (fall == QLatin1String("nurQch")) {
            QVERIFY(kopieren(QStringLiteral("Tamberlinox.qch"), ordner.path()));
        } else if (fall == QLatin1String("fremdeQhc")) {
            // A collection that registers a help file in another folder,
            // which is gone by the time the help is asked for.
            QVERIFY(kopieren(QStringLiteral("Tamberlinox.qch"), ordner.path()));
            QVERIFY(kopieren(QStringLiteral("Tamberlinox.qch"), anderer.path()));
            {
                // The inner block ends the engine's life before the help opens the same collection
                // file.
                QHelpEngineCore sammlung(ordner.filePath(QStringLiteral("Tamberlinox.qhc")));
                sammlung.setReadOnly(false);
                QVERIFY(sammlung.setupData());
                QVERIFY(sammlung.registerDocumentation(anderer.filePath(QStringLiteral("Tamberlinox.qch"))));
            }
            QVERIFY(anderer.remove());
        } else if (fall == QLatin1String("kaputt")) {
            // The file exists under the right name but holds plain text. It is closed at the end
            // of this branch, so the text is on disk before the help reads it.
            QFile datei(ordner.filePath(QStringLiteral("Tamberlinox.qch")));
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("keine Hilfe");
        }

        // Declared after the temporary folder and therefore destroyed first: the program folder is
        // set back before the temporary one is deleted.
        ProgrammOrdner umleitung(ordner.path());
        // The path is built from the program folder whether or not a usable file is there, so this
        // holds for all five cases.
        QCOMPARE(hilfeDatei(), ordner.path() + QStringLiteral("/Tamberlinox.qch"));
        QCOMPARE(hilfeSeiteFuer(QStringLiteral("Gehe zu")), vorhanden ? QStringLiteral("gehezu.html") : QString());

        HilfeZeigen(QStringLiteral("Gehe zu"));
        const QStringList fehler = u.skript().texte(QStringLiteral("fehler"));
        if (vorhanden) {
            QVERIFY(fehler.isEmpty());
            QCOMPARE(hilfeAktuelleSeite().fileName(), QStringLiteral("gehezu.html"));
            QVERIFY(!seitenanzeige()->toPlainText().trimmed().isEmpty());
        } else {
            // Exactly one message is expected, although the look-up above has already failed once:
            // hilfeSeiteFuer answers with an empty string and reports nothing.
            QCOMPARE(fehler.size(), 1);
            QVERIFY(fehler.first().contains(QStringLiteral("Tamberlinox.qch")));
            QVERIFY(fehler.first().startsWith(QStringLiteral("Die Hilfedatei")));
            QVERIFY(!hilfefenster() || !hilfefenster()->isVisible());
        }
    }

    // The help lives in the program's folder; nothing from the environment
    // moves it.
    void hilfeImProgrammordner()
    {
        Testumgebung u(false);
        QVERIFY(kopieren(QStringLiteral("Tamberlinox.qch"), u.ordner()));
        QTemporaryDir leer;
        // Points the variable at an empty folder; if it were heeded, the path and the page look-up
        // below would both come out differently.
        qputenv("TAMBERLINOX_HILFE", QFile::encodeName(leer.path()));
        QCOMPARE(hilfeDatei(), u.ordner() + QStringLiteral("/Tamberlinox.qch"));
        QCOMPARE(hilfeSeiteFuer(QStringLiteral("Editorfenster")), QStringLiteral("editorfenster.html"));
        qunsetenv("TAMBERLINOX_HILFE");
    }

    // Help asked for from a modal dialog comes to the front and takes input
    // while the dialog stays open; once the dialog has closed it stands on
    // its own again.
    void hilfeNebenModalemDialog()
    {
        Testumgebung u(false);
        QVERIFY(u.hilfeBereitstellen());
        QWidget rahmen;
        rahmen.show();
        QDialog dialog(&rahmen);
        QString getippt;
        bool aktiv = false, modal = false;
        // exec blocks until the dialog closes, so the steps run from a zero timer that fires once
        // its event loop is running. Results go into variables and are checked after exec, because
        // a failing QVERIFY in here would return before reject and leave the dialog open.
        QTimer::singleShot(0, &dialog, [&] {
            modal = QApplication::activeModalWidget() == &dialog;
            HilfeZeigen(QStringLiteral("Einstellungen"));
            QWidget *hilfe = hilfefenster();
            // Closes the dialog so that exec can return; aktiv is still false then, and the check
            // after exec fails the test.
            if (!hilfe || !hilfe->windowHandle())
                return dialog.reject();
            aktiv = QTest::qWaitForWindowActive(hilfe);
            hilfe->findChild<QTabWidget *>(QStringLiteral("Navigation"))->setCurrentIndex(1);
            auto *suchfeld = hilfe->findChild<QLineEdit *>(QStringLiteral("Stichwortsuche"));
            suchfeld->setFocus();
            // Keys come the way the desktop delivers them, where Qt holds
            // back input to windows a modal dialog blocks.
            for (char z : {'g', 'e', 'h'})
                QTest::keyClick(hilfe->windowHandle(), z);
            getippt = suchfeld->text();
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(modal);
        QVERIFY(aktiv);
        QCOMPARE(getippt, QStringLiteral("geh"));
        // Typing "geh" into the keyword field must not change the page on its own.
        QCOMPARE(hilfeAktuelleSeite().fileName(), QStringLiteral("einstellungen.html"));
        // The window may be released from the dialog only after further events, so the check is
        // repeated for a while instead of being made once.
        QTRY_VERIFY(!hilfefenster()->windowHandle()->transientParent());
        QVERIFY(hilfefenster()->isVisible());
    }
};

QTEST_MAIN(TestHilfe)
#include "tst_hilfefenster.moc"
