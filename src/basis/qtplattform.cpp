/*
 * Puts the program's messages, questions and file, font and print dialogs on the screen with Qt
 * widgets, and holds the one platform object through which they are reached. plattform() makes a
 * QtPlattform on demand unless setzePlattform() has filled the slot before. The message methods go
 * through zeigeMeldung(), which turns the clicked button into an Antwort, and both file dialogs go
 * through dateidialog(), which remembers one folder for them. File and print dialogs share one
 * icon provider that judges regular files by name, and Druckdialog looks at the kind of its target
 * before Qt's own check.
 */
#include "basis/qtplattform.h"

#include "basis/abschliessen.h"
#include "basis/hilfefenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <memory>
#include <sys/stat.h>

namespace {

// Hands out the slot itself, not the object, so that plattform() can fill it and setzePlattform()
// can replace what it holds.
std::unique_ptr<Plattform> &aktuelle()
{
    static std::unique_ptr<Plattform> p;
    return p;
}

// Finds a parent for dialogs whose caller gave none. The modal widget comes first, so that a new
// box belongs to the dialog already waiting for an answer and not to the window behind it. The
// result is null when no window of the program is active.
QWidget *elternfenster()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

// One message box with German buttons; returns which button closed it.
Antwort zeigeMeldung(QMessageBox::Icon symbol, const QString &titel, const QString &text,
                     bool ja, bool nein, bool abbrechen, bool ok)
{
    QMessageBox box(symbol, titel, meldungstextAnzeigen(text), QMessageBox::NoButton, elternfenster());
    // A button that was not asked for stays a null pointer, and the checks before and after exec()
    // rely on that.
    QPushButton *jaKnopf = nullptr, *neinKnopf = nullptr, *abbrechenKnopf = nullptr;
    if (ja)
        jaKnopf = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    if (nein)
        neinKnopf = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    if (abbrechen)
        abbrechenKnopf = box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    if (ok) {
        QPushButton *okKnopf = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.setDefaultButton(okKnopf);
        box.setEscapeButton(okKnopf);
    }
    if (jaKnopf)
        box.setDefaultButton(jaKnopf);
    // Escape and closing the window count as the mildest answer on offer: Abbrechen if it is
    // there, otherwise Nein. For bestaetigen(), which offers only Ja and Nein, Escape therefore
    // means Nein.
    if (abbrechenKnopf)
        box.setEscapeButton(abbrechenKnopf);
    else if (neinKnopf)
        box.setEscapeButton(neinKnopf);
    box.exec();
    QAbstractButton *geklickt = box.clickedButton();
    // The test for null is needed: without it, a null clickedButton() would equal a jaKnopf that
    // was never made, and a box with only OK could answer Ja.
    if (geklickt && geklickt == jaKnopf)
        return Antwort::Ja;
    if (geklickt && geklickt == neinKnopf)
        return Antwort::Nein;
    // What is left is a click on Abbrechen or OK, or no clicked button at all. The answer falls to
    // the most cautious button offered, so a question with a Nein button does not end as OK.
    if (abbrechenKnopf)
        return Antwort::Abbrechen;
    if (neinKnopf)
        return Antwort::Nein;
    return Antwort::OK;
}

} // namespace

Plattform &plattform()
{
    if (!aktuelle())
        aktuelle() = std::make_unique<QtPlattform>();
    return *aktuelle();
}

// Takes ownership of neu and deletes the object held so far, so references obtained earlier from
// plattform() become invalid. With null the slot is empty and the next plattform() call makes a
// QtPlattform again.
void setzePlattform(Plattform *neu)
{
    aktuelle().reset(neu);
}

QString meldungstextAnzeigen(const QString &text)
{
    QString t = text;
    // The pair has to go first. If single carriage returns were replaced before it, "a\r\nb" would
    // become "a\n\nb" and show an empty line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

void QtPlattform::fehler(const QString &text)
{
    zeigeMeldung(QMessageBox::Critical, QStringLiteral("Fehler"), text, false, false, false, true);
}

void QtPlattform::anwendungsFehler(const QString &text)
{
    zeigeMeldung(QMessageBox::Critical, QStringLiteral("Tamberlinox"), text, false, false, false, true);
}

Antwort QtPlattform::warnung(const QString &text, bool mitAbbrechen)
{
    return zeigeMeldung(QMessageBox::Warning, QStringLiteral("Warnung"), text, true, true, mitAbbrechen, false);
}

Antwort QtPlattform::bestaetigen(const QString &text)
{
    return zeigeMeldung(QMessageBox::Question, QStringLiteral("Bestätigen"), text, true, true, false, false);
}

namespace {

// Icons and kinds of files by their names only: never opens a file.
class Namenssymbole : public QFileIconProvider
{
public:
    Namenssymbole() { setOptions(DontUseCustomDirectoryIcons); }

    QIcon icon(IconType art) const override { return QFileIconProvider::icon(art); }
    QIcon icon(const QFileInfo &info) const override
    {
        // isFile() follows symbolic links, so a link to a regular file is judged by the link's own
        // name below.
        if (!info.isFile())
            return QFileIconProvider::icon(info); // folders, drives: no contents read
        const QMimeType typ = nachName(info);
        const QIcon symbol = QIcon::fromTheme(typ.iconName());
        // The icon theme may have no picture for the type; the plain file icon stands in for it.
        return symbol.isNull() ? QFileIconProvider::icon(File) : symbol;
    }
    QString type(const QFileInfo &info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType typ = nachName(info);
        return typ.comment().isEmpty() ? typ.name() : typ.comment();
    }

private:
    QMimeType nachName(const QFileInfo &info) const
    {
        // MatchExtension is what keeps the file closed: the default mode may also read the
        // contents to settle the type. Only the name without its folder is passed on.
        return datenbank.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase datenbank;
};

// Dialogs and file system models keep a bare pointer to the provider and do not own it, so this
// one object has to outlive them all.
Namenssymbole &namenssymbole()
{
    static Namenssymbole symbole;
    return symbole;
}

// The folder the last file dialog ended in, where the next one starts.
QString &letzterOrdner()
{
    static QString ordner;
    return ordner;
}

// Returns the chosen path, or an empty string when the dialog is cancelled. The remembered folder
// changes only after an accepted dialog.
QString dateidialog(QWidget *eltern, QFileDialog::AcceptMode modus, const QString &vorgabe)
{
    QFileDialog dialog(eltern ? eltern : elternfenster());
    DateidialogEinrichten(dialog);
    dialog.setAcceptMode(modus);
    dialog.setFileMode(modus == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // No overwrite question here: the program asks its own.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!letzterOrdner().isEmpty())
        dialog.setDirectory(letzterOrdner());
    // Comes after setDirectory() because a preset with an absolute path moves the dialog to its
    // own folder: "/tmp/a.txt" opens in /tmp, while a bare "a.txt" stays in the remembered folder.
    if (!vorgabe.isEmpty())
        dialog.selectFile(vorgabe);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    letzterOrdner() = dialog.directory().absolutePath();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void DateidialogEinrichten(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    dialog.setIconProvider(&namenssymbole());
}

void DruckdialogEinrichten(QPrintDialog &dialog)
{
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // Reverse order has no dialog option to switch off, so its check box is looked up by object
    // name in Qt's form. If there is no box of that name, nothing is hidden.
    for (QCheckBox *kasten : dialog.findChildren<QCheckBox *>())
        if (kasten->objectName() == QLatin1String("reverse"))
            kasten->hide();
    // The output file's name is completed from a file system model of its own.
    for (QLineEdit *feld : dialog.findChildren<QLineEdit *>())
        if (QCompleter *ergaenzung = feld->completer())
            if (auto *modell = qobject_cast<QFileSystemModel *>(ergaenzung->model())) {
                modell->setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
                modell->setIconProvider(&namenssymbole());
            }
}

void DruckseitenVorwaehlen(QPrintDialog &dialog, int seiten)
{
    // A count of 0 would give the range 1 to 0; qMax makes it 1 to 1. With 12 pages the dialog
    // offers and preselects 1 to 12.
    dialog.setMinMax(1, qMax(1, seiten));
    dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    dialog.setFromTo(1, qMax(1, seiten));
}

// The base class is built first, so its button box already exists when the body searches for it.
// melden is kept for later calls, so whatever it captures must live as long as the dialog.
Druckdialog::Druckdialog(QPrinter *drucker, QWidget *eltern, std::function<void(const QString &)> melden)
    : QPrintDialog(drucker, eltern), melden(std::move(melden))
{
    // Qt checks the output file when OK is pressed, before accept(), in its
    // slot _q_checkFields. The OK button is led through the kind check first
    // and only then to Qt's check; without that slot OK stays as it is.
    auto *knoepfe = findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
    // The slot is private to Qt's dialog, so it can only be found and called by name at run time.
    if (knoepfe && metaObject()->indexOfMethod("_q_checkFields()") >= 0) {
        // Cuts every connection from the button box's accepted signal to this dialog, Qt's own
        // included. If that stayed, Qt's check would still run by itself and open the file before
        // its kind is known.
        disconnect(knoepfe, &QDialogButtonBox::accepted, this, nullptr);
        connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
            if (zielNehmbar())
                QMetaObject::invokeMethod(this, "_q_checkFields");
        });
    }
}

bool Druckdialog::zielNehmbar()
{
    // The output file's field is enabled only where a file is printed to.
    const auto *feld = findChild<QLineEdit *>(QStringLiteral("filename"));
    if (!feld || !feld->isEnabled() || feld->text().isEmpty())
        return true;
    struct stat art {};
    // stat() does not open the file, so it cannot hang on a pipe, and it follows links, so a link
    // to a pipe is refused like the pipe. A path on which stat() fails, such as a file yet to be
    // created, passes.
    if (::stat(QFile::encodeName(feld->text()).constData(), &art) != 0 || S_ISREG(art.st_mode))
        return true;
    melden(ersetzenFehlerText(feld->text(), keineDatei(art.st_mode)));
    return false;
}

// Checks the target once more just before printing is accepted, which also covers the case where
// the constructor left the OK button alone. After a refusal the dialog stays open for another
// name.
void Druckdialog::accept()
{
    if (zielNehmbar())
        QPrintDialog::accept();
}

QString QtPlattform::dateiOeffnen(QWidget *eltern)
{
    return dateidialog(eltern, QFileDialog::AcceptOpen, QString());
}

QString QtPlattform::dateiSpeichern(QWidget *eltern, const QString &vorgabe)
{
    return dateidialog(eltern, QFileDialog::AcceptSave, vorgabe);
}

bool QtPlattform::zwischenablageSetzen(const QString &text, QString *grund)
{
    QClipboard *ablage = QGuiApplication::clipboard();
    if (!ablage) {
        // The reason is optional: callers may pass null, and it is written only on failure.
        if (grund)
            *grund = QStringLiteral("Keine Zwischenablage verfügbar");
        return false;
    }
    ablage->setText(text);
    return true;
}

QString QtPlattform::zwischenablageText()
{
    QClipboard *ablage = QGuiApplication::clipboard();
    return ablage ? ablage->text() : QString();
}

void QtPlattform::zwischenablageBeobachten(QObject *empfaenger, std::function<void()> melden)
{
    // empfaenger is the context of the connection: once it is destroyed, melden is no longer
    // called. Without a clipboard nothing is observed.
    if (QClipboard *ablage = QGuiApplication::clipboard())
        QObject::connect(ablage, &QClipboard::dataChanged, empfaenger, std::move(melden));
}

void QtPlattform::hilfe(const QString &stichwort)
{
    HilfeZeigen(stichwort);
}

void QtPlattform::shellOeffnen(const QUrl &adresse)
{
    QDesktopServices::openUrl(adresse);
}

QStringList QtPlattform::druckerNamen()
{
    return QPrinterInfo::availablePrinterNames();
}

QString QtPlattform::standardDrucker()
{
    return QPrinterInfo::defaultPrinterName();
}

bool QtPlattform::druckerEinrichten(QWidget *eltern, QPrinter &drucker)
{
    QPageSetupDialog dialog(&drucker, eltern ? eltern : elternfenster());
    return dialog.exec() == QDialog::Accepted;
}

namespace {
QIcon farbfeld(const QColor &farbe)
{
    QPixmap bild(20, 12);
    bild.fill(farbe);
    QPainter maler(&bild);
    maler.setPen(Qt::black);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height. Shrinking 20
    // by 12 to 19 by 11 keeps the right and bottom edges inside the picture.
    maler.drawRect(bild.rect().adjusted(0, 0, -1, -1));
    return QIcon(bild);
}
} // namespace

bool QtPlattform::schriftWaehlen(QWidget *eltern, QFont &schrift, const QList<Farbeintrag> &farben, int &farbe)
{
    // Qt's own font dialog (not a desktop one), so that the colour list can
    // join its effects box, under strike-out and underline.
    QFontDialog dialog(schrift, eltern ? eltern : elternfenster());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    auto *liste = new QComboBox;
    for (const Farbeintrag &e : farben)
        liste->addItem(farbfeld(e.farbe), e.name);
    liste->setCurrentIndex(farbe);
    auto *beschriftung = new QLabel(QStringLiteral("&Farbe:"));
    beschriftung->setBuddy(liste);
    QGroupBox *effekte = nullptr;
    QList<QLineEdit *> beispiele;
    // The effects box is recognised by its contents, as the first group box with check boxes and a
    // layout. Line edits in the other boxes are taken for the sample text.
    for (QGroupBox *kasten : dialog.findChildren<QGroupBox *>()) {
        if (!effekte && !kasten->findChildren<QCheckBox *>().isEmpty() && kasten->layout())
            effekte = kasten;
        else
            beispiele += kasten->findChildren<QLineEdit *>();
    }
    // The sample text shows the chosen colour.
    const auto beispielFaerben = [beispiele, farben](int i) {
        // A combo box reports -1 when no entry is selected, and at() must not be given an index
        // outside the list.
        if (i < 0 || i >= farben.size())
            return;
        for (QLineEdit *beispiel : std::as_const(beispiele)) {
            QPalette p = beispiel->palette();
            p.setColor(QPalette::Text, farben.at(i).farbe);
            beispiel->setPalette(p);
        }
    };
    // The signal is connected only afterwards and tells of changes alone, so the initial colour
    // has to be applied by hand.
    beispielFaerben(farbe);
    QObject::connect(liste, &QComboBox::currentIndexChanged, liste, beispielFaerben);
    if (effekte) {
        effekte->layout()->addWidget(beschriftung);
        effekte->layout()->addWidget(liste);
    } else if (auto *raster = qobject_cast<QGridLayout *>(dialog.layout())) {
        // Without an effects box the list goes below everything else: rows count from 0, so with 5
        // rows the new one has index 5.
        const int zeile = raster->rowCount();
        raster->addWidget(beschriftung, zeile, 0);
        raster->addWidget(liste, zeile, 1);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Both values are written only after acceptance; a cancelled dialog leaves the caller's font
    // and colour as they were.
    schrift = dialog.selectedFont();
    farbe = liste->currentIndex();
    return true;
}

bool QtPlattform::druckdialog(QWidget *eltern, QPrinter &drucker, int seiten, int &von, int &bis)
{
    // The print dialogs report every error in the box titled "Fehler".
    Druckdialog dialog(&drucker, eltern ? eltern : elternfenster(), [this](const QString &text) { fehler(text); });
    DruckdialogEinrichten(dialog);
    DruckseitenVorwaehlen(dialog, seiten);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Without a chosen page range both ends become 0, which stands for all pages. On cancel von
    // and bis keep their values.
    if (drucker.printRange() == QPrinter::PageRange) {
        von = drucker.fromPage();
        bis = drucker.toPage();
    } else {
        von = bis = 0;
    }
    return true;
}

void QtPlattform::hinweis(const QString &text)
{
    zeigeMeldung(QMessageBox::Information, QStringLiteral("Information"), text, false, false, false, true);
}
