#pragma once
#include "search/suchkette.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class Radiogruppe;
class Zellenzeile;

// What the hex and the ASCII search dialog have in common: a fixed window in
// the search font, the captions "Suchen:" and "Ersetzen:", the mode
// "Suchen"/"Ersetzen" that shows or hides the replacement controls, the
// buttons Start, Abbruch and Hilfe, the fill-up question of Start and the two
// chains handed to the document window. Each dialog places the controls and
// adds its own rows and fields.
class TSuchfenster : public QDialog
{
    Q_OBJECT
public:
    tsuchkette suchkette;
    tsuchkette ersatzkette;

    QLabel *Label1, *Label2; // "Suchen:", "Ersetzen:"
    Radiogruppe *RadioGroup1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3; // Start, Abbruch, Hilfe

    // Shows the replacement controls in replacement mode, hides them in
    // search mode; their contents stay.
    void RadioGroup1Click();
    // "Abbruch": ends the dialog with the abort result.
    void BitBtn2Click();
    // "&Hilfe": opens the dialog's help topic.
    void BitBtn3Click();

protected:
    TSuchfenster(const QString &titel, QSize groesse, const QString &hilfethema, QWidget *eltern);

    bool ersetzen() const;
    // The controls that only replacement mode shows.
    void setErsatzSteuerelemente(const QList<QWidget *> &steuerelemente);
    // Keyboard order: the search entry, the mode, the replacement entry,
    // the buttons.
    void tabReihenfolge(QWidget *suche, QWidget *ersatz);
    // The question before a replacement shorter than the search is filled
    // up with 00; true for "&Ja".
    static bool auffuellenBestaetigt();
    // Start's end: the first n cells of the search row make the search
    // chain, and in replacement mode the first n cells of the replacement
    // row the replacement chain; then the dialog closes as through its frame.
    void kettenUebergeben(const Zellenzeile *suche, const Zellenzeile *ersatz, int n);

    void keyPressEvent(QKeyEvent *ereignis) override;

private:
    QString hilfethema;
    QList<QWidget *> ersatzTeile;
};
