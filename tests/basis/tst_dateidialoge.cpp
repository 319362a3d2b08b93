// The program's file dialogs and the print dialog's output-file field list
// and complete names without reading any file: typing a path under /proc
// (where /proc/kmsg blocks every read while the kernel has nothing to say)
// never freezes the program. The print dialog offers only what printing
// honours, and refuses an output file that is a named pipe or a device
// before Qt's own check opens it.
#include "basis/qtplattform.h"

#include <QCheckBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Ends the test program as failed if it is still busy after some seconds: a
// read that blocks for good cannot be interrupted from here.
class Haengewache
{
public:
    explicit Haengewache(const char *was, int sekunden = 60)
    {
        faden = std::thread([this, was, sekunden] {
            std::unique_lock<std::mutex> sperre(m);
            if (cv.wait_for(sperre, std::chrono::seconds(sekunden), [this] { return ende; }))
                return;
            std::fprintf(stderr, "FAIL: %s hangs (a file is read that blocks)\n", was);
            std::fflush(stderr);
            _exit(1);
        });
    }
    ~Haengewache()
    {
        {
            std::lock_guard<std::mutex> sperre(m);
            ende = true;
        }
        cv.notify_all();
        faden.join();
    }

private:
    std::mutex m;
    std::condition_variable cv;
    bool ende = false;
    std::thread faden;
};

// Empties the kernel's message buffer as /proc/kmsg hands it out, so that
// the next read of /proc/kmsg blocks. False where the file cannot be read
// (not root).
bool kmsgLeeren()
{
    const int fd = ::open("/proc/kmsg", O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    char puffer[8192];
    while (::read(fd, puffer, sizeof puffer) > 0) {
    }
    ::close(fd);
    return true;
}

// Types a path into a name field the way a user does, letting the dialog
// work between the keys.
void tippen(QLineEdit *feld, const QString &text)
{
    for (QChar c : text) {
        QTest::keyClicks(feld, QString(c));
        QCoreApplication::processEvents();
    }
    QTest::qWait(300);
}

} // namespace

class TestDateidialoge : public QObject
{
    Q_OBJECT
private slots:
    void dateidialogLiestKeineDatei();
    void druckdialogLiestKeineDatei();
    void druckdialogMitSeitenbereich();
    void druckdialogOhneSortierenUndUmgekehrt();
    void druckdialogNimmtNurDateien_data();
    void druckdialogNimmtNurDateien();
};

void TestDateidialoge::dateidialogLiestKeineDatei()
{
    if (!kmsgLeeren())
        QSKIP("needs root: /proc/kmsg blocks only for a reader allowed to read it");
    Haengewache wache("the file dialog", 30);
    for (auto modus : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog dialog;
        DateidialogEinrichten(dialog);
        dialog.setAcceptMode(modus);
        dialog.show();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setFocus();
        kmsgLeeren();
        tippen(name, QStringLiteral("/proc/"));
        tippen(name, QStringLiteral("kmsg"));
        name->clear();
        tippen(name, QStringLiteral("/proc/cpuinfo"));
        // The list shows /proc with every entry and its kind.
        dialog.setDirectory(QStringLiteral("/proc"));
        QTest::qWait(300);
        dialog.close();
    }
}

void TestDateidialoge::druckdialogLiestKeineDatei()
{
    if (!kmsgLeeren())
        QSKIP("needs root: /proc/kmsg blocks only for a reader allowed to read it");
    Haengewache wache("the print dialog", 30);
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&drucker);
    DruckdialogEinrichten(dialog);
    dialog.show();
    QLineEdit *ziel = nullptr;
    for (QLineEdit *feld : dialog.findChildren<QLineEdit *>())
        if (feld->completer() && qobject_cast<QFileSystemModel *>(feld->completer()->model()))
            ziel = feld;
    if (!ziel)
        QSKIP("this print dialog has no completed output-file field");
    ziel->setEnabled(true);
    ziel->setFocus();
    ziel->clear();
    kmsgLeeren();
    tippen(ziel, QStringLiteral("/proc/"));
    tippen(ziel, QStringLiteral("kmsg"));
    dialog.close();
}

// The page range is offered and chosen from the start; OK as it stands
// prints every page.
void TestDateidialoge::druckdialogMitSeitenbereich()
{
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    drucker.setPrintRange(QPrinter::AllPages);
    Druckdialog dialog(&drucker, nullptr, [](const QString &) {});
    DruckdialogEinrichten(dialog);
    DruckseitenVorwaehlen(dialog, 7);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QStringList gewaehlt;
    for (QRadioButton *knopf : dialog.findChildren<QRadioButton *>())
        if (knopf->isChecked())
            gewaehlt.append(knopf->objectName());
    QVERIFY2(gewaehlt.contains(QStringLiteral("printRange")) && !gewaehlt.contains(QStringLiteral("printAll")),
             qPrintable(gewaehlt.join(QLatin1Char(' '))));
    auto *von = dialog.findChild<QSpinBox *>(QStringLiteral("from"));
    auto *bis = dialog.findChild<QSpinBox *>(QStringLiteral("to"));
    QVERIFY(von && bis);
    QCOMPARE(von->value(), 1);
    QCOMPARE(bis->value(), 7);
    QCOMPARE(bis->maximum(), 7);
    // The output file is a new one, so Qt's own check lets OK through.
    QTemporaryDir ordner;
    if (auto *feld = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        feld->setText(ordner.filePath(QStringLiteral("neu.pdf")));
    QPushButton *ok = nullptr;
    for (QDialogButtonBox *knoepfe : dialog.findChildren<QDialogButtonBox *>())
        if (!ok)
            ok = knoepfe->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    ok->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(drucker.printRange(), QPrinter::PageRange);
    QCOMPARE(drucker.fromPage(), 1);
    QCOMPARE(drucker.toPage(), 7);
}

void TestDateidialoge::druckdialogOhneSortierenUndUmgekehrt()
{
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    QPrintDialog dialog(&drucker);
    DruckdialogEinrichten(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintCollateCopies));
    QStringList angeboten, alle;
    for (QCheckBox *kasten : dialog.findChildren<QCheckBox *>()) {
        alle.append(kasten->objectName());
        if (kasten->isVisibleTo(&dialog))
            angeboten.append(kasten->objectName() + QLatin1Char(':') + kasten->text());
    }
    // Qt's dialog has both boxes; neither is offered.
    QVERIFY2(alle.contains(QStringLiteral("collate")) && alle.contains(QStringLiteral("reverse")),
             qPrintable(alle.join(QLatin1Char(' '))));
    for (const QString &k : std::as_const(angeboten)) {
        QVERIFY2(!k.startsWith(QLatin1String("collate")) && !k.startsWith(QLatin1String("reverse")),
                 qPrintable(angeboten.join(QLatin1Char(' '))));
    }
    dialog.close();
}

void TestDateidialoge::druckdialogNimmtNurDateien_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grund");
    QTest::newRow("named pipe without a reader") << QStringLiteral("pipe.pdf")
                                                << QStringLiteral("Der Pfad ist eine benannte Pipe (FIFO), keine Datei");
    QTest::newRow("device") << QStringLiteral("/dev/null") << QStringLiteral("Der Pfad ist ein Gerät, keine Datei");
    QTest::newRow("new file") << QStringLiteral("neu.pdf") << QString();
}

void TestDateidialoge::druckdialogNimmtNurDateien()
{
    QFETCH(QString, name);
    QFETCH(QString, grund);
    QTemporaryDir ordner;
    QVERIFY(::mkfifo(QFile::encodeName(ordner.filePath(QStringLiteral("pipe.pdf"))).constData(), 0600) == 0);
    const QString ziel = name.startsWith(QLatin1Char('/')) ? name : ordner.filePath(name);

    Haengewache wache("the print dialog's output-file check", 30);
    QPrinter drucker;
    drucker.setOutputFormat(QPrinter::PdfFormat);
    QStringList gemeldet;
    Druckdialog dialog(&drucker, nullptr, [&](const QString &text) { gemeldet.append(text); });
    DruckdialogEinrichten(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *feld = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY2(feld && feld->isEnabled(), "Qt's dialog names its output-file field \"filename\"");
    feld->setText(ziel);
    // OK, as the user presses it.
    QPushButton *ok = nullptr;
    for (QDialogButtonBox *knoepfe : dialog.findChildren<QDialogButtonBox *>())
        if (!ok)
            ok = knoepfe->button(QDialogButtonBox::Ok);
    QVERIFY(ok);
    ok->click();
    if (grund.isEmpty()) {
        QVERIFY(gemeldet.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Qt's check leaves no file behind.
        QVERIFY(!QFileInfo::exists(ziel));
    } else {
        QCOMPARE(gemeldet, QStringList{QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2.").arg(ziel, grund)});
        QVERIFY(dialog.isVisible());
        QCOMPARE(drucker.outputFileName(), QString());
    }
    dialog.close();
}

QTEST_MAIN(TestDateidialoge)
#include "tst_dateidialoge.moc"
