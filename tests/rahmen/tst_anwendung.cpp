/*
 * Checks the application-wide setup made by AnwendungEinrichten: the program name, the window
 * titles and the German Qt texts. The setup runs once, ahead of the tests, which then read its
 * effects through Qt's global state. Only the translation test opens a document, because it also
 * looks at a sub-window's system menu and at a shortcut of the document window.
 */
#include "basis/fensterliste.h"
#include "editor/hauptfenster.h"
#include "rahmen/anwendung.h"
#include "rahmen/rahmenfenster.h"
#include "testhilfe.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

class TestAnwendung : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AnwendungEinrichten(); }

    void name()
    {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tamberlinox"));
    }

    // Window titles are shown as the program writes them: no display name
    // of the application is set, which Qt would append to every title.
    void titelOhneZusatz()
    {
        const QString name = QCoreApplication::applicationName();
        // Qt falls back to the application name when no display name is set, so the display name
        // follows this change only in that case.
        QCoreApplication::setApplicationName(QStringLiteral("anderer Name"));
        const QString anzeigename = QGuiApplication::applicationDisplayName();
        // The real name goes back before the comparison, since a failing QCOMPARE returns at once
        // and would leave the wrong name for later tests.
        QCoreApplication::setApplicationName(name);
        QCOMPARE(anzeigename, QStringLiteral("anderer Name"));
    }

    // Qt's own texts are German: shortcuts in menus, the sub-window's
    // system menu, the file dialogs.
    void qtTexteDeutsch()
    {
        const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(ordner + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German translation (qt6-translations-l10n) is not installed");
        QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_C).toString(QKeySequence::NativeText), QStringLiteral("Strg+C"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));

        Testumgebung u;
        THauptfenster *d = u.neu();
        QVERIFY(d);
        auto *unterfenster = qobject_cast<QMdiSubWindow *>(d->parentWidget());
        QVERIFY(unterfenster && unterfenster->systemMenu());
        QStringList texte;
        // Mnemonic ampersands are stripped so that the plain word can be compared.
        for (QAction *a : unterfenster->systemMenu()->actions())
            texte << a->text().remove(QLatin1Char('&'));
        QVERIFY2(texte.contains(QStringLiteral("Schließen")), qPrintable(texte.join(QLatin1Char(' '))));
        QCOMPARE(d->Kopieren1->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Strg+C"));
    }
};

QTEST_MAIN(TestAnwendung)
#include "tst_anwendung.moc"
