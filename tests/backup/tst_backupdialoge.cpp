#include "testhilfe.h"

#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "backup/backupstore.h"
#include "backup/katalog.h"
#include "backup/katalogauswahl.h"
#include "backup/meldungsfenster.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "dateigrenze.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const QString Z = QStringLiteral("\t        \t");

// Both dialogs behind one name, for the cases they share ("loeschen",
// "wiederherstellen").
Backupdialog *dialog(const QString &art)
{
    if (art == QLatin1String("loeschen"))
        return fenster().BK_loeschen;
    return fenster().BK_wiederherstellen;
}

void ausfuehren(const QString &art)
{
    if (art == QLatin1String("loeschen"))
        fenster().BK_loeschen->BitBtn1Click();
    else
        fenster().BK_wiederherstellen->BitBtn1Click();
}

// The catalogue as shipped: UTF-8 with its mark.
void katalogSetzen(const QStringList &zeilen)
{
    Katalog k;
    k.kodierung = Katalogkodierung::Utf8;
    k.zeilen = zeilen;
    QFile f(katalogPfad());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(katalogKodieren(k));
}

QStringList katalogZeilen()
{
    return katalogDekodieren(Testumgebung::lesen(katalogPfad())).zeilen;
}

QString backupDatei(const QString &name, const QByteArray &inhalt)
{
    const QString pfad = backupOrdner() + QLatin1Char('/') + name;
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write backup file");
    return pfad;
}

QStringList eintraege(const QListWidget *liste)
{
    QStringList texte;
    for (int i = 0; i < liste->count(); ++i)
        texte.append(liste->item(i)->text() + (liste->item(i)->checkState() == Qt::Checked ? "[x]" : "[ ]"));
    return texte;
}

// Every file below a folder with its contents, the catalogue left out.
QMap<QString, QByteArray> dateienUnter(const QString &ordner)
{
    QMap<QString, QByteArray> dateien;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        if (pfad != katalogPfad())
            dateien.insert(pfad, Testumgebung::lesen(pfad));
    }
    return dateien;
}

// Counts how often the status window is shown.
class Zeigezaehler : public QObject
{
public:
    int anzahl = 0;
    explicit Zeigezaehler(QWidget *fenster) { fenster->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++anzahl;
        return false;
    }
};

// Whether another holder could lock the catalogue now: a lock of its own
// on the backup folder, taken without waiting. flock locks belong to an
// open file description, so this tells the same in this process as in
// another instance.
bool katalogFrei()
{
    const int fd = ::open(QFile::encodeName(backupOrdner()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        qFatal("cannot open the backup folder");
    const bool frei = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return frei;
}

} // namespace

class TestBackupdialoge : public QObject
{
    Q_OBJECT
private slots:
    void zeigenLiestKatalogNeu();
    void loeschenErstesUndDrittes();
    void wiederherstellenUeberNeuereDatei();
    void ohneMarkeUnveraendert_data();
    void ohneMarkeUnveraendert();
    void leererKatalog_data();
    void leererKatalog();
    void fehlendeBackupdatei_data();
    void fehlendeBackupdatei();
    void zeileWirdNichtBenutzt_data();
    void zeileWirdNichtBenutzt();
    void zerbrocheneZeilen_data();
    void zerbrocheneZeilen();
    void langeZeile_data();
    void langeZeile();
    void ansageVorDemKopieren();
    void wiederherstellenScheitertGanz();
    void katalogFehltBeimZeigen_data();
    void katalogFehltBeimZeigen();
    void katalogNichtSchreibbar();
    void hilfe_data();
    void hilfe();
    void loeschenScheitert();
    void katalogGeaendertSeitDemZeigen_data();
    void katalogGeaendertSeitDemZeigen();
    void nachbarzeile_data();
    void nachbarzeile();
    void keineMeldungUnterDerSperre_data();
    void keineMeldungUnterDerSperre();
    void kopierenOhneSperre();
    void sicherungsmeldungWartet();
    void doppelteZeile_data();
    void doppelteZeile();
};

void TestBackupdialoge::zeigenLiestKatalogNeu()
{
    Testumgebung umgebung;
    TBK_loeschen *d = fenster().BK_loeschen;
    katalogSetzen({"a.bak" + Z + "/x/a", "b.bak" + Z + "/x/b"});

    // The menu's exec() lists the catalogue with no marks.
    QStringList beimZeigen;
    QTimer::singleShot(0, d, [&] {
        beimZeigen = eintraege(d->CheckListBox1);
        d->BitBtn2->click();
    });
    QCOMPARE(d->exec(), int(QDialog::Rejected));
    QCOMPARE(beimZeigen, (QStringList{"a.bak" + Z + "/x/a[ ]", "b.bak" + Z + "/x/b[ ]"}));

    d->Button1Click();
    QCOMPARE(eintraege(d->CheckListBox1), (QStringList{"a.bak" + Z + "/x/a[x]", "b.bak" + Z + "/x/b[x]"}));
    d->Button2Click();
    QCOMPARE(eintraege(d->CheckListBox1), (QStringList{"a.bak" + Z + "/x/a[ ]", "b.bak" + Z + "/x/b[ ]"}));

    // A second showing reads the file as it is now; old marks are gone.
    d->Button1Click();
    katalogSetzen({"c.bak" + Z + "/x/c"});
    QVERIFY(d->FormShow());
    QCOMPARE(eintraege(d->CheckListBox1), QStringList{"c.bak" + Z + "/x/c[ ]"});
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestBackupdialoge::loeschenErstesUndDrittes()
{
    Testumgebung umgebung;
    TBK_loeschen *d = fenster().BK_loeschen;
    Zeigezaehler gezeigt(fenster().Meldungsfenster);
    backupDatei("a.bak", "a");
    backupDatei("b.bak", "b");
    backupDatei("c.bak", "c");
    katalogSetzen({"a.bak" + Z + "/x/a", "b.bak" + Z + "/x/b", "c.bak" + Z + "/x/c"});

    QVERIFY(d->FormShow());
    d->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    d->CheckListBox1->item(2)->setCheckState(Qt::Checked);
    d->BitBtn1Click();

    QCOMPARE(katalogZeilen(), QStringList{"b.bak" + Z + "/x/b"});
    QCOMPARE(QDir(backupOrdner()).entryList(QDir::Files), (QStringList{"b.bak", "backup.lis"}));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(fenster().Meldungsfenster->Label1->text(), QStringLiteral("Backup-Datei \"c.bak\" wird gelöscht"));
    QVERIFY(gezeigt.anzahl > 0);
    QVERIFY(!fenster().Meldungsfenster->isVisible());
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestBackupdialoge::wiederherstellenUeberNeuereDatei()
{
    Testumgebung umgebung;
    TBK_wiederherstellen *d = fenster().BK_wiederherstellen;
    const QString ziel = umgebung.datei("ziel.txt", "alter Inhalt");
    QVERIFY(BackupAnlegen(ziel).ok);
    umgebung.datei("ziel.txt", "neuer, längerer Inhalt");
    const auto rechte = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(ziel, rechte));

    QVERIFY(d->FormShow());
    QCOMPARE(d->CheckListBox1->count(), 1);
    d->Button1Click();
    d->BitBtn1Click();

    // Replaced without a question, permissions kept; the backup stays but
    // its line is gone.
    QCOMPARE(Testumgebung::lesen(ziel), QByteArray("alter Inhalt"));
    const auto eigene = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    QCOMPARE(QFile::permissions(ziel) & ~eigene, rechte);
    QCOMPARE(Testumgebung::lesen(backupOrdner() + "/ziel.txt.bak"), QByteArray("alter Inhalt"));
    QCOMPARE(katalogZeilen(), QStringList());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(fenster().Meldungsfenster->Label1->text(), QStringLiteral("Datei \"%1\" wird wiederhergestellt.").arg(ziel));
    QVERIFY(umgebung.skript().protokoll.isEmpty());

    // The kept backup file still holds its name for the next opening.
    QVERIFY(BackupAnlegen(ziel).ok);
    QCOMPARE(katalogZeilen(), QStringList{"ziel.txt.bak1" + Z + ziel});
}

void TestBackupdialoge::ohneMarkeUnveraendert_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("status");
    QTest::newRow("löschen") << "loeschen" << "Dateien werden gelöscht.";
    QTest::newRow("wiederherstellen") << "wiederherstellen" << "Dateien werden wiederhergestellt.";
}

void TestBackupdialoge::ohneMarkeUnveraendert()
{
    // Nothing marked: no file is touched, the status window is shown while
    // the entries are passed, and the catalogue is written back byte for
    // byte (here one without a mark, in Windows-1252).
    QFETCH(QString, art);
    QFETCH(QString, status);
    Testumgebung umgebung;
    Zeigezaehler gezeigt(fenster().Meldungsfenster);
    const QString ziel = umgebung.datei("ziel.txt", "jetzt");
    backupDatei("ziel.txt.bak", "damals");
    const QByteArray katalog = "ziel.txt.bak\t        \t" + ziel.toLatin1() + "\r\nx.bak\t        \t/Daten/\xC4rger.txt\r\n";
    umgebung.datei("BACKUP/backup.lis", katalog);
    const auto vorher = dateienUnter(umgebung.ordner());

    QVERIFY(dialog(art)->FormShow());
    ausfuehren(art);

    QCOMPARE(Testumgebung::lesen(katalogPfad()), katalog);
    QCOMPARE(dateienUnter(umgebung.ordner()), vorher);
    QVERIFY(gezeigt.anzahl > 0);
    QCOMPARE(fenster().Meldungsfenster->Label1->text(), status);
    QCOMPARE(dialog(art)->result(), int(QDialog::Accepted));
}

void TestBackupdialoge::leererKatalog_data()
{
    QTest::addColumn<QString>("art");
    QTest::newRow("löschen") << "loeschen";
    QTest::newRow("wiederherstellen") << "wiederherstellen";
}

void TestBackupdialoge::leererKatalog()
{
    QFETCH(QString, art);
    Testumgebung umgebung;
    Zeigezaehler gezeigt(fenster().Meldungsfenster);

    QVERIFY(dialog(art)->FormShow());
    QCOMPARE(dialog(art)->CheckListBox1->count(), 0);
    ausfuehren(art);

    QCOMPARE(Testumgebung::lesen(katalogPfad()), QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(gezeigt.anzahl, 0);
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestBackupdialoge::fehlendeBackupdatei_data()
{
    leererKatalog_data();
}

void TestBackupdialoge::fehlendeBackupdatei()
{
    // The backup named by the line is gone and the target stays as it is.
    // Deleting says nothing and drops the line; restoring says so and keeps
    // the line.
    QFETCH(QString, art);
    Testumgebung umgebung;
    const QString ziel = umgebung.datei("ziel.txt", "bleibt");
    const QStringList zeilen{"ziel.txt.bak" + Z + ziel, "andere.bak" + Z + "/x/andere"};
    katalogSetzen(zeilen);

    QVERIFY(dialog(art)->FormShow());
    dialog(art)->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    ausfuehren(art);

    QCOMPARE(Testumgebung::lesen(ziel), QByteArray("bleibt"));
    if (art == QLatin1String("loeschen")) {
        QCOMPARE(katalogZeilen(), QStringList{"andere.bak" + Z + "/x/andere"});
        QVERIFY(umgebung.skript().protokoll.isEmpty());
        return;
    }
    QCOMPARE(katalogZeilen(), zeilen);
    QCOMPARE(umgebung.skript().texte("anwendungsfehler"),
             QStringList{oeffnenFehlerText(backupOrdner() + "/ziel.txt.bak", ENOENT)});
}

void TestBackupdialoge::zeileWirdNichtBenutzt_data()
{
    // Lines whose backup name is not a plain name in the backup folder, or
    // that cannot be taken apart: marked, they touch no file and stay.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("zeile");
    const QString ziel = QStringLiteral("ZIEL"); // replaced by the target's path
    QTest::newRow("löschen, ..") << "loeschen" << "../opfer.txt" + Z + "/x";
    QTest::newRow("löschen, Ordner ..") << "loeschen" << ".." + Z + "/x";
    QTest::newRow("löschen, Unterordner") << "loeschen" << "sub/opfer.txt" + Z + "/x";
    QTest::newRow("löschen, absolut") << "loeschen" << "OPFER" + Z + "/x";
    QTest::newRow("löschen, leerer Name") << "loeschen" << Z + "/x";
    QTest::newRow("löschen, Katalog selbst") << "loeschen" << "backup.lis" + Z + "/x";
    QTest::newRow("löschen, ohne Tab") << "loeschen" << "ziel.txt.bak";
    QTest::newRow("löschen, Leerzeile") << "loeschen" << "";
    QTest::newRow("wiederherstellen, ..") << "wiederherstellen" << "../opfer.txt" + Z + ziel;
    QTest::newRow("wiederherstellen, absolut") << "wiederherstellen" << "OPFER" + Z + ziel;
    QTest::newRow("wiederherstellen, ein Tab") << "wiederherstellen" << "ziel.txt.bak\t" + ziel;
    QTest::newRow("wiederherstellen, ohne Tab") << "wiederherstellen" << "ziel.txt.bak";
    QTest::newRow("wiederherstellen, relativ") << "wiederherstellen" << "ziel.txt.bak" + Z + "ziel.txt";
    QTest::newRow("wiederherstellen, leeres Ziel") << "wiederherstellen" << "ziel.txt.bak" + Z;
    // The backup name must be the target's file name with ".bak" and a
    // number, and the spacer exactly eight spaces.
    QTest::newRow("löschen, Name passt nicht zum Pfad") << "loeschen" << "ziel.txt.bak" + Z + "/x/anders.txt";
    QTest::newRow("wiederherstellen, Name passt nicht zum Pfad") << "wiederherstellen" << "ziel.txt.bak" + Z + "OPFER";
    QTest::newRow("wiederherstellen, Pfad endet mit /") << "wiederherstellen" << "ziel.txt.bak" + Z + "ZIEL/";
    QTest::newRow("löschen, anderer Zwischenraum") << "loeschen" << "ziel.txt.bak\t \t/x/ziel.txt";
    QTest::newRow("wiederherstellen, Tab im Zwischenraum") << "wiederherstellen" << "ziel.txt.bak\t\t" + Z + "ZIEL";
}

void TestBackupdialoge::zeileWirdNichtBenutzt()
{
    QFETCH(QString, art);
    QFETCH(QString, zeile);
    Testumgebung umgebung;
    const QString opfer = umgebung.datei("opfer.txt", "opfer");
    const QString ziel = umgebung.datei("ziel.txt", "ziel");
    QVERIFY(QDir(backupOrdner()).mkdir("sub"));
    umgebung.datei("BACKUP/sub/opfer.txt", "im Unterordner");
    backupDatei("ziel.txt.bak", "backup");
    zeile.replace("OPFER", opfer).replace("ZIEL", ziel);
    katalogSetzen({zeile});
    // A relative target would be taken from the working folder.
    const QString arbeitsordner = QDir::currentPath();
    QDir::setCurrent(umgebung.ordner());
    const auto vorher = dateienUnter(umgebung.ordner());

    QVERIFY(dialog(art)->FormShow());
    dialog(art)->Button1Click();
    ausfuehren(art);
    QDir::setCurrent(arbeitsordner);

    QCOMPARE(dateienUnter(umgebung.ordner()), vorher);
    QCOMPARE(katalogZeilen(), QStringList{zeile});
    // The user learns which marked line was left alone; a blank line names
    // nothing.
    QCOMPARE(umgebung.skript().texte("anwendungsfehler"),
             zeile.isEmpty() ? QStringList() : QStringList{uebergangenText({zeile})});
    QCOMPARE(umgebung.skript().protokoll.size(), zeile.isEmpty() ? 0 : 1);
}

void TestBackupdialoge::zerbrocheneZeilen_data()
{
    // A file with a tab or line end in its name or folder, opened once by an
    // earlier version that wrote its line as it was (split over several
    // lines, or with shifted fields), and now opened again. The new opening
    // makes a copy but no line. Then every entry is marked and the action
    // runs: only the whole line at the end is used; no other file's backup
    // and no unrelated file is touched.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("datei");  // below the temporary folder
    QTest::addColumn<QString>("alt");    // its backup by the earlier version
    QTest::addColumn<QString>("backup"); // its backup now
    const QStringList arten{"loeschen", "wiederherstellen"};
    for (const QString &art : arten) {
        const QByteArray a = art.toUtf8();
        // Split line: "fremd.txt.bak<TAB>...<TAB>/…/opfer.txt" looks whole.
        QTest::newRow(a + ", LF im Namen")
            << art << "opfer.txt\nfremd.txt" << "opfer.txt\nfremd.txt.bak" << "opfer.txt_fremd.txt.bak";
        QTest::newRow(a + ", CR im Namen")
            << art << "opfer.txt\rfremd.txt" << "opfer.txt\rfremd.txt.bak" << "opfer.txt_fremd.txt.bak";
        // Same text on both sides: "opfer.txt.bak<TAB>...<TAB>/…/opfer.txt"
        // even matches the name to the path; the rest follows on the next
        // line.
        QTest::newRow(a + ", gleicher Text um das LF")
            << art << "opfer.txt\nopfer.txt" << "opfer.txt\nopfer.txt.bak" << "opfer.txt_opfer.txt.bak";
        QTest::newRow(a + ", LF im Ordner")
            << art << "opfer.txt\nz/opfer.txt" << "opfer.txt.bak1" << "opfer.txt.bak2";
        // Shifted fields: the text before the first tab names another
        // file's backup.
        QTest::newRow(a + ", Tab im Namen")
            << art << "fremd.txt.bak\tz" << "fremd.txt.bak\tz.bak" << "fremd.txt.bak_z.bak";
    }
}

void TestBackupdialoge::zerbrocheneZeilen()
{
    QFETCH(QString, art);
    QFETCH(QString, datei);
    QFETCH(QString, alt);
    QFETCH(QString, backup);
    Testumgebung umgebung;

    // Unrelated files, and backups of other files whose lines are gone.
    const QString opfer = umgebung.datei("opfer.txt", "opfer");
    backupDatei("opfer.txt.bak", "fremde Kopie");
    backupDatei("fremd.txt.bak", "fremde Kopie");
    // One whole line, whose action must still happen.
    const QString gut = umgebung.datei("gut.txt", "gut neu");
    backupDatei("gut.txt.bak", "gut alt");

    QVERIFY(QDir(umgebung.ordner()).mkpath(QFileInfo(umgebung.pfad(datei)).path()));
    const QString quelle = umgebung.datei(datei, "seltsam");
    backupDatei(alt, "seltsam");
    // The catalogue as the earlier version wrote it, UTF-8 with its mark.
    const QString alteZeile = katalogZeile(alt, quelle);
    const QString guteZeile = katalogZeile("gut.txt.bak", gut);
    umgebung.datei("BACKUP/backup.lis", "\xEF\xBB\xBF" + (alteZeile + "\r\n" + guteZeile + "\r\n").toUtf8());
    const QStringList zerbrochen = katalogZeilen().mid(0, katalogZeilen().size() - 1);
    QVERIFY(zerbrochen.size() > 1 || !zerbrochen.first().contains(QLatin1Char('\n')));

    // Opening it again: the copy, no line, one message.
    QVERIFY(umgebung.laden(quelle));
    SicherungAbwarten(quelle);
    QTRY_COMPARE(umgebung.skript().texte("fehler").size(), 1);
    QCOMPARE(Testumgebung::lesen(backupOrdner() + "/" + backup), QByteArray("seltsam"));
    QCOMPARE(katalogZeilen(), zerbrochen + QStringList{guteZeile});
    QCOMPARE(umgebung.skript().protokoll.size(), 2); // the open dialog and the message

    auto erwartet = dateienUnter(umgebung.ordner());
    if (art == QLatin1String("loeschen"))
        erwartet.remove(backupOrdner() + "/gut.txt.bak");
    else
        erwartet.insert(gut, "gut alt");

    QVERIFY(dialog(art)->FormShow());
    dialog(art)->Button1Click();
    ausfuehren(art);

    QCOMPARE(dateienUnter(umgebung.ordner()), erwartet);
    QCOMPARE(Testumgebung::lesen(opfer), QByteArray("opfer"));
    QCOMPARE(katalogZeilen(), zerbrochen);
    // One more message, naming the parts left alone.
    QStringList teile = zerbrochen;
    teile.removeAll(QString());
    QCOMPARE(umgebung.skript().protokoll.size(), 3);
    QCOMPARE(umgebung.skript().protokoll.last().text, uebergangenText(teile));
}

void TestBackupdialoge::langeZeile_data()
{
    leererKatalog_data();
}

void TestBackupdialoge::langeZeile()
{
    // A line of 4 MiB (one made by hand): the list shows it cut, start and
    // end visible, and lays it out at once; the line itself stays whole in
    // the catalogue. Laying out the whole line took a minute at this size.
    QFETCH(QString, art);
    Testumgebung umgebung;
    const QString kurz = "kurz.txt.bak" + Z + "/x/kurz.txt";
    const QString lang = "lang.bak" + Z + "/" + QString(4 << 20, QLatin1Char('x')) + "/lang";
    katalogSetzen({kurz, lang});
    const QByteArray vorher = Testumgebung::lesen(katalogPfad());
    Backupdialog *d = dialog(art);

    QStringList gezeigt;
    QTimer::singleShot(0, d, [&] {
        d->grab();
        for (int i = 0; i < d->CheckListBox1->count(); ++i)
            gezeigt.append(d->CheckListBox1->item(i)->text());
        // Nothing marked: the catalogue is written back as it was.
        d->BitBtn1->click();
    });
    QCOMPARE(d->exec(), int(QDialog::Accepted));

    QCOMPARE(gezeigt.size(), 2);
    QCOMPARE(gezeigt.at(0), kurz);
    QCOMPARE(gezeigt.at(1).size(), Backupdialog::Anzeigelaenge);
    QVERIFY(gezeigt.at(1).startsWith("lang.bak" + Z + "/xxx"));
    QVERIFY(gezeigt.at(1).contains(QChar(0x2026)));
    QVERIFY(gezeigt.at(1).endsWith("xxx/lang"));
    QCOMPARE(Testumgebung::lesen(katalogPfad()), vorher);
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestBackupdialoge::ansageVorDemKopieren()
{
    // Restoring blocks while a file is copied: the status window must show
    // "Datei "…" wird wiederhergestellt." before each copy starts, also when
    // the copies follow each other faster than messages are let run. What
    // the label paints is recorded with whether its target is still
    // unchanged at that moment.
    Testumgebung umgebung;
    QStringList zeilen;
    QStringList ziele;
    for (const QString &name : QStringList{"eins.txt", "zwei.txt", "drei.txt"}) {
        ziele.append(umgebung.datei(name, "neu"));
        backupDatei(name + ".bak", "alt");
        zeilen.append(katalogZeile(name + ".bak", ziele.last()));
    }
    katalogSetzen(zeilen);

    struct Maler : QObject {
        QLabel *label;
        QStringList ziele;
        QStringList gemalt;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint) {
                for (const QString &ziel : std::as_const(ziele))
                    if (label->text() == QStringLiteral("Datei \"%1\" wird wiederhergestellt.").arg(ziel))
                        gemalt.append(ziel + (Testumgebung::lesen(ziel) == "neu" ? " vorher" : " nachher"));
            }
            return false;
        }
    } maler;
    maler.label = fenster().Meldungsfenster->Label1;
    maler.ziele = ziele;
    maler.label->installEventFilter(&maler);

    TBK_wiederherstellen *d = fenster().BK_wiederherstellen;
    QVERIFY(d->FormShow());
    d->Button1Click();
    d->BitBtn1Click();
    maler.label->removeEventFilter(&maler);

    QCOMPARE(maler.gemalt, (QStringList{ziele[0] + " vorher", ziele[1] + " vorher", ziele[2] + " vorher"}));
    for (const QString &ziel : std::as_const(ziele))
        QCOMPARE(Testumgebung::lesen(ziel), QByteArray("alt"));
}

void TestBackupdialoge::wiederherstellenScheitertGanz()
{
    // A copy that breaks off half-way leaves the target as it was, is
    // reported and keeps its line.
    Testumgebung umgebung;
    const QString ziel = umgebung.datei("ziel.txt", "bisher");
    backupDatei("ziel.txt.bak", QByteArray(4096, 'b'));
    katalogSetzen({"ziel.txt.bak" + Z + ziel});
    TBK_wiederherstellen *d = fenster().BK_wiederherstellen;
    QVERIFY(d->FormShow());
    d->Button1Click();
    {
        Dateigrenze grenze(1000);
        QVERIFY(grenze.gesetzt());
        d->BitBtn1Click();
    }
    QCOMPARE(Testumgebung::lesen(ziel), QByteArray("bisher"));
    // No temporary file is left beside the target.
    QStringList dateien = QDir(umgebung.ordner()).entryList(QDir::Files | QDir::Hidden);
    dateien.removeOne("Tamberlinox.ini");
    QCOMPARE(dateien, QStringList{"ziel.txt"});
    QCOMPARE(katalogZeilen(), QStringList{"ziel.txt.bak" + Z + ziel});
    QCOMPARE(umgebung.skript().texte("anwendungsfehler"), QStringList{erstellenFehlerText(ziel, EFBIG)});
    QVERIFY(!fenster().Meldungsfenster->isVisible());
}

void TestBackupdialoge::katalogFehltBeimZeigen_data()
{
    leererKatalog_data();
}

void TestBackupdialoge::katalogFehltBeimZeigen()
{
    QFETCH(QString, art);
    Testumgebung umgebung;
    QVERIFY(QFile::remove(katalogPfad()));
    Backupdialog *d = dialog(art);
    // Should the dialog open after all, close it so the test cannot hang.
    bool gezeigt = false;
    QTimer::singleShot(0, d, [&] {
        gezeigt = d->isVisible();
        d->reject();
    });

    QCOMPARE(d->exec(), int(QDialog::Rejected));
    QVERIFY(!gezeigt);
    QCOMPARE(umgebung.skript().texte("anwendungsfehler"), QStringList{oeffnenFehlerText(katalogPfad(), ENOENT)});
    QVERIFY(!QFile::exists(katalogPfad()));
}

void TestBackupdialoge::katalogNichtSchreibbar()
{
    // The catalogue cannot be written at the end of the action: the error
    // is shown, the deletion stays done, the dialog closes with OK and the
    // status window is gone.
    Testumgebung umgebung;
    TBK_loeschen *d = fenster().BK_loeschen;
    backupDatei("a.bak", "a");
    katalogSetzen({"a.bak" + Z + "/x/a"});
    QVERIFY(d->FormShow());
    d->Button1Click();

    {
        Dateigrenze grenze(1);
        QVERIFY(grenze.gesetzt());
        d->BitBtn1Click();
    }

    QCOMPARE(umgebung.skript().texte("anwendungsfehler"), QStringList{erstellenFehlerText(katalogPfad(), EFBIG)});
    QVERIFY(!QFile::exists(backupOrdner() + "/a.bak"));
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!fenster().Meldungsfenster->isVisible());
}

void TestBackupdialoge::hilfe_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<bool>("taste");
    QTest::addColumn<QString>("stichwort");
    QTest::newRow("löschen, Knopf") << "loeschen" << false << "Backupdateien löschen";
    QTest::newRow("löschen, F1") << "loeschen" << true << "Backupdateien löschen";
    QTest::newRow("wiederherstellen, Knopf") << "wiederherstellen" << false << "Dateien wiederherstellen";
    QTest::newRow("wiederherstellen, F1") << "wiederherstellen" << true << "Dateien wiederherstellen";
}

void TestBackupdialoge::hilfe()
{
    QFETCH(QString, art);
    QFETCH(bool, taste);
    QFETCH(QString, stichwort);
    Testumgebung umgebung;
    Backupdialog *d = dialog(art);
    if (taste)
        QTest::keyClick(d->CheckListBox1, Qt::Key_F1);
    else
        d->BitBtn3->click();
    QCOMPARE(umgebung.skript().texte("hilfe"), QStringList{stichwort});
}

void TestBackupdialoge::loeschenScheitert()
{
    // A backup that cannot be deleted keeps its line, and the user is told;
    // the others go.
    Testumgebung umgebung;
    TBK_loeschen *d = fenster().BK_loeschen;
    backupDatei("a.bak", "a");
    QVERIFY(QDir(backupOrdner()).mkpath(QStringLiteral("b.bak/voll")));
    katalogSetzen({"a.bak" + Z + "/x/a", "b.bak" + Z + "/x/b"});

    QVERIFY(d->FormShow());
    d->Button1Click();
    d->BitBtn1Click();

    QCOMPARE(katalogZeilen(), QStringList{"b.bak" + Z + "/x/b"});
    QVERIFY(!QFile::exists(backupOrdner() + "/a.bak"));
    QVERIFY(QFileInfo(backupOrdner() + "/b.bak").isDir());
    QCOMPARE(umgebung.skript().texte("anwendungsfehler"),
             QStringList{QStringLiteral("Die Backup-Datei \"%1\" kann nicht gelöscht werden. %2")
                             .arg(backupOrdner() + "/b.bak", ioFehlerGrund(EISDIR))});
}

void TestBackupdialoge::katalogGeaendertSeitDemZeigen_data()
{
    leererKatalog_data();
}

void TestBackupdialoge::katalogGeaendertSeitDemZeigen()
{
    // Another instance removed a line and added one after the dialog was
    // shown: the removed line is not acted on, the added one is kept.
    QFETCH(QString, art);
    Testumgebung umgebung;
    const QString ziel = umgebung.datei("ziel.txt", "jetzt");
    backupDatei("ziel.txt.bak", "damals");
    backupDatei("b.bak", "b");
    const QString b = umgebung.pfad("b");
    katalogSetzen({"ziel.txt.bak" + Z + ziel, "b.bak" + Z + b});

    QVERIFY(dialog(art)->FormShow());
    dialog(art)->Button1Click();
    katalogSetzen({"b.bak" + Z + b, "neu.bak" + Z + "/x/neu"});
    ausfuehren(art);

    QCOMPARE(Testumgebung::lesen(ziel), QByteArray("jetzt"));
    QCOMPARE(Testumgebung::lesen(backupOrdner() + "/ziel.txt.bak"), QByteArray("damals"));
    QCOMPARE(katalogZeilen(), QStringList{"neu.bak" + Z + "/x/neu"});
    QCOMPARE(QFile::exists(backupOrdner() + "/b.bak"), art != QLatin1String("loeschen"));
    QCOMPARE(QFile::exists(b), art != QLatin1String("loeschen"));
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

void TestBackupdialoge::nachbarzeile_data()
{
    // A marked line followed by a blank line (left by a text editor) is
    // used; followed by a foreign line (the rest of a line split by an
    // earlier version, perhaps), it is left alone and named.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QString>("danach");
    QTest::addColumn<bool>("benutzt");
    for (const QString art : {"loeschen", "wiederherstellen"}) {
        const QByteArray a = art.toUtf8();
        QTest::newRow(a + ", Leerzeile") << art << "" << true;
        QTest::newRow(a + ", fremde Zeile") << art << "/irgendwas" << false;
    }
}

void TestBackupdialoge::nachbarzeile()
{
    QFETCH(QString, art);
    QFETCH(QString, danach);
    QFETCH(bool, benutzt);
    Testumgebung umgebung;
    const QString ziel = umgebung.datei("ziel.txt", "jetzt");
    backupDatei("ziel.txt.bak", "damals");
    const QString zeile = katalogZeile("ziel.txt.bak", ziel);
    katalogSetzen({zeile, danach});

    QVERIFY(dialog(art)->FormShow());
    dialog(art)->CheckListBox1->item(0)->setCheckState(Qt::Checked);
    ausfuehren(art);

    if (benutzt) {
        QCOMPARE(katalogZeilen(), QStringList{danach});
        QCOMPARE(QFile::exists(backupOrdner() + "/ziel.txt.bak"), art != QLatin1String("loeschen"));
        QCOMPARE(Testumgebung::lesen(ziel), art == QLatin1String("loeschen") ? QByteArray("jetzt") : QByteArray("damals"));
        QVERIFY(umgebung.skript().protokoll.isEmpty());
        return;
    }
    QCOMPARE(katalogZeilen(), (QStringList{zeile, danach}));
    QVERIFY(QFile::exists(backupOrdner() + "/ziel.txt.bak"));
    QCOMPARE(Testumgebung::lesen(ziel), QByteArray("jetzt"));
    QCOMPARE(umgebung.skript().texte("anwendungsfehler"), QStringList{uebergangenText({zeile})});
}

void TestBackupdialoge::keineMeldungUnterDerSperre_data()
{
    // Failures while the action runs: a backup that cannot be deleted, one
    // that is missing when it is to be restored, a target that cannot be
    // written; and lines left alone. Every failure of the action comes in
    // one box, and while it is shown the catalogue is free for other
    // instances.
    QTest::addColumn<QString>("art");
    QTest::newRow("löschen") << "loeschen";
    QTest::newRow("wiederherstellen") << "wiederherstellen";
}

void TestBackupdialoge::keineMeldungUnterDerSperre()
{
    QFETCH(QString, art);
    Testumgebung umgebung;
    const bool loeschen = art == QLatin1String("loeschen");
    // Two lines that fail and one that works.
    QVERIFY(QDir(backupOrdner()).mkpath(QStringLiteral("a.txt.bak/voll")));
    const QString a = umgebung.datei("a.txt", "a jetzt");
    const QString b = umgebung.pfad("fehlt/b.txt");
    backupDatei("b.txt.bak", "b damals");
    const QString c = umgebung.datei("c.txt", "c jetzt");
    backupDatei("c.txt.bak", "c damals");
    const QString fremd = QStringLiteral("fremde Zeile");
    katalogSetzen({fremd, katalogZeile("a.txt.bak", a), katalogZeile("b.txt.bak", b), katalogZeile("c.txt.bak", c)});

    QList<bool> frei;
    umgebung.skript().beimZeigen = [&](const SkriptPlattform::Eintrag &) { frei.append(katalogFrei()); };
    QVERIFY(dialog(art)->FormShow());
    dialog(art)->Button1Click();
    ausfuehren(art);
    umgebung.skript().beimZeigen = {};

    QCOMPARE(frei, QList<bool>{true});
    const QStringList texte = umgebung.skript().texte("anwendungsfehler");
    QCOMPARE(texte.size(), 1);
    QStringList erwartet;
    if (loeschen) {
        erwartet = QStringList{QStringLiteral("Die Backup-Datei \"%1\" kann nicht gelöscht werden. %2")
                                   .arg(backupOrdner() + "/a.txt.bak", ioFehlerGrund(EISDIR))};
        QCOMPARE(katalogZeilen(), (QStringList{fremd, katalogZeile("a.txt.bak", a)}));
    } else {
        QString aFehler, bFehler;
        QVERIFY(!DateiWiederherstellen(backupOrdner() + "/a.txt.bak", a, &aFehler));
        QVERIFY(!DateiWiederherstellen(backupOrdner() + "/b.txt.bak", b, &bFehler));
        erwartet = QStringList{aFehler, bFehler};
        QCOMPARE(katalogZeilen(), (QStringList{fremd, katalogZeile("a.txt.bak", a), katalogZeile("b.txt.bak", b)}));
        QCOMPARE(Testumgebung::lesen(c), QByteArray("c damals"));
    }
    erwartet.append(uebergangenText({fremd}));
    QCOMPARE(texte.first(), berichtText(erwartet));
    QVERIFY(!fenster().Meldungsfenster->isVisible());
}

void TestBackupdialoge::kopierenOhneSperre()
{
    // Restoring holds the catalogue's lock only to read and to write it:
    // while a file is copied, another instance may make its backups.
    Testumgebung umgebung;
    const QString ziel = umgebung.datei("ziel.txt", "jetzt");
    backupDatei("ziel.txt.bak", QByteArray(3 * 4096, 'b'));
    katalogSetzen({katalogZeile("ziel.txt.bak", ziel)});
    QList<bool> frei;
    Schritthaken h;
    h.blockgroesse = 4096;
    h.wiederhergestellt = [&](qint64) { frei.append(katalogFrei()); };
    setzeSchritthaken(h);
    TBK_wiederherstellen *d = fenster().BK_wiederherstellen;
    QVERIFY(d->FormShow());
    d->Button1Click();
    d->BitBtn1Click();
    setzeSchritthaken({});
    QCOMPARE(frei, (QList<bool>{true, true, true}));
    QCOMPARE(Testumgebung::lesen(ziel), QByteArray(3 * 4096, 'b'));
    QVERIFY(katalogZeilen().isEmpty());
}

void TestBackupdialoge::sicherungsmeldungWartet()
{
    // Deleting lets messages run under the catalogue's lock (for the status
    // window). A background backup that ends meanwhile has its outcome (and
    // any box it brings) wait until the lock is released.
    Testumgebung umgebung;
    Nachrichtenpumpe::abstandMs = 0;
    QStringList zeilen;
    for (const QString name : {"a.bak", "b.bak", "c.bak"}) {
        backupDatei(name, "x");
        zeilen.append(name + Z + "/x/" + name.chopped(4));
    }
    katalogSetzen(zeilen);
    struct Ausloeser : QObject {
        bool gestartet = false;
        QList<bool> frei;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && !gestartet
                && static_cast<QLabel *>(o)->text().startsWith(QLatin1String("Backup-Datei"))) {
                gestartet = true;
                // Fails at once (no file to copy) and reports from the
                // event loop.
                BackupImHintergrund(QStringLiteral("/x/weg"), -1, {}, 0,
                                    [this](const BackupErgebnis &) { frei.append(katalogFrei()); });
            }
            return false;
        }
    } ausloeser;
    QLabel *label = fenster().Meldungsfenster->Label1;
    label->installEventFilter(&ausloeser);
    TBK_loeschen *d = fenster().BK_loeschen;
    QVERIFY(d->FormShow());
    d->Button1Click();
    d->BitBtn1Click();
    label->removeEventFilter(&ausloeser);
    Nachrichtenpumpe::abstandMs = 15;
    QVERIFY(ausloeser.gestartet);
    QTRY_COMPARE(ausloeser.frei, QList<bool>{true});
    QVERIFY(katalogZeilen().isEmpty());
}

void TestBackupdialoge::doppelteZeile_data()
{
    leererKatalog_data();
}

void TestBackupdialoge::doppelteZeile()
{
    // A line that stands twice in the list but, by now, once in the
    // catalogue is acted on once and removed once; a line added meanwhile
    // stays.
    QFETCH(QString, art);
    Testumgebung umgebung;
    const QString ziel = umgebung.datei("ziel.txt", "jetzt");
    backupDatei("ziel.txt.bak", "damals");
    const QString zeile = katalogZeile("ziel.txt.bak", ziel);
    katalogSetzen({zeile, zeile});
    QVERIFY(dialog(art)->FormShow());
    dialog(art)->Button1Click();
    katalogSetzen({zeile, "neu.bak" + Z + "/x/neu"});
    ausfuehren(art);
    QCOMPARE(katalogZeilen(), QStringList{"neu.bak" + Z + "/x/neu"});
    QVERIFY(umgebung.skript().protokoll.isEmpty());
}

QTEST_MAIN(TestBackupdialoge)
#include "tst_backupdialoge.moc"
