#pragma once
#include "inspektor/wertdeutung.h"

#include <QPointer>
#include <QPoint>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Inspektorquelle;

// The data inspector: a tool window beside the frame that shows the bytes at
// the cursor of the active document as numbers, characters and bits, one
// labelled line each. It follows the document it is told about; in edit mode
// a value typed into a number line and Enter overwrites the bytes at the
// cursor. Created once at start-up, shown and hidden from the documents'
// "&Ansicht" menus.
class TDateninspektor : public QWidget
{
    Q_OBJECT
public:
    explicit TDateninspektor(QWidget *eltern = nullptr);

    // The window it stays above (the frame).
    void setRahmen(QWidget *rahmen);

    // The document to show (the active one); 'besitzer' is its window, which
    // must call quelleEntfernen before its cells go. nullptr shows nothing.
    void setQuelle(QObject *besitzer, Inspektorquelle *quelle);
    // The document's window goes: nothing is shown any more.
    void quelleEntfernen(QObject *besitzer);
    // Something in the document changed: its cursor, its edit mode (position
    // -1), or the cell at 'position'. Only the bytes the lines read matter;
    // a hidden window catches up when it is shown.
    void aktualisieren(QObject *besitzer, qint64 position = -1);
    bool zeigt(const QObject *besitzer) const { return besitzer && besitzer == dokument; }

    Bytefolge bytefolge() const;
    void setBytefolge(Bytefolge folge);

    // The field of a line, and its text.
    QLineEdit *feld(Wertart art) const;
    QString text(Wertart art) const;
    // The line "In Konverter übernehmen" hands on: the one last clicked or
    // typed into.
    Wertart gewaehlteZeile() const { return gewaehlt; }
    void setGewaehlteZeile(Wertart art);

    QRadioButton *LittleEndian, *BigEndian;
    QLabel *Hinweis;
    QPushButton *Uebernehmen, *Hilfe, *Schliessen;

    // Shows the window beside the frame (where it was last, once moved)
    // without taking the focus from the document.
    void zeigen();

    // Enter in a number line: the typed value is written at the cursor.
    void WertEingegeben(Wertart art);
    // "In Konverter übernehmen".
    void UebernehmenClick();
    void HilfeClick();

signals:
    // Shown or hidden; the check items in the documents' menus follow.
    void sichtbarkeitGeaendert(bool sichtbar);

protected:
    void showEvent(QShowEvent *ereignis) override;
    void hideEvent(QHideEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    struct Zeile {
        Wertart art;
        QLabel *titel;
        QLineEdit *wert;
        // The text last put there; a line whose value stays the same keeps
        // what is being typed into it.
        QString gezeigt;
    };
    void anzeigen();
    void zeileZuruecksetzen(Zeile &z);
    Zeile *zeileVon(Wertart art);
    const Zeile *zeileVon(Wertart art) const;
    Inspektorquelle *aktiveQuelle() const;
    QPoint anfangsplatz() const;

    std::vector<Zeile> zeilen;
    Wertart gewaehlt = Wertart::U32;
    QPointer<QObject> dokument;
    Inspektorquelle *quelle = nullptr;
    // What the lines show now: the bytes read, in which order, and whether
    // the number lines could be written.
    Bytefenster gezeigt;
    Bytefolge gezeigteFolge = Bytefolge::Little;
    bool gezeigtBearbeitbar = false;
    bool veraltet = true;
    QPointer<QWidget> rahmen;
    // Place the window had when it was last hidden.
    QPoint platz;
    bool platzBekannt = false;
};
