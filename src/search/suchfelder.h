#pragma once
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QStringList>

#include <functional>

class QRadioButton;

// Controls shared by the two search dialogs.

// The dialogs' monospaced font (DejaVu Sans Mono, installed with
// fonts-dejavu-core) at 11 pixels: two digits fit a 17-pixel cell and the
// captions fit the room left of the rows.
QFont suchSchrift(bool fett = false);

class QLabel;
// A caption left of a row: bold and underlined, set a little closer so that
// "Ersetzen:" ends before the row beside it.
QLabel *ueberschrift(const QString &text, QWidget *eltern);

// One row of text cells of equal width with grid lines between them, as the
// search dialogs show bytes and characters. An editable row keeps a one-line
// editor open over its current cell: every change the user makes to the
// editor's text goes to the cell at once and is reported; a text the program
// writes into that cell reloads the editor. Tab moves to the next cell,
// empty or not, and from the last cell on to the next control; Shift+Tab
// goes back the same way; Ctrl+Tab and Ctrl+Shift+Tab leave the row from any
// cell. Left and Right move on to the neighbouring cell at the edges of the
// editor's text.
class Zellenzeile : public QFrame
{
    Q_OBJECT
public:
    static constexpr int Hoechstzahl = 32;
    static constexpr int Zeilenhoehe = 24;

    Zellenzeile(int spalten, int spaltenbreite, bool bearbeitbar, QWidget *eltern = nullptr);

    int spaltenzahl() const { return anzahl; }
    // Columns shown (1..32); the texts of hidden columns are kept.
    void setSpaltenzahl(int n);

    // Texts of the cells 0..31, shown or not.
    QString zelle(int spalte) const { return texte.value(spalte); }
    void setZelle(int spalte, const QString &text);
    // Empties every cell.
    void leeren();
    // Number of filled cells from cell 0 on up to the first empty one, among
    // the columns shown.
    int fuehrendeGefuellte() const;

    // The current cell (where the editor stands).
    int spalte() const { return aktuell; }
    void setSpalte(int spalte);
    QLineEdit *editor() const { return eingabe; }
    // Rectangle of a cell inside the widget.
    QRect zellRechteck(int spalte) const;

    // Sees every typed character before it takes effect and may change it.
    std::function<void(QChar &zeichen)> tastenfilter;

signals:
    // The user changed the text of this cell; the cell already holds it.
    void zelleGeaendert(int spalte);

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void editorLaden();
    void editorPlatzieren();
    void editorTextGeaendert(const QString &text);
    bool weiter(bool vorwaerts);

    int anzahl;
    int breite;
    bool bearbeitbar;
    QStringList texte;
    int aktuell = 0;
    QLineEdit *eingabe = nullptr;
    bool laedt = false;
};

// Two choices, "Suchen" (index 0) and "Ersetzen" (index 1), in a frame;
// the arrow keys move between them.
class Radiogruppe : public QGroupBox
{
    Q_OBJECT
public:
    Radiogruppe(const QStringList &eintraege, QWidget *eltern = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton *knopf(int index) const { return knoepfe.value(index); }

signals:
    // The selection changed, by the user or the program.
    void gewechselt();

private:
    QList<QRadioButton *> knoepfe;
};

// A one-line text field for characters that stand for bytes: characters
// above code 255 are refused as they are typed or pasted. Its limit works as
// a limit on typing only: text already in the field is not shortened when
// the limit drops below its length. A limit of 0 means no limit.
class Textfeld : public QLineEdit
{
    Q_OBJECT
public:
    explicit Textfeld(QWidget *eltern = nullptr);
    int grenze() const { return obergrenze; }
    void setGrenze(int grenze);
    // Puts a text into the field as the program (not as a user change).
    void setzeText(const QString &text);

private:
    class ByteZeichen;
    // The length a change may bring the text to: the limit, or the text's
    // length before the change where that is longer.
    qsizetype erlaubteLaenge() const;
    int obergrenze = 0;
    qsizetype bisherigeLaenge = 0;
};
