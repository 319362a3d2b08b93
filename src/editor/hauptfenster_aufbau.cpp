// Building the document window: menus, tool bar, status bar and the two
// grids.

#include "editor/hauptfenster.h"

#include "basis/bilder.h"
#include "basis/ziffernblocktaste.h"
#include "editor/gittermodell.h"
#include "editor/stringgrid.h"
#include "editor/verlaufbilder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

namespace {
// Sized in pixels, not points, so the text keeps its height whatever the screen's resolution
// setting. The row heights set in gitterAnlegen are pixel counts too, so font and rows stay in
// proportion.
QFont anfangsSchrift()
{
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(11);
    return schrift;
}
} // namespace

// Builds the menus as children of this window but puts them in no menu bar; menueGruppen hands
// them out. Slots are attached either in the addAction call or in the connect block at the end.
// Both use triggered, which fires for a click and for the shortcut alike. The actions are kept in
// members because other code reaches them later, as Inspektoranbindung does with Editmodus1 and
// Dateninspektor1.
void THauptfenster::menuesAnlegen()
{

    Datei1 = new QMenu(QStringLiteral("&Datei"), this);
    Laden1 = Datei1->addAction(QStringLiteral("&Laden"), this, &THauptfenster::Laden1Click);
    Laden1->setShortcut(Qt::Key_F2);
    Neu1 = Datei1->addAction(QStringLiteral("&Neu"), this, &THauptfenster::Neu1Click);
    Neu1->setShortcut(Qt::Key_F10);
    Speichern1 = Datei1->addAction(QStringLiteral("&Speichern"));
    Speichern1->setShortcut(Qt::Key_F3);
    Speichernunter1 = Datei1->addAction(QStringLiteral("Speichern unter"));
    Speichernunter1->setShortcut(Qt::Key_F5);
    Drucken1 = Datei1->addAction(QStringLiteral("&Drucken"));
    Drucken1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    Datei1->addSeparator();
    Ende1 = Datei1->addAction(QStringLiteral("&Schliessen"));
    Ende1->setShortcut(Qt::Key_F4);
    // Beenden1Click hands this command to the frame and does nothing to this window itself;
    // without a frame it has no effect.
    Beenden1 = Datei1->addAction(QStringLiteral("&Beenden"));
    Beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));

    Bearbeiten1 = new QMenu(QStringLiteral("&Bearbeiten"), this);
    Rueckgaengig1 = Bearbeiten1->addAction(QStringLiteral("&Rückgängig"));
    Rueckgaengig1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Wiederholen1 = Bearbeiten1->addAction(QStringLiteral("Wiede&rholen"));
    // The first sequence is the primary one, which the menu displays; the second works as well but
    // is not shown there.
    Wiederholen1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    Bearbeiten1->addSeparator();
    Editmodus1 = Bearbeiten1->addAction(QStringLiteral("Editmodus"));
    Editmodus1->setShortcut(Qt::Key_F9);
    // Checkable, so Qt flips the mark and emits toggled. Inspektoranbindung listens to that
    // signal, which also comes when code changes the mark, not just after a click.
    Editmodus1->setCheckable(true);
    Bearbeiten1->addSeparator();
    Kopieren1 = Bearbeiten1->addAction(QStringLiteral("Kopieren"));
    Kopieren1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Gehezu1 = Bearbeiten1->addAction(QStringLiteral("Gehe zu"));

    suchen1 = new QMenu(QStringLiteral("&Suchen"), this);
    ASCII1 = suchen1->addAction(QStringLiteral("&ASCII"));
    ASCII1->setShortcut(Qt::Key_F6);
    Hexadezimal1 = suchen1->addAction(QStringLiteral("&Hexadezimal"));
    Hexadezimal1->setShortcut(Qt::Key_F7);
    Suchefortsetzen1 = suchen1->addAction(QStringLiteral("Suche &fortsetzen"));
    Suchefortsetzen1->setShortcut(Qt::Key_F8);
    suchen1->addSeparator();
    Vergleichen1 = suchen1->addAction(QStringLiteral("&Vergleichen …"));
    NaechsterUnterschied1 = suchen1->addAction(QStringLiteral("&Nächster Unterschied"));
    NaechsterUnterschied1->setShortcut(Qt::Key_F11);
    VorigerUnterschied1 = suchen1->addAction(QStringLiteral("&Voriger Unterschied"));
    VorigerUnterschied1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F11));
    Vergleichbeenden1 = suchen1->addAction(QStringLiteral("Vergleich beenden"));

    Ansicht1 = new QMenu(QStringLiteral("&Ansicht"), this);
    groesserZoomen1 = Ansicht1->addAction(QStringLiteral("&groesser zoomen"), this, &THauptfenster::groesserZoomen1Click);
    groesserZoomen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus));
    kleinerZoomen1 = Ansicht1->addAction(QStringLiteral("&kleiner zoomen"), this, &THauptfenster::kleinerZoomen1Click);
    // The keypad modifier is part of the combination: it names the slash of the numeric keypad,
    // not the one on the main keyboard.
    kleinerZoomen1->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash)));
    ZiffernblockTaste(this, kleinerZoomen1, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash));
    normaleGrsse1 = Ansicht1->addAction(QStringLiteral("&normale Grösse"), this, &THauptfenster::normaleGrsse1Click);
    normaleGrsse1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Ansicht1->addSeparator();
    Dateninspektor1 = Ansicht1->addAction(QStringLiteral("&Dateninspektor"), this, &THauptfenster::Dateninspektor1Click);
    Dateninspektor1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // Qt flips the mark before the slot runs, so Dateninspektor1Click reads the wanted state from
    // isChecked(). When the inspector's visibility changes, its signal sets the mark through
    // setChecked, which emits toggled but not triggered and so does not run the slot again.
    Dateninspektor1->setCheckable(true);
    // Zooming in is Ctrl with the plus key of the main keyboard only. Where
    // no shortcut claims Ctrl with the keypad's plus, Qt hands that key to
    // zooming in too; this silent one claims it for the focused window.
    auto *keinZoom = new QAction(this);
    keinZoom->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
    keinZoom->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut works only once its action belongs to a widget. This action is in no menu and has
    // no slot, so the key press is used up and nothing happens.
    addAction(keinZoom);

    Tools1 = new QMenu(QStringLiteral("Tools"), this);
    Backupsloeschen1 = Tools1->addAction(QStringLiteral("Backups löschen"), this, &THauptfenster::Backupsloeschen1Click);
    Wiederherstellen1 = Tools1->addAction(QStringLiteral("Wiederherstellen"), this, &THauptfenster::Wiederherstellen1Click);
    Tools1->addSeparator();
    DezimalnachHexadezimalkonvertieren1 = Tools1->addAction(
        QStringLiteral("Hexadezimalkonvertierer"), this, &THauptfenster::DezimalnachHexadezimalkonvertieren1Click);
    Tools1->addSeparator();
    Einstellungen1 = Tools1->addAction(QStringLiteral("Einstellungen"), this, &THauptfenster::Einstellungen1Click);

    connect(Speichern1, &QAction::triggered, this, &THauptfenster::Speichern1Click);
    connect(Speichernunter1, &QAction::triggered, this, &THauptfenster::Speichernunter1Click);
    connect(Ende1, &QAction::triggered, this, &THauptfenster::Ende1Click);
    connect(Beenden1, &QAction::triggered, this, &THauptfenster::Beenden1Click);
    connect(Kopieren1, &QAction::triggered, this, &THauptfenster::Kopieren1Click);
    // Go to and print share their slots with tool bar buttons, so a change in either slot alters
    // the menu command and the button together.
    connect(Gehezu1, &QAction::triggered, this, &THauptfenster::ToolButton13Click);
    connect(Drucken1, &QAction::triggered, this, &THauptfenster::ToolButton7Click);
}

// Fills the bar with actions, not button widgets: the ToolButton members are QAction pointers, and
// the bar makes the visible buttons itself. Nothing here uses the menu actions; commands found in
// both places meet in a common slot.
void THauptfenster::werkzeugleisteAnlegen()
{
    ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setFixedHeight(25);
    ToolBar1->setIconSize(QSize(18, 18));
    // The main window's own context menu lists tool bars to be switched on and off. Turning it off
    // keeps a right click from hiding the bar.
    setContextMenuPolicy(Qt::NoContextMenu);
    // The hint becomes the action's text. As the bar shows icons without text by default, Qt uses
    // that text as the button's tool tip.
    auto knopf = [this](int bild, const QString &hinweis) {
        QAction *a = ToolBar1->addAction(hauptBild(bild), hinweis);
        return a;
    };
    ToolButton1 = knopf(0, QStringLiteral("Schliessen"));
    ToolButton3 = knopf(1, QStringLiteral("Laden"));
    ToolBar1->addSeparator();
    ToolButton4 = knopf(2, QStringLiteral("Speichern"));
    ToolButton5 = knopf(3, QStringLiteral("Neu"));
    ToolBar1->addSeparator();
    ToolButton7 = knopf(4, QStringLiteral("Drucken"));
    ToolBar1->addSeparator();
    ToolButton9 = knopf(5, QStringLiteral("Suchen (ASCII)"));
    ToolBar1->addSeparator();
    ToolButton11 = knopf(6, QStringLiteral("kleiner zoomen"));
    ToolButton12 = knopf(7, QStringLiteral("groesser zoomen"));
    ToolButton13 = knopf(8, QStringLiteral("Gehe zu"));
    // Picture 9 is the look for editing switched off. ladenAbschliessen sets the same picture
    // after a load, so the two places must change together.
    ToolButton14 = knopf(9, QStringLiteral("Editmodus"));
    // These two pictures come from verlaufBild, not from the numbered set that knopf draws on:
    // false gives the one for undo, true the one for redo.
    ToolButton18 = ToolBar1->addAction(verlaufBild(false), QStringLiteral("Rückgängig"));
    ToolButton19 = ToolBar1->addAction(verlaufBild(true), QStringLiteral("Wiederholen"));
    ToolButton15 = knopf(11, QStringLiteral("Hexadezimalkonvertierer"));
    ToolButton16 = knopf(12, QStringLiteral("Info"));
    ToolButton17 = knopf(13, QStringLiteral("Hilfe"));
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // This slot returns at once while a load or save is running, asks about unsaved changes and
    // brings up the start screen when the last window goes.
    connect(ToolButton1, &QAction::triggered, this, &THauptfenster::ToolButton1Click);
    connect(ToolButton3, &QAction::triggered, this, &THauptfenster::Laden1Click);
    connect(ToolButton4, &QAction::triggered, this, &THauptfenster::Speichern1Click);
    connect(ToolButton5, &QAction::triggered, this, &THauptfenster::Neu1Click);
    connect(ToolButton7, &QAction::triggered, this, &THauptfenster::ToolButton7Click);
    connect(ToolButton11, &QAction::triggered, this, &THauptfenster::kleinerZoomen1Click);
    connect(ToolButton12, &QAction::triggered, this, &THauptfenster::groesserZoomen1Click);
    connect(ToolButton13, &QAction::triggered, this, &THauptfenster::ToolButton13Click);
    connect(ToolButton15, &QAction::triggered, this, &THauptfenster::DezimalnachHexadezimalkonvertieren1Click);
    connect(ToolButton16, &QAction::triggered, this, &THauptfenster::Info1Click);
    connect(ToolButton17, &QAction::triggered, this, &THauptfenster::Hilfe1Click);
}

// The order of appending to StatusBar1 is the index that panel() takes. During a load, field 0
// holds the file name, 1 the count of bytes read and 2 the progress.
void THauptfenster::statusleisteAnlegen()
{
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(12);
    schrift.setBold(true);
    const int breiten[4] = {200, 300, 300, 50};
    for (int i = 0; i < 4; ++i) {
        auto *feld = new QLabel(this);
        // A file name is shown as it is, never read as markup.
        feld->setTextFormat(Qt::PlainText);
        feld->setFont(schrift);
        // Fixed widths, 850 pixels together without the gaps, keep the fields from shifting while
        // a load rewrites its byte count. A text wider than its field is cut off.
        feld->setFixedWidth(breiten[i]);
        feld->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(feld);
        StatusBar1.append(feld);
    }
}

// hexModell and asciiModell must exist before this runs, since each grid receives its model on
// construction.
void THauptfenster::gitterAnlegen()
{
    auto *mitte = new QWidget(this);
    auto *zeile = new QHBoxLayout(mitte);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);

    Panel1 = new QWidget(mitte);
    auto *links = new QHBoxLayout(Panel1);
    links->setContentsMargins(0, 0, 0, 0);
    StringGrid1 = new StringGrid(hexModell, Panel1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    links->addWidget(StringGrid1);

    Panel2 = new QWidget(mitte);
    Panel2->setFixedWidth(352);
    auto *rechts = new QHBoxLayout(Panel2);
    rechts->setContentsMargins(0, 0, 0, 0);
    StringGrid2 = new StringGrid(asciiModell, Panel2);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    StringGrid2->setGitterlinien(false);
    rechts->addWidget(StringGrid2);
    // Hidden and left out of the layout, so it takes no room beside the ASCII grid.
    ListBox1 = new QListWidget(Panel2);
    ListBox1->hide();

    // Stretch 1 against 0 gives the hex side whatever width the ASCII side leaves: of 1000 pixels,
    // Panel1 gets 648 and Panel2 its fixed 352.
    zeile->addWidget(Panel1, 1);
    zeile->addWidget(Panel2, 0);
    setCentralWidget(mitte);

    // Initial look, until the first zoom command.
    StringGrid1->setGitterlinien(true);
    StringGrid1->setSchrift(anfangsSchrift());
    StringGrid2->setSchrift(anfangsSchrift());
    StringGrid1->setStandardZeilenhoehe(20);
    StringGrid2->setStandardZeilenhoehe(21);
    // Column 0 holds the addresses; the hex cells begin at column 1.
    StringGrid1->setSpaltenbreite(0, 80);
    // Both grids stay out of sight until there is something to show; after a load,
    // ladenAbschliessen makes them visible.
    StringGrid1->hide();
    StringGrid2->hide();

    // Connected last, so signals sent by the setup calls above do not reach the slots while the
    // window is half built.
    connect(StringGrid1, &StringGrid::obenLinksGeaendert, this, &THauptfenster::StringGrid1TopLeftChanged);
    connect(StringGrid2, &StringGrid::obenLinksGeaendert, this, &THauptfenster::StringGrid2TopLeftChanged);
    connect(StringGrid1, &StringGrid::mausBewegt, this, &THauptfenster::StringGrid1MouseMove);
    connect(StringGrid2, &StringGrid::mausBewegt, this, &THauptfenster::StringGrid2MouseMove);
}

// Call it after menuesAnlegen, which sets these pointers. The window stays the owner of the menus,
// so a caller must not delete them or use them after the window is gone.
QList<MenueGruppe> THauptfenster::menueGruppen() const
{
    return {{0, Datei1}, {2, Bearbeiten1}, {3, suchen1}, {4, Ansicht1}, {7, Tools1}};
}

// value() yields null for an index outside the list, so panel(4) with four fields, or a call
// before statusleisteAnlegen, returns an empty string.
QString THauptfenster::panel(int i) const
{
    return StatusBar1.value(i) ? StatusBar1[i]->text() : QString();
}
