#pragma once
#include "basis/menuegruppe.h"
#include "editor/dokumentrahmen.h"

#include <QColor>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class THauptfenster;

// The frame window: holds the document windows, shows the start screen while
// none is open and offers the commands that need no document.
class TMDIForm1 : public QMainWindow, public Dokumentrahmen
{
    Q_OBJECT
public:
    explicit TMDIForm1(QWidget *eltern = nullptr);
    ~TMDIForm1() override;

    // Colours read from the settings file.
    QColor hintergrund = Qt::white;
    QColor schriftfarbe = Qt::black;
    // Set by the load and new commands just before a document window is
    // created; the new window reads it to choose between loading and an
    // empty document.
    bool neuedatei = false;
    bool neueDateiAngefordert() const override { return neuedatei; }

    QToolBar *ToolBar1;
    QAction *ToolButton1, *ToolButton2, *ToolButton3, *ToolButton4, *ToolButton5;
    QWidget *Panel1;
    QLabel *Image1;
    QMdiArea *ClientArea;

    QMenu *Datei1, *ools1, *Fenster1, *Hilfe1;
    QAction *Laden1, *Neu2, *Beenden1;
    QAction *Backupsloeschen1, *Wiederherstellen1, *Hexadezimalkonvertierer1, *Einstellungen1;
    QAction *Nebeneinander1, *Ueberlappend1, *Symboleanordnen1;
    QAction *Hilfe2, *TamberlinoximInternet1, *Info1;

    // The product's web page.
    static QString webadresse();

    void FormCreate();
    void FormShow();
    void EinstellungenLesen();

    void Laden1Click() override;
    void Neu2Click() override;
    void NewChild();
    void Beenden1Click() override;
    void Nebeneinander1Click();
    void Ueberlappend1Click();
    void Symboleanordnen1Click();
    void Hilfe2Click();
    void TamberlinoximInternet1Click();
    void Info1Click();
    void Backupsloeschen1Click();
    void Wiederherstellen1Click();
    void Hexadezimalkonvertierer1Click();
    void Einstellungen1Click();

    // Document windows, in creation order.
    QList<THauptfenster *> dokumente() const override;
    int MDIChildCount() const override;
    THauptfenster *aktivesDokument() const;
    // Start screen: the frame's tool bar and start panel.
    void startbildZeigen() override;
    bool startbildSichtbar() const;
    // Top-level menus currently in the menu bar.
    QList<QMenu *> menueleiste() const;
    // Rebuilds the menu bar from the frame's and the active document's menus.
    void menuesAktualisieren();

protected:
    void showEvent(QShowEvent *ereignis) override;
    void closeEvent(QCloseEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void fenstermenueAufbauen();
    void unterfensterAktiviert(QMdiSubWindow *fenster);

    QList<MenueGruppe> eigeneMenues;
    QMdiSubWindow *zuletztAktiv = nullptr;
    bool gezeigt = false;
    // Tiled windows are tiled again when the client area changes its size,
    // until the user moves or resizes one of them.
    bool nebeneinander = false;
    bool ordnetAn = false;
};
