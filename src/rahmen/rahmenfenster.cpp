#include "rahmen/rahmenfenster.h"

#include "about/infofenster.h"
#include "backup/backup_loeschen.h"
#include "backup/backup_wiederherstellen.h"
#include "basis/bilder.h"
#include "basis/fensterhilfe.h"
#include "basis/fensterliste.h"
#include "basis/plattform.h"
#include "basis/programmordner.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "search/dezhex.h"

#include <QAction>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QThread>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <algorithm>
#include <cmath>

TMDIForm1::TMDIForm1(QWidget *eltern) : QMainWindow(eltern)
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Tamberlinox"));
    setWindowIcon(programmIcon());
    setContextMenuPolicy(Qt::NoContextMenu);

    // Menus (group numbers govern the merge with a document window's menus).
    Datei1 = new QMenu(QStringLiteral("&Datei"), this);
    Laden1 = Datei1->addAction(QStringLiteral("&Laden"), this, &TMDIForm1::Laden1Click);
    Laden1->setShortcut(Qt::Key_F2);
    Neu2 = Datei1->addAction(QStringLiteral("&Neu"), this, &TMDIForm1::Neu2Click);
    Neu2->setShortcut(Qt::Key_F10);
    Datei1->addSeparator();
    Beenden1 = Datei1->addAction(QStringLiteral("Beenden"), this, &TMDIForm1::Beenden1Click);

    ools1 = new QMenu(QStringLiteral("Tools"), this);
    Backupsloeschen1 = ools1->addAction(QStringLiteral("&Backups löschen"), this, &TMDIForm1::Backupsloeschen1Click);
    Wiederherstellen1 = ools1->addAction(QStringLiteral("&Wiederherstellen"), this, &TMDIForm1::Wiederherstellen1Click);
    ools1->addSeparator();
    Hexadezimalkonvertierer1 = ools1->addAction(QStringLiteral("&Hexadezimalkonvertierer"), this,
                                                &TMDIForm1::Hexadezimalkonvertierer1Click);
    ools1->addSeparator();
    Einstellungen1 = ools1->addAction(QStringLiteral("&Einstellungen"), this, &TMDIForm1::Einstellungen1Click);

    Fenster1 = new QMenu(QStringLiteral("&Fenster"), this);
    Nebeneinander1 = new QAction(QStringLiteral("&Nebeneinander"), this);
    connect(Nebeneinander1, &QAction::triggered, this, &TMDIForm1::Nebeneinander1Click);
    Ueberlappend1 = new QAction(QStringLiteral("&Überlappend"), this);
    connect(Ueberlappend1, &QAction::triggered, this, &TMDIForm1::Ueberlappend1Click);
    Symboleanordnen1 = new QAction(QStringLiteral("&Symbole anordnen"), this);
    connect(Symboleanordnen1, &QAction::triggered, this, &TMDIForm1::Symboleanordnen1Click);
    connect(Fenster1, &QMenu::aboutToShow, this, &TMDIForm1::fenstermenueAufbauen);

    Hilfe1 = new QMenu(QStringLiteral("&Hilfe"), this);
    Hilfe2 = Hilfe1->addAction(QStringLiteral("&Hilfe"), this, &TMDIForm1::Hilfe2Click);
    Hilfe2->setShortcut(Qt::Key_F1);
    TamberlinoximInternet1 = Hilfe1->addAction(QStringLiteral("&Tamberlinox im Internet"), this,
                                               &TMDIForm1::TamberlinoximInternet1Click);
    Info1 = Hilfe1->addAction(QStringLiteral("&Info"), this, &TMDIForm1::Info1Click);

    eigeneMenues = {{0, Datei1}, {7, ools1}, {8, Fenster1}, {9, Hilfe1}};

    // Tool bar.
    ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(29);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolButton1 = ToolBar1->addAction(rahmenBild(0), QStringLiteral("Beenden"), this, &TMDIForm1::Beenden1Click);
    ToolButton2 = ToolBar1->addAction(rahmenBild(1), QStringLiteral("Laden"), this, &TMDIForm1::Laden1Click);
    ToolButton3 = ToolBar1->addAction(rahmenBild(3), QStringLiteral("Neu"), this, &TMDIForm1::Neu2Click);
    ToolButton4 = ToolBar1->addAction(rahmenBild(12), QStringLiteral("Info"), this, &TMDIForm1::Info1Click);
    ToolButton5 = ToolBar1->addAction(rahmenBild(13), QStringLiteral("Hilfe"), this, &TMDIForm1::Hilfe2Click);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Client area with the start panel lying over it.
    auto *mitte = new QWidget(this);
    auto *raster = new QGridLayout(mitte);
    raster->setContentsMargins(0, 0, 0, 0);
    ClientArea = new QMdiArea(mitte);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    Panel1 = new QWidget(mitte);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette silber = Panel1->palette();
    silber.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel1->setPalette(silber);
    auto *bildRaster = new QGridLayout(Panel1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(titelbild());
    Image1->setFixedSize(400, 400);
    bildRaster->addWidget(Image1, 0, 0, Qt::AlignCenter);
    raster->addWidget(ClientArea, 0, 0);
    raster->addWidget(Panel1, 0, 0);
    setCentralWidget(mitte);

    connect(ClientArea, &QMdiArea::subWindowActivated, this, &TMDIForm1::unterfensterAktiviert);
    ClientArea->viewport()->installEventFilter(this);
    fenstermenueAufbauen();
    menuesAktualisieren();

    // Client area (tool bar included, menu bar not) of 1042 x 532; the menu
    // bar's height is known once it holds its menus.
    resize(1042, 532 + menuBar()->sizeHint().height());
    FormCreate();
}

TMDIForm1::~TMDIForm1()
{
    // Document windows go before the frame's menus they merged into.
    disconnect(ClientArea, nullptr, this, nullptr);
    const auto fenster = ClientArea->subWindowList();
    for (QMdiSubWindow *w : fenster)
        delete w;
}

QString TMDIForm1::webadresse()
{
    return Tinfo_fenster::webseite().toString();
}

void TMDIForm1::FormCreate()
{
    // Help files are found beside the program (see hilfeDatei()).
    zentrieren(this);
}

void TMDIForm1::showEvent(QShowEvent *ereignis)
{
    QMainWindow::showEvent(ereignis);
    if (!gezeigt) {
        gezeigt = true;
        FormShow();
    }
}

void TMDIForm1::FormShow()
{
    // The user's data folder, where the program's folder is not the user's,
    // is set up before the settings are first read; the note where the
    // files now live comes once, when it was made.
    const Dateiorteinrichtung ort = dateiortEinrichten();
    if (ort.ergebnis == Dateiorteinrichtung::Angelegt)
        plattform().hinweis(ort.meldung);
    else if (ort.ergebnis == Dateiorteinrichtung::Fehler)
        plattform().fehler(ort.meldung);
    EinstellungenLesen();
}

void TMDIForm1::closeEvent(QCloseEvent *ereignis)
{
    // Every document with unsaved edits is asked about first, in front;
    // "&Abbrechen" (or a save that failed) keeps the program running. A
    // document whose load or save runs is not asked: that work ends with
    // the frame.
    for (THauptfenster *d : dokumente()) {
        if (d->beschaeftigt() || !d->ungesichert())
            continue;
        if (auto *unterfenster = qobject_cast<QMdiSubWindow *>(d->parentWidget()))
            ClientArea->setActiveSubWindow(unterfenster);
        QPointer<THauptfenster> wache(d);
        if (!d->SchliessenFragen() && wache) {
            ereignis->ignore();
            return;
        }
    }
    for (THauptfenster *d : dokumente())
        d->frameSchliesst = true;
    QMainWindow::closeEvent(ereignis);
    // The program ends once the running load or save (which lets messages
    // run from inside its loop) has stopped at its next pass. quit() would
    // first ask every window to close again, and the loading progress
    // window refuses while its load runs: the program would stay without a
    // window. Without a running event loop there is nothing to end.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void TMDIForm1::Laden1Click()
{
    neuedatei = false;
    NewChild();
}

void TMDIForm1::Neu2Click()
{
    neuedatei = true;
    NewChild();
}

void TMDIForm1::NewChild()
{
    ToolBar1->hide();
    Panel1->hide();
    auto *dokument = new THauptfenster(this);
    QPointer<QMdiSubWindow> unterfenster = ClientArea->addSubWindow(dokument);
    unterfenster->installEventFilter(this);
    unterfenster->setAttribute(Qt::WA_DeleteOnClose);
    unterfenster->setWindowIcon(programmIcon());
    dokument->resize(1008, 525);
    unterfenster->adjustSize();
    unterfenster->showMaximized();
    QPointer<THauptfenster> wache(dokument);
    dokument->FormCreate();
    // The file dialog and the loading let other windows become active
    // meanwhile; the new document is the one to work on. Unless the user
    // opened another document while this one loaded: that one is in front
    // now, and the end of this load must not take it away.
    const QList<QMdiSubWindow *> alle = ClientArea->subWindowList(QMdiArea::CreationOrder);
    const bool spaeteresDokument = unterfenster && !alle.isEmpty() && alle.last() != unterfenster;
    if (wache && unterfenster && wache->eingerichtet() && unterfenster->isVisible() && !spaeteresDokument) {
        unterfenster->showMaximized();
        ClientArea->setActiveSubWindow(unterfenster);
        wache->StringGrid1->setFocus();
    }
}

void TMDIForm1::Beenden1Click()
{
    close();
}

namespace {

// The tiles of 'anzahl' windows over 'bereich', in rows of about the square
// root of their number, the first windows of a short row twice as high: the
// layout of Qt's own tiling, over the area as it is.
QList<QRect> Kacheln(const QRect &bereich, int anzahl)
{
    QList<QRect> kacheln;
    if (anzahl <= 0)
        return kacheln;
    const int spalten = std::max(int(std::ceil(std::sqrt(double(anzahl)))), 1);
    const int zeilen = std::max((anzahl + spalten - 1) / spalten, 1);
    const int doppelte = anzahl % spalten ? spalten - anzahl % spalten : 0;
    const int dx = bereich.width() / spalten;
    const int dy = bereich.height() / zeilen;
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        const int y1 = bereich.top() + zeile * (dy + 1);
        for (int spalte = 0; spalte < spalten; ++spalte) {
            if (zeile == 1 && spalte < doppelte)
                continue;
            const int x1 = bereich.left() + spalte * (dx + 1);
            int x2 = x1 + dx;
            int y2 = y1 + dy;
            if (zeile == 0 && spalte < doppelte)
                y2 = zeilen == 2 ? bereich.bottom() : y1 + 2 * dy + 1;
            if (spalte == spalten - 1)
                x2 = bereich.right();
            if (zeile == zeilen - 1)
                y2 = bereich.bottom();
            kacheln.append(QRect(QPoint(x1, y1), QPoint(x2, y2)));
        }
    }
    return kacheln;
}

} // namespace

void TMDIForm1::Nebeneinander1Click()
{
    // Qt's tiling widens the frame, past the screen, when a tile would be
    // smaller than a document window can be. Here the frame stays as it is:
    // such a window keeps its smallest size inside the area and overlaps
    // its neighbours.
    ordnetAn = true;
    QList<QMdiSubWindow *> fenster;
    const auto alle = ClientArea->subWindowList(ClientArea->activationOrder());
    for (auto it = alle.crbegin(); it != alle.crend(); ++it) {
        QMdiSubWindow *w = *it;
        if (!w->isVisible() || (w->isMinimized() && !w->isShaded()))
            continue;
        if (w->isMaximized() || w->isShaded())
            w->showNormal();
        fenster.append(w);
    }
    const QRect bereich = ClientArea->viewport()->rect();
    const QList<QRect> kacheln = Kacheln(bereich, int(fenster.size()));
    for (qsizetype i = 0; i < fenster.size(); ++i) {
        QMdiSubWindow *w = fenster[i];
        const QSize groesse = kacheln[i].size().expandedTo(w->minimumSize()).expandedTo(w->minimumSizeHint());
        const int x = std::max(bereich.left(), std::min(kacheln[i].left(), bereich.right() + 1 - groesse.width()));
        const int y = std::max(bereich.top(), std::min(kacheln[i].top(), bereich.bottom() + 1 - groesse.height()));
        w->setGeometry(QRect(QPoint(x, y), groesse));
    }
    ordnetAn = false;
    nebeneinander = true;
}

bool TMDIForm1::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const QEvent::Type art = ereignis->type();
    if (!ordnetAn && nebeneinander) {
        if (objekt == ClientArea->viewport() && art == QEvent::Resize) {
            Nebeneinander1Click();
        } else if (auto *w = qobject_cast<QMdiSubWindow *>(objekt);
                   w && (art == QEvent::Move || art == QEvent::Resize) && !w->isMinimized()) {
            nebeneinander = false;
        }
    }
    return QMainWindow::eventFilter(objekt, ereignis);
}

void TMDIForm1::Ueberlappend1Click()
{
    ClientArea->cascadeSubWindows();
}

void TMDIForm1::Symboleanordnen1Click()
{
    // Minimised document windows are lined up along the bottom edge.
    const auto fenster = ClientArea->subWindowList(QMdiArea::CreationOrder);
    int x = 0;
    const int unten = ClientArea->viewport()->height();
    for (QMdiSubWindow *w : fenster) {
        if (!w->isMinimized())
            continue;
        w->move(x, unten - w->height());
        x += w->width();
    }
}

void TMDIForm1::Hilfe2Click()
{
    plattform().hilfe(QStringLiteral("Übersicht"));
}

void TMDIForm1::TamberlinoximInternet1Click()
{
    plattform().shellOeffnen(QUrl(webadresse()));
}

void TMDIForm1::Info1Click()
{
    fenster().info_fenster->exec();
}

void TMDIForm1::Backupsloeschen1Click()
{
    fenster().BK_loeschen->exec();
}

void TMDIForm1::Wiederherstellen1Click()
{
    fenster().BK_wiederherstellen->exec();
}

void TMDIForm1::Hexadezimalkonvertierer1Click()
{
    fenster().DezHex->uebernehmen = false;
    fenster().DezHex->exec();
}

QList<THauptfenster *> TMDIForm1::dokumente() const
{
    QList<THauptfenster *> liste;
    for (QMdiSubWindow *w : ClientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *d = qobject_cast<THauptfenster *>(w->widget()))
            liste.append(d);
    return liste;
}

int TMDIForm1::MDIChildCount() const
{
    return dokumente().size();
}

THauptfenster *TMDIForm1::aktivesDokument() const
{
    QMdiSubWindow *w = ClientArea->currentSubWindow();
    if (!w || !ClientArea->subWindowList().contains(w))
        return nullptr;
    return qobject_cast<THauptfenster *>(w->widget());
}

void TMDIForm1::startbildZeigen()
{
    Panel1->show();
    ToolBar1->show();
}

bool TMDIForm1::startbildSichtbar() const
{
    return !Panel1->isHidden() && !ToolBar1->isHidden();
}

QList<QMenu *> TMDIForm1::menueleiste() const
{
    QList<QMenu *> liste;
    for (QAction *a : menuBar()->actions())
        if (a->menu())
            liste.append(a->menu());
    return liste;
}

void TMDIForm1::menuesAktualisieren()
{
    QList<MenueGruppe> dokumentMenues;
    if (THauptfenster *d = aktivesDokument())
        dokumentMenues = d->menueGruppen();
    const QList<QMenu *> menues = menuesZusammenfuehren(eigeneMenues, dokumentMenues);
    if (menues == menueleiste())
        return;
    menuBar()->clear();
    for (QMenu *m : menues)
        menuBar()->addMenu(m);
}

void TMDIForm1::unterfensterAktiviert(QMdiSubWindow *fenster)
{
    // The bar keeps the last document's menus while the frame itself is
    // inactive (a dialog is open); it falls back to the frame's own menus
    // only when no document window is left.
    if (fenster || ClientArea->subWindowList().isEmpty())
        menuesAktualisieren();
    if (THauptfenster *d = fenster ? qobject_cast<THauptfenster *>(fenster->widget()) : nullptr)
        d->inspektorAktivieren();
}

void TMDIForm1::fenstermenueAufbauen()
{
    Fenster1->clear();
    Fenster1->addAction(Nebeneinander1);
    Fenster1->addAction(Ueberlappend1);
    Fenster1->addAction(Symboleanordnen1);
    const auto liste = ClientArea->subWindowList(QMdiArea::CreationOrder);
    if (liste.isEmpty())
        return;
    Fenster1->addSeparator();
    int nummer = 1;
    for (QMdiSubWindow *w : liste) {
        QString titel = w->windowTitle();
        titel.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *a = Fenster1->addAction(nummer < 10 ? QStringLiteral("&%1 %2").arg(nummer).arg(titel) : titel);
        a->setCheckable(true);
        a->setChecked(w == ClientArea->currentSubWindow());
        QPointer<QMdiSubWindow> ziel(w);
        connect(a, &QAction::triggered, this, [this, ziel] {
            if (!ziel)
                return;
            if (ziel->isMinimized())
                ziel->showNormal();
            ClientArea->setActiveSubWindow(ziel);
        });
        ++nummer;
    }
}
