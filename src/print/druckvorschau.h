#pragma once
#include "print/seitenansicht.h"
#include "print/zoomfeld.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QPagedPaintDevice;
class QTabWidget;
class QToolBar;
class Seitenbilder;
class Seitenlayout;

// The print preview: the print range laid out on page images, one tab per
// page, with zoom, page navigation and printing of the page images.
class TDruckvorschau : public QMainWindow
{
    Q_OBJECT
public:
    explicit TDruckvorschau(QWidget *eltern = nullptr);
    ~TDruckvorschau() override;

    // Shows the window with pages laid out afresh from the print dialog's
    // range and document; a preview already on screen is only raised.
    // False when the print font is too large for the page (nothing shown).
    bool zeigen();

    QTabWidget *pagecontrol1 = nullptr;
    QList<Seitenansicht *> image1;
    int seitenanzahl = 0; // index of the last page
    int shoehe = 0;       // natural size of a page image
    int sweite = 0;

    QToolBar *ToolBar1, *ToolBar2;
    QAction *ToolButton1, *ToolButton3, *ToolButton6, *ToolButton7, *ToolButton8, *ToolButton9, *ToolButton11,
        *ToolButton12, *ToolButton13;
    Zoomfeld *ComboBox1;
    QLabel *Label1;
    QAction *Drucken1, *Seitenansichtschliessen1, *grsserzoomen1, *kleinerzoomen1, *Originalgroesse1, *ersteSeite1,
        *Seitezurueck1, *Seitevor1, *letzteSeite1, *Hilfe2;

    // The page images of the current page set (none while closed).
    Seitenbilder *bilder() const { return seitenbilder.get(); }
    const Seitenlayout *layout() const { return seitenlayout.get(); }
    // Index of the page shown.
    int aktuelleSeite() const;

    bool FormShow();
    void SeiteAnlegen(int i);
    bool SeitenAufbauen();
    void ToolButton1Click();
    void Seitenansichtschliessen1Click();
    void ToolButton3Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton11Click();
    void ToolButton12Click();
    void Originalgroesse1Click();
    void ComboBox1Change();
    void Hilfe2Click();
    void ZoomAnwenden();

    // Prints pages von..bis (0-based, inclusive) in 'kopien' copies, in the
    // order 1, 2, 3, 1, 2, 3, onto the printer as the platform's print
    // dialog left it. A PDF is written whole or not at all.
    void DruckenAusfuehren(int von, int bis, int kopien);
    // The PDF file name the print dialog offers: the document's name with
    // ".pdf", in the document's folder.
    QString pdfVorgabe() const;

protected:
    void closeEvent(QCloseEvent *ereignis) override;

private:
    void menuesAnlegen();
    void werkzeugleisteAnlegen();
    void seitenVerwerfen();
    bool blaetterZeichnen(QPagedPaintDevice &geraet, int von, int bis, int kopien);
    // Whether a sheet of 'blatt' printer pixels has another shape than the
    // one the pages were laid out for.
    bool anderesBlatt(QSize blatt) const;

    std::shared_ptr<Seitenlayout> seitenlayout;
    std::shared_ptr<Seitenbilder> seitenbilder;
    QString dateiname;
    // The sheet the pages were laid out for: printable area in printer
    // pixels, and paper and orientation for the message.
    QSize blattGelegt;
    QString papierGelegt;
};
