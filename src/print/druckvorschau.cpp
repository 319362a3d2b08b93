/*
 * Lays the chosen grid rows out into pages, shows each page on a tab of its own, and prints them
 * or writes them to a PDF file. zeigen() runs FormShow(), which drops the old pages and lets
 * SeitenAufbauen() take document, range and orientation from the print dialog. That fills
 * seitenlayout and seitenbilder, the state shared by the page views and by printing, so the sheet
 * gets the same pages as the screen. Printing goes from ToolButton3Click() over
 * DruckenAusfuehren() to blaetterZeichnen(), which draws on a printer and on a PDF writer alike.
 * Closing the window drops the pages again, and the next zeigen() builds them anew.
 */
#include "print/druckvorschau.h"

#include "basis/abschliessen.h"
#include "basis/bilder.h"
#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/plattform.h"
#include "basis/ziffernblocktaste.h"
#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"
#include "print/drucker.h"
#include "print/druckerdialog.h"
#include "print/pdfkompression.h"
#include "print/seitenbild.h"
#include "print/seitenlayout.h"

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPdfWriter>
#include <QPrinter>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <cerrno>
#include <cmath>

// ---- TDruckvorschau -----------------------------------------------------

namespace {

// Navigation pictures: a triangle pointing left or right, with a bar at its
// tip for the first and the last page.
QIcon pfeilBild(bool links, bool bisEnde)
{
    QPixmap bild(24, 24);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    // The picture is drawn pointing right. For the left one the painter is mirrored first, x
    // becoming 24 - x, so the base at x = 5 lands at 19 and one set of coordinates serves both
    // directions.
    if (links) {
        maler.translate(24, 0);
        maler.scale(-1, 1);
    }
    QPainterPath dreieck;
    // With a bar the triangle starts 2 pixels further left: its tip is then at 5 + 11 = 16, clear
    // of the bar that begins at 17.5.
    const int x0 = bisEnde ? 5 : 7;
    dreieck.moveTo(x0, 5);
    dreieck.lineTo(x0 + 11, 12);
    dreieck.lineTo(x0, 19);
    dreieck.closeSubpath();
    maler.setPen(QPen(QColor(20, 60, 120), 1.2));
    maler.setBrush(QColor(60, 120, 200));
    maler.drawPath(dreieck);
    if (bisEnde)
        maler.drawRect(QRectF(17.5, 5, 3, 14));
    return QIcon(bild);
}

// Paper and orientation of a printer's page, as the user chose them.
QString papierText(const QPageLayout &seite)
{
    // Gives, for example, "A4, Hochformat"; the notice about a different sheet shows two such
    // texts side by side.
    return seite.pageSize().name() + QStringLiteral(", ")
           + (seite.orientation() == QPageLayout::Landscape ? QStringLiteral("Querformat")
                                                             : QStringLiteral("Hochformat"));
}

QString zeitstempel()
{
    // Date and time come from one reading of the clock, so they belong together even when midnight
    // passes in between.
    const QLocale ort = QLocale::system();
    const QDateTime jetzt = QDateTime::currentDateTime();
    return ort.toString(jetzt.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + ort.toString(jetzt.time(), QLocale::ShortFormat);
}

} // namespace

TDruckvorschau::TDruckvorschau(QWidget *eltern) : QMainWindow(eltern)
{
    QFont schrift(QStringLiteral("MS Sans Serif"));
    schrift.setPixelSize(11);
    setFont(schrift);
    menuesAnlegen();
    werkzeugleisteAnlegen();
    // No pages exist yet, but this call also creates the page control and makes it the central
    // widget, which the page commands rely on.
    seitenVerwerfen();
    setStatusBar(new QStatusBar(this));
    fensterEinrichten(this, QStringLiteral("Druckvorschau"), QSize(677, 422), Platz::Bildschirmmitte);

    // The help menu entry carries no key of its own; this shortcut answers F1 wherever the focus
    // is within the window.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, &TDruckvorschau::Hilfe2Click);
}

TDruckvorschau::~TDruckvorschau() = default;

void TDruckvorschau::menuesAnlegen()
{
    QMenu *datei = menuBar()->addMenu(QStringLiteral("&Datei"));
    Drucken1 = datei->addAction(QStringLiteral("&Drucken"), this, &TDruckvorschau::ToolButton3Click);
    Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    datei->addSeparator();
    Seitenansichtschliessen1 = datei->addAction(QStringLiteral("&Seitenansicht schließen"), this,
                                                &TDruckvorschau::Seitenansichtschliessen1Click);

    QMenu *ansicht = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    grsserzoomen1 = ansicht->addAction(QStringLiteral("&grösser zoomen"), this, &TDruckvorschau::ToolButton11Click);
    grsserzoomen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    kleinerzoomen1 = ansicht->addAction(QStringLiteral("&kleiner zoomen"), this, &TDruckvorschau::ToolButton12Click);
    const QKeyCombination geteilt(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash);
    kleinerzoomen1->setShortcut(QKeySequence(geteilt));
    ZiffernblockTaste(this, kleinerzoomen1, geteilt);
    Originalgroesse1 = ansicht->addAction(QStringLiteral("&Originalgrösse"), this,
                                          &TDruckvorschau::Originalgroesse1Click);
    Originalgroesse1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ansicht->addSeparator();
    ersteSeite1 = ansicht->addAction(QStringLiteral("&erste Seite"), this, &TDruckvorschau::ToolButton6Click);
    ersteSeite1->setShortcut(Qt::Key_F2);
    Seitezurueck1 = ansicht->addAction(QStringLiteral("Seite &zurück"), this, &TDruckvorschau::ToolButton7Click);
    Seitezurueck1->setShortcut(Qt::Key_F3);
    Seitevor1 = ansicht->addAction(QStringLiteral("Seite &vor"), this, &TDruckvorschau::ToolButton8Click);
    Seitevor1->setShortcut(Qt::Key_F4);
    letzteSeite1 = ansicht->addAction(QStringLiteral("&letzte Seite"), this, &TDruckvorschau::ToolButton9Click);
    letzteSeite1->setShortcut(Qt::Key_F5);

    QMenu *hilfe = menuBar()->addMenu(QStringLiteral("Hilfe"));
    Hilfe2 = hilfe->addAction(QStringLiteral("Hilfe"), this, &TDruckvorschau::Hilfe2Click);
}

void TDruckvorschau::werkzeugleisteAnlegen()
{
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(18, 18));
    // Without this, a right click on a tool bar or the menu bar opens Qt's own menu, in which the
    // tool bars can be hidden.
    setContextMenuPolicy(Qt::NoContextMenu);

    ToolButton1 = ToolBar1->addAction(hauptBild(0), QStringLiteral("Seitenansicht schließen"), this,
                                      &TDruckvorschau::ToolButton1Click);
    ToolBar1->addSeparator();
    ToolButton3 = ToolBar1->addAction(hauptBild(4), QStringLiteral("Drucken"), this, &TDruckvorschau::ToolButton3Click);
    ToolBar1->addSeparator();
    ToolButton6 = ToolBar1->addAction(pfeilBild(true, true), QStringLiteral("erste Seite"), this,
                                      &TDruckvorschau::ToolButton6Click);
    ToolButton7 = ToolBar1->addAction(pfeilBild(true, false), QStringLiteral("Seite zurück"), this,
                                      &TDruckvorschau::ToolButton7Click);
    ToolButton8 = ToolBar1->addAction(pfeilBild(false, false), QStringLiteral("Seite vor"), this,
                                      &TDruckvorschau::ToolButton8Click);
    ToolButton9 = ToolBar1->addAction(pfeilBild(false, true), QStringLiteral("letzte Seite"), this,
                                      &TDruckvorschau::ToolButton9Click);
    ToolBar1->addSeparator();
    ToolButton11 = ToolBar1->addAction(hauptBild(7), QStringLiteral("grösser zoomen"), this,
                                       &TDruckvorschau::ToolButton11Click);
    ToolButton12 = ToolBar1->addAction(hauptBild(6), QStringLiteral("kleiner zoomen"), this,
                                       &TDruckvorschau::ToolButton12Click);
    ComboBox1 = new Zoomfeld(ToolBar1);
    ComboBox1->setFixedWidth(56);
    ComboBox1->setToolTip(QStringLiteral("Zoom"));
    ToolBar1->addWidget(ComboBox1);
    Label1 = new QLabel(QStringLiteral(" %"), ToolBar1);
    ToolBar1->addWidget(Label1);
    ToolButton13 = ToolBar1->addAction(hauptBild(13), QStringLiteral("Hilfe"), this, &TDruckvorschau::Hilfe2Click);
    connect(ComboBox1, &Zoomfeld::textGeaendert, this, &TDruckvorschau::ComboBox1Change);

    // The second tool bar stays empty, under the first.
    addToolBarBreak();
    ToolBar2 = addToolBar(QStringLiteral("ToolBar2"));
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setMovable(false);
    ToolBar2->setFloatable(false);
    ToolBar2->setFixedHeight(8);
}

// Returns true when the preview is on screen, false when no pages could be built; the window then
// stays hidden. A preview that is already open only comes to the front: its pages are not rebuilt,
// so a changed range or document shows after closing and opening again.
bool TDruckvorschau::zeigen()
{
    if (isVisible()) {
        raise();
        activateWindow();
        return true;
    }
    if (!FormShow())
        return false;
    show();
    raise();
    activateWindow();
    const Seitenlayout *l = seitenlayout.get();
    TDruckerdialog *dialog = fenster().Druckerdialog;
    const Zellenspeicher *speicher = dialog ? dialog->dokument.speicher() : nullptr;
    // Row 0 holds the column titles, so with 101 rows the last data row is 100. Without a document
    // the value is 0, below the first row of data.
    const qint64 letzteDatenzeile = speicher ? speicher->zeilenzahl() - 1 : 0;
    // The notice appears only when rows with data were left out. The range may end one past the
    // last row: if only that row is missing, say 101 with data up to 100, nothing is lost and
    // nothing is said.
    if (l && l->zeilenAusgelassen() > 0 && l->ersteAusgelasseneZeile() <= letzteDatenzeile) {
        const qint64 erste = l->ersteAusgelasseneZeile();
        plattform().hinweis(
            QStringLiteral("Der gewählte Bereich braucht %1 Seiten. Vorschau und Ausdruck enthalten nur die "
                           "ersten %2 Seiten.\rDen Rest drucken Sie, indem Sie im Dialog \"Drucken\" den "
                           "Druckbereich \"Adressbereich\" mit der Startadresse %3 wählen.")
                .arg(l->seitenNoetig())
                .arg(Seitenlayout::HoechstSeiten)
                .arg(AdressText(int32_t(Gitter::zeilenAdresse(int(erste))))));
    }
    return true;
}

bool TDruckvorschau::FormShow()
{
    seitenVerwerfen();
    return SeitenAufbauen();
}

// Returns the window to the state without pages. The entries of image1 point to widgets owned by
// the old page control, so the list is emptied before that control is replaced; a later zoom would
// otherwise reach deleted views. seitenanzahl is 0 both here and for a single page, so whether
// pages exist is told by seitenbilder.
void TDruckvorschau::seitenVerwerfen()
{
    image1.clear();
    seitenbilder.reset();
    seitenlayout.reset();
    seitenanzahl = 0;
    // A fresh page control; the window deletes the old one with its pages.
    pagecontrol1 = new QTabWidget(this);
    pagecontrol1->setUsesScrollButtons(true);
    setCentralWidget(pagecontrol1);
}

// Builds all pages from the print dialog's settings. It expects the old pages to be gone already,
// as FormShow() sees to, since SeiteAnlegen() only appends. On failure it returns before
// seitenlayout and seitenbilder are set, leaving the window without pages.
bool TDruckvorschau::SeitenAufbauen()
{
    TDruckerdialog *dialog = fenster().Druckerdialog;
    const Druckquelle dokument = dialog ? dialog->dokument : Druckquelle();
    Drucker &d = drucker();
    // The orientation is set before anything is measured: image size, font height and sheet size
    // below are all asked from the printer afterwards and have to describe the same page.
    d.setQuerformat(dialog && dialog->querformatGewaehlt());
    const int ih = d.bildgroesse().height();
    const int iw = d.bildgroesse().width();
    // Where a row would not fit the page's width, the page font is smaller.
    const int h = d.seitenschrifthoehe();
    QFont schrift = d.schrift;
    schrift.setPixelSize(h);

    auto layout = std::make_shared<Seitenlayout>(ih, h, Textbreite(schrift));
    if (!layout->moeglich()) {
        plattform().fehler(QStringLiteral("Die Druckerschrift ist für diese Seite zu groß: auf eine Seite passt "
                                          "keine Zeile.\rBitte wählen Sie eine kleinere Druckerschrift."));
        return false;
    }

    Seitenlayout::Kopf kopf;
    std::function<Druckzeile(int)> zeile = [](int) {
        Druckzeile leer;
        leer.hex = QString(Zellenspeicher::Spalten, QLatin1Char(' '));
        return leer;
    };
    // speicher() is null without a document and also once the document's window has been closed;
    // the heading then carries just date and time.
    if (dokument.speicher()) {
        const Zellenspeicher &speicher = *dokument.speicher();
        dateiname = dokument.dateiname();
        kopf.dateiname = dateiname;
        kopf.adresstitel = speicher.hexText(0, 0);
        for (int c = 1; c <= Zellenspeicher::Spalten; ++c)
            kopf.spaltentitel += speicher.hexText(c, 0) + QLatin1Char(' ');
        // The source refers to the document's cells without copying them. It is a local of this
        // method and is used up by aufbauen() below, while the document is still there.
        zeile = [&speicher](int r) { return DruckzeileLesen(speicher, r); };
    }
    kopf.datumZeit = zeitstempel();
    const int start = dialog ? dialog->startadresse : 1;
    const int ende = dialog ? dialog->endadresse : 1;
    // The rows are read now: the pages do not change when the document is
    // edited or closed afterwards.
    layout->aufbauen(start, ende, zeile, kopf);

    seitenlayout = layout;
    seitenbilder = std::make_shared<Seitenbilder>(layout, QSize(iw, ih), schrift, Papierfarbe(d.schriftfarbe));
    // Sheet size and paper name are kept as they were at layout time. The print dialog can change
    // the printer's paper later, and anderesBlatt() and the notice need the earlier state to
    // compare with.
    blattGelegt = QSize(d.seitenbreite(), d.seitenhoehe());
    papierGelegt = papierText(d.qdrucker().pageLayout());
    shoehe = ih;
    sweite = iw;
    // seitenanzahl holds the index of the last page, not the count: three pages give 2, and the
    // loop runs over 0, 1 and 2. ToolButton3Click() adds the 1 back.
    seitenanzahl = layout->seitenanzahl() - 1;
    for (int i = 0; i <= seitenanzahl; ++i)
        SeiteAnlegen(i);
    return true;
}

// Pages are added in ascending order, so tab index, position in image1 and page index i agree;
// only the caption counts from 1. The page control owns the scroll area and that owns the view,
// while image1 merely refers to it.
void TDruckvorschau::SeiteAnlegen(int i)
{
    auto *rahmen = new QScrollArea;
    auto *bild = new Seitenansicht(seitenbilder, i);
    rahmen->setWidget(bild);
    // The view keeps the size ZoomAnwenden() gives it, and the area scrolls; a resizable widget
    // would be stretched to the area and the zoom lost.
    rahmen->setWidgetResizable(false);
    pagecontrol1->addTab(rahmen, QStringLiteral("Seite: %1").arg(i + 1));
    image1.append(bild);
}

// Index of the shown page counted from 0, or -1 when there are no tabs.
int TDruckvorschau::aktuelleSeite() const
{
    return pagecontrol1 ? pagecontrol1->currentIndex() : -1;
}

void TDruckvorschau::ToolButton1Click()
{
    close();
}

void TDruckvorschau::Seitenansichtschliessen1Click()
{
    close();
}

// Both close commands and the window's own close button end up here. Dropping the pages frees
// their images while the window itself stays for the next zeigen().
void TDruckvorschau::closeEvent(QCloseEvent *ereignis)
{
    seitenVerwerfen();
    ereignis->accept();
}

void TDruckvorschau::ToolButton6Click()
{
    if (pagecontrol1 && pagecontrol1->count() > 0)
        pagecontrol1->setCurrentIndex(0);
}

void TDruckvorschau::ToolButton7Click()
{
    if (pagecontrol1 && pagecontrol1->currentIndex() > 0)
        pagecontrol1->setCurrentIndex(pagecontrol1->currentIndex() - 1);
}

// On the last page nothing happens. Without tabs the current index is -1 and so is count() - 1, so
// the comparison fails there too.
void TDruckvorschau::ToolButton8Click()
{
    if (pagecontrol1 && pagecontrol1->currentIndex() < pagecontrol1->count() - 1)
        pagecontrol1->setCurrentIndex(pagecontrol1->currentIndex() + 1);
}

void TDruckvorschau::ToolButton9Click()
{
    if (pagecontrol1 && pagecontrol1->count() > 0)
        pagecontrol1->setCurrentIndex(pagecontrol1->count() - 1);
}

void TDruckvorschau::ToolButton11Click()
{
    // From 190 one step leads to 200; at 200 the command does nothing more.
    if (ComboBox1->position() < 200)
        ComboBox1->setPosition(ComboBox1->position() + 10);
}

void TDruckvorschau::ToolButton12Click()
{
    ComboBox1->setPosition(ComboBox1->position() - 10);
}

void TDruckvorschau::Originalgroesse1Click()
{
    // The text is set and the zoom applied directly, so the pages get their size without relying
    // on the field reporting a change made by the program.
    ComboBox1->setText(QStringLiteral("100"));
    ZoomAnwenden();
}

void TDruckvorschau::ComboBox1Change()
{
    ZoomAnwenden();
}

void TDruckvorschau::ZoomAnwenden()
{
    const qint64 z = Zoomfeld::zoomwert(ComboBox1->text());
    // The product is formed in 64 bits, since a page side of many device pixels times the
    // percentage could leave the range of int. A side of 4800 at 50 gives 2400; very large results
    // stop at the largest size Qt allows a widget.
    const auto mass = [z](int natuerlich) { return int(qMin<qint64>(qint64(natuerlich) * z / 100, QWIDGETSIZE_MAX)); };
    // In device pixels: at 100 % the page images' own pixels.
    for (Seitenansicht *bild : std::as_const(image1))
        bild->setzeGroesse(QSize(mass(sweite), mass(shoehe)));
}

void TDruckvorschau::Hilfe2Click()
{
    plattform().hilfe(QStringLiteral("Seitenansicht"));
}

// Proposes a PDF beside the document, with the full file name kept: "/tmp/a.bin" becomes
// "/tmp/a.bin.pdf", so files differing only in their ending get different PDFs.
QString TDruckvorschau::pdfVorgabe() const
{
    const QFileInfo info(dateiname);
    // A new document has no folder yet: its PDF goes to the home folder.
    const QString ordner = dateiname.contains(QLatin1Char('/')) ? info.absolutePath() : QDir::homePath();
    return QDir(ordner).filePath(info.fileName() + QStringLiteral(".pdf"));
}

// Takes the print command from the dialog to the printed pages. Page numbers count from 1 up to
// the call of DruckenAusfuehren(), which expects them from 0. Cancelling the print dialog ends it
// without printing.
void TDruckvorschau::ToolButton3Click()
{
    if (!seitenbilder || seitenbilder->seitenanzahl() == 0)
        return;
    const int seiten = seitenanzahl + 1;
    QPrinter &q = drucker().qdrucker();
    // The name is set only when the printer already writes PDF: given a name ending in .pdf,
    // QPrinter switches to PDF output by itself, which would turn a real printer into a file.
    if (q.outputFormat() == QPrinter::PdfFormat)
        q.setOutputFileName(pdfVorgabe());
    int von = 0, bis = 0;
    if (!plattform().druckdialog(this, q, seiten, von, bis))
        return;
    drucker().nachDruckdialog();
    // The print dialog may have changed the orientation: the program's
    // choice follows the printer's.
    if (TDruckerdialog *dialog = fenster().Druckerdialog)
        dialog->orientierungUebernehmen();
    // The sheet is compared after the dialog, where paper and orientation may have changed. This
    // is only a notice; printing goes on, and blaetterZeichnen() does the fitting.
    if (anderesBlatt(QSize(q.width(), q.height())))
        plattform().hinweis(QStringLiteral("Die Seiten sind für %1 angelegt, gedruckt wird auf %2.\rSie werden "
                                           "unverzerrt auf das Blatt eingepasst. Damit die Seiten das Blatt füllen, "
                                           "schließen Sie die Seitenansicht und öffnen sie mit diesem Papier neu.")
                                .arg(papierGelegt, papierText(q.pageLayout())));
    // A range left at 0 stands for all pages.
    if (von <= 0 || bis <= 0) {
        von = 1;
        bis = seiten;
    }
    // Limits the range to existing pages and keeps it from running backwards: with 5 pages, 3 to 9
    // becomes 3 to 5, and 4 to 2 becomes 4 to 4. The lower bound of bis is the corrected von, so
    // the order of the two lines matters.
    von = qBound(1, von, seiten);
    bis = qBound(von, bis, seiten);
    DruckenAusfuehren(von - 1, bis - 1, qMax(1, q.copyCount()));
}

// Tells whether a sheet has another shape than the one the pages were laid out for; size alone
// does not count. For pages laid out on 600 x 800, a sheet of 1200 x 1600 is the same, 604 x 800
// differs by under 1 % and passes too, while 800 x 600 is another sheet.
bool TDruckvorschau::anderesBlatt(QSize blatt) const
{
    // An empty size has no shape to compare, and its zero side would end up as a divisor below.
    if (blattGelegt.isEmpty() || blatt.isEmpty())
        return false;
    // Margins a little different keep the shape; stretching then does not
    // show.
    const double verhaeltnis = (double(blatt.width()) / blatt.height())
                               / (double(blattGelegt.width()) / blattGelegt.height());
    return std::abs(verhaeltnis - 1) > 0.01;
}

// Draws pages von to bis, counted from 0 and both included, as many times as there are copies.
// Returns false when the device cannot be started, a new page fails or the output cannot be
// finished; the caller reports the error.
bool TDruckvorschau::blaetterZeichnen(QPagedPaintDevice &geraet, int von, int bis, int kopien)
{
    // Pages of text pack quicker than at zlib's default level, for the PDF
    // file and the printer's job alike.
    const SchnellePdfKompression schnell;
    QPainter maler;
    if (!maler.begin(&geraet))
        return false;
    // A page image is stretched onto the whole sheet it was laid out for;
    // on a sheet of another shape it keeps its own shape, fitted in from
    // the top left corner.
    QSize blatt(geraet.width(), geraet.height());
    // A page image of 600 x 800 on a sheet of 800 x 600 is drawn at 450 x 600. The lower limit of
    // 1 x 1 matters because QSize::scaled() gives back the whole sheet for a size with a zero
    // side.
    if (anderesBlatt(blatt))
        blatt = seitenbilder->groesse().expandedTo(QSize(1, 1)).scaled(blatt, Qt::KeepAspectRatio);
    bool erstes = true;
    for (int k = 0; k < kopien; ++k)
        for (int i = von; i <= bis; ++i) {
            // The painter's start already opens the first page, so newPage() comes before each
            // later one. Two copies of pages 0 and 1 are drawn as 0, 1, 0, 1 with three calls;
            // calling it for the first page as well would put out a blank sheet.
            if (!erstes && !geraet.newPage()) {
                // Whatever was sent of a printer's job is withdrawn; a PDF
                // in memory is dropped by the caller.
                if (auto *druckgeraet = dynamic_cast<QPrinter *>(&geraet))
                    druckgeraet->abort();
                maler.end();
                return false;
            }
            erstes = false;
            seitenbilder->blattZeichnen(maler, i, blatt);
        }
    // Finishing can fail as well, so its result decides about success. The compression object was
    // declared before the painter and is still in force here.
    return maler.end();
}

// Sends the pages to the printer, or builds the PDF in memory and then replaces the target file.
// Page indexes count from 0. Failures are shown to the user here, as there is no return value.
void TDruckvorschau::DruckenAusfuehren(int von, int bis, int kopien)
{
    if (!seitenbilder)
        return;
    QPrinter &q = drucker().qdrucker();
    if (q.outputFormat() != QPrinter::PdfFormat) {
        // The copies are made here, in page order, so the printer makes one.
        q.setDocName(QStringLiteral("Tamberlinox"));
        // With the count left at 2, a printer could double pages that are already drawn twice. The
        // user's number is put back after printing, also after a failure, so the printer keeps the
        // setting made in the dialog.
        q.setCopyCount(1);
        const bool gut = blaetterZeichnen(q, von, bis, kopien);
        q.setCopyCount(kopien);
        if (!gut) {
            plattform().fehler(QStringLiteral("Auf dem Drucker \"%1\" kann nicht gedruckt werden.").arg(q.printerName()));
        }
        return;
    }

    // The PDF goes to a temporary file beside the target and replaces the
    // target only once it is complete.
    const QString ziel = q.outputFileName().isEmpty() ? pdfVorgabe() : q.outputFileName();
    // A folder or a write-protected file as target is reported before any page is drawn, so the
    // user does not wait for a document that could not be stored.
    const QFileInfo info(ziel);
    if (info.isDir()) {
        plattform().fehler(erstellenFehlerText(ziel, EISDIR));
        return;
    }
    if (info.exists() && !info.isWritable()) {
        plattform().fehler(erstellenFehlerText(ziel, EACCES));
        return;
    }
    // The pages are written to memory first, then replace the target in one
    // step that keeps an existing file's identity.
    // Room for the usual size of a page from the start, so the growing
    // document is not copied again and again.
    QByteArray daten;
    // Reckons 32 KiB a page, at most 64 MiB: 10 pages in 2 copies reserve 640 KiB, and the limit
    // is reached at 2048 pages. It is only a starting size; the array still grows when the
    // document needs more.
    daten.reserve(qMin<qint64>(qint64(bis - von + 1) * kopien * (32 << 10), 64 << 20));
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bool gut;
    {
        // The writer lives in a block of its own, so it is gone before daten is used. Page layout
        // and resolution come from the printer, so the PDF gets the paper chosen in the print
        // dialog.
        QPdfWriter schreiber(&puffer);
        schreiber.setPageLayout(q.pageLayout());
        schreiber.setResolution(q.resolution());
        schreiber.setTitle(QStringLiteral("Tamberlinox"));
        schreiber.setCreator(QStringLiteral("Tamberlinox"));
        gut = blaetterZeichnen(schreiber, von, bis, kopien);
    }
    // The target has not been touched up to here, so an existing file keeps its contents when
    // drawing fails.
    if (!gut) {
        plattform().fehler(erstellenFehlerText(ziel, EIO));
        return;
    }
    // Zero means success; another value is the error code from which the message is made.
    if (const int fehler = dateiErsetzen(ziel, daten))
        plattform().fehler(ersetzenFehlerText(ziel, fehler));
}
