/*
 * Builds the controls of the search dialogs: a row of cells, a group of radio buttons and a text
 * field for byte characters. The row's string list holds the cell texts, and its single editor
 * mirrors the current cell. Typing runs from the event filter through the editor's textChanged
 * into the list and out as a signal; setZelle and setSpalte go the other way, from the list into
 * the editor, with laedt set so that nothing is reported. The text field keeps its limit in a
 * validator that compares each new text with the length before the change, which textChanged
 * refreshes afterwards.
 */
#include "search/suchfelder.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

QFont suchSchrift(bool fett)
{
    QFont schrift(QStringLiteral("DejaVu Sans Mono"));
    schrift.setStyleHint(QFont::TypeWriter);
    // Pixels, not points: the cells have fixed pixel sizes, so the text must not grow with the
    // screen's DPI.
    schrift.setPixelSize(11);
    schrift.setBold(fett);
    return schrift;
}

QLabel *ueberschrift(const QString &text, QWidget *eltern)
{
    auto *label = new QLabel(text, eltern);
    QFont schrift = suchSchrift(true);
    schrift.setUnderline(true);
    schrift.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    label->setFont(schrift);
    label->adjustSize();
    return label;
}

// --- Zellenzeile -----------------------------------------------------------

Zellenzeile::Zellenzeile(int spalten, int spaltenbreite, bool bearbeitbar, QWidget *eltern)
    : QFrame(eltern), anzahl(std::clamp(spalten, 1, Hoechstzahl)), breite(spaltenbreite), bearbeitbar(bearbeitbar)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // All 32 texts exist from the start, however many columns are shown, so texte can be indexed
    // up to Hoechstzahl - 1.
    for (int i = 0; i < Hoechstzahl; ++i)
        texte.append(QString());
    setAutoFillBackground(true);
    setBackgroundRole(bearbeitbar ? QPalette::Base : QPalette::Button);
    // Without an editor eingabe stays null. editorLaden and editorPlatzieren do not test for that,
    // so their callers must.
    if (!bearbeitbar) {
        setFocusPolicy(Qt::NoFocus);
        return;
    }
    eingabe = new QLineEdit(this);
    eingabe->setFrame(false);
    eingabe->setTextMargins(0, 0, 0, 0);
    eingabe->setContentsMargins(0, 0, 0, 0);
    eingabe->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(eingabe);
    connect(eingabe, &QLineEdit::textChanged, this, &Zellenzeile::editorTextGeaendert);
    // Cell 0 is current and empty, as the new editor is, so it has to be placed but not loaded.
    editorPlatzieren();
}

QRect Zellenzeile::zellRechteck(int spalte) const
{
    const QRect innen = contentsRect();
    // The step of breite + 1 leaves one pixel for the grid line: at a width of 17, cell 2 starts
    // 36 pixels from the inner left edge.
    return QRect(innen.left() + spalte * (breite + 1), innen.top(), breite, Zeilenhoehe);
}

void Zellenzeile::setSpaltenzahl(int n)
{
    n = std::clamp(n, 1, Hoechstzahl);
    if (n == anzahl)
        return;
    anzahl = n;
    // anzahl must be set by now, as setSpalte clamps to it. Going from 32 to 16 columns with cell
    // 20 current moves the editor to cell 15.
    if (aktuell >= anzahl)
        setSpalte(anzahl - 1);
    update();
}

void Zellenzeile::setZelle(int spalte, const QString &text)
{
    if (spalte < 0 || spalte >= Hoechstzahl || texte[spalte] == text)
        return;
    texte[spalte] = text;
    // A reload selects the whole text and so loses the caret; it is left out when the editor
    // already shows this text.
    if (eingabe && spalte == aktuell && eingabe->text() != text)
        editorLaden();
    update(zellRechteck(spalte));
}

void Zellenzeile::leeren()
{
    for (int i = 0; i < Hoechstzahl; ++i)
        setZelle(i, QString());
}

int Zellenzeile::fuehrendeGefuellte() const
{
    int n = 0;
    while (n < anzahl && !texte[n].isEmpty())
        ++n;
    return n;
}

void Zellenzeile::setSpalte(int spalte)
{
    spalte = std::clamp(spalte, 0, anzahl - 1);
    if (spalte == aktuell)
        return;
    // Both editor calls read aktuell, so it changes first. The old cell needs no saving, since its
    // text went into the list with each keystroke.
    aktuell = spalte;
    if (eingabe) {
        editorPlatzieren();
        editorLaden();
    }
    update();
}

void Zellenzeile::editorLaden()
{
    // setText emits textChanged at once; laedt makes editorTextGeaendert ignore it, so the
    // program's text is not reported as the user's.
    laedt = true;
    eingabe->setText(texte[aktuell]);
    eingabe->selectAll();
    laedt = false;
}

void Zellenzeile::editorPlatzieren()
{
    eingabe->setGeometry(zellRechteck(aktuell));
}

void Zellenzeile::editorTextGeaendert(const QString &text)
{
    if (laedt)
        return;
    const int spalte = aktuell;
    texte[spalte] = text;
    update(zellRechteck(spalte));
    // The signal comes last, so a receiver may move to another cell or rewrite this one.
    emit zelleGeaendert(spalte);
}

void Zellenzeile::paintEvent(QPaintEvent *ereignis)
{
    QFrame::paintEvent(ereignis);
    QPainter maler(this);
    maler.setFont(font());
    const QColor linie = palette().color(QPalette::Mid);
    for (int c = 0; c < anzahl; ++c) {
        const QRect r = zellRechteck(c);
        // The lines lie one pixel outside the cell's rectangle, so a cell also counts as touched
        // when just its line needs painting.
        if (!r.intersects(ereignis->rect().adjusted(-1, -1, 1, 1)))
            continue;
        maler.setPen(linie);
        maler.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1);
        maler.drawLine(r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1);
        // The editor covers the cell but not its lines, which is why they are drawn before this
        // test.
        if (eingabe && c == aktuell)
            continue;
        maler.setPen(palette().color(bearbeitbar ? QPalette::Text : QPalette::ButtonText));
        maler.save();
        // Keeps a text wider than the cell out of its neighbour.
        maler.setClipRect(r);
        maler.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, texte[c]);
        maler.restore();
    }
}

void Zellenzeile::mousePressEvent(QMouseEvent *ereignis)
{
    if (!eingabe) {
        QFrame::mousePressEvent(ereignis);
        return;
    }
    for (int c = 0; c < anzahl; ++c) {
        // One pixel more to the right and below gives a click on a grid line to the cell before
        // it. A click beyond the last cell changes no cell but still focuses the editor.
        if (zellRechteck(c).adjusted(0, 0, 1, 1).contains(ereignis->position().toPoint())) {
            setSpalte(c);
            break;
        }
    }
    eingabe->setFocus(Qt::MouseFocusReason);
}

// The result is true in every case: eventFilter hands it on as "key consumed", so Qt does not move
// the focus a second time.
bool Zellenzeile::weiter(bool vorwaerts)
{
    // Tab goes from every cell to the next one, an empty one too, so that
    // what is typed next lands in the row; only from the last cell does it
    // move on to the next control.
    if (vorwaerts && aktuell == anzahl - 1)
        focusNextPrevChild(true);
    else if (!vorwaerts && aktuell == 0)
        focusNextPrevChild(false);
    else
        setSpalte(aktuell + (vorwaerts ? 1 : -1));
    return true;
}

bool Zellenzeile::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Coming into the row from the keyboard or the window's activation
    // selects the cell's text, as moving to a cell does, so that typing
    // replaces it.
    if (objekt == eingabe && ereignis->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(ereignis)->reason() != Qt::MouseFocusReason)
        eingabe->selectAll();
    if (objekt != eingabe || ereignis->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objekt, ereignis);
    auto *taste = static_cast<QKeyEvent *>(ereignis);
    // Shift is left out here because Shift+Tab arrives as Key_Backtab with Shift set.
    const bool ohneZusatz = !(taste->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Ctrl+Tab and Ctrl+Shift+Tab leave the row from any cell.
    const bool nurStrg = (taste->modifiers() & Qt::ControlModifier)
                         && !(taste->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
    switch (taste->key()) {
    case Qt::Key_Tab:
        if (nurStrg) {
            focusNextPrevChild(!(taste->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (ohneZusatz && !(taste->modifiers() & Qt::ShiftModifier))
            return weiter(true);
        break;
    case Qt::Key_Backtab:
        if (nurStrg) {
            focusNextPrevChild(false);
            return true;
        }
        if (ohneZusatz)
            return weiter(false);
        break;
    case Qt::Key_Left:
        // With a selection the key stays in the editor, which dissolves it first. Shift+Left stays
        // there too and goes on selecting.
        if (taste->modifiers() == Qt::NoModifier && eingabe->cursorPosition() == 0 && !eingabe->hasSelectedText()
            && aktuell > 0) {
            setSpalte(aktuell - 1);
            return true;
        }
        break;
    case Qt::Key_Right:
        if (taste->modifiers() == Qt::NoModifier && eingabe->cursorPosition() == eingabe->text().size()
            && !eingabe->hasSelectedText() && aktuell < anzahl - 1) {
            setSpalte(aktuell + 1);
            return true;
        }
        break;
    default:
        break;
    }
    const QString text = taste->text();
    // Keys without text and control characters such as Backspace bypass the filter.
    if (tastenfilter && text.size() == 1 && text.at(0).isPrint()) {
        QChar zeichen = text.at(0);
        tastenfilter(zeichen);
        if (zeichen != text.at(0)) {
            // The replacement event passes through this event filter again, so tastenfilter must
            // leave its own results unchanged. With "a" made "A", the second pass sees "A",
            // changes nothing and lets the editor have it; a filter that swapped the two would
            // never end.
            QKeyEvent ersatz(QEvent::KeyPress, taste->key(), taste->modifiers(), QString(zeichen),
                             taste->isAutoRepeat(), taste->count());
            QCoreApplication::sendEvent(eingabe, &ersatz);
            return true;
        }
    }
    return QFrame::eventFilter(objekt, ereignis);
}

// --- Radiogruppe -----------------------------------------------------------

Radiogruppe::Radiogruppe(const QStringList &eintraege, QWidget *eltern) : QGroupBox(eltern)
{
    auto *spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(3, 2, 0, 2);
    spalte->setSpacing(2);
    for (const QString &eintrag : eintraege) {
        auto *knopf = new QRadioButton(eintrag, this);
        spalte->addWidget(knopf);
        knoepfe.append(knopf);
        // A change toggles two buttons, one off and one on; reacting to "on" alone gives one
        // signal for it.
        connect(knopf, &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                emit gewechselt();
        });
    }
}

// Gives -1 while no button is checked, as after construction.
int Radiogruppe::itemIndex() const
{
    for (int i = 0; i < knoepfe.size(); ++i)
        if (knoepfe[i]->isChecked())
            return i;
    return -1;
}

void Radiogruppe::setItemIndex(int index)
{
    // value() gives null for an index out of range, which leaves the selection as it is.
    if (QRadioButton *k = knoepfe.value(index))
        k->setChecked(true);
}

// --- Textfeld --------------------------------------------------------------

// Drops every character above code 255 from what is typed or pasted, then
// cuts what is still too long for the field. Qt would cut a pasted text to
// the field's room before any check, so the limit is kept here instead, in
// this order: ten "€" and thirty letters pasted give thirty letters.
class Textfeld::ByteZeichen : public QValidator
{
public:
    explicit ByteZeichen(Textfeld *feld) : QValidator(feld), feld(feld) {}
    // Corrects the text in place and accepts every result. The cursor moves back by the characters
    // dropped before it: "a€b" with the cursor at 3 becomes "ab" with the cursor at 2.
    State validate(QString &eingabe, int &position) const override
    {
        int vorCursor = 0;
        QString ergebnis;
        ergebnis.reserve(eingabe.size());
        for (int i = 0; i < eingabe.size(); ++i) {
            if (eingabe.at(i).unicode() <= 0xFF)
                ergebnis.append(eingabe.at(i));
            else if (i < position)
                ++vorCursor;
        }
        position -= vorCursor;
        // What was just put in ends at the cursor; its end goes first.
        const qsizetype zuviel = ergebnis.size() - feld->erlaubteLaenge();
        if (zuviel > 0) {
            // With limit 4, "xy" put into "ABC" after "B" gives "ABxyC" with the cursor at 4 and
            // one character too many; "y" goes, leaving "ABxC" and the cursor at 3. The clamp
            // keeps the start of the cut from falling below 0 when the cursor stands near the
            // front.
            const qsizetype bis = std::clamp<qsizetype>(position, zuviel, ergebnis.size());
            ergebnis.remove(bis - zuviel, zuviel);
            position = static_cast<int>(bis - zuviel);
        }
        // Characters are only ever removed, so equal sizes mean equal texts.
        if (ergebnis.size() != eingabe.size())
            eingabe = ergebnis;
        return Acceptable;
    }

private:
    Textfeld *feld;
};

Textfeld::Textfeld(QWidget *eltern) : QLineEdit(eltern)
{
    setValidator(new ByteZeichen(this));
    // After every change the allowed length is taken anew, so that a text
    // longer than the limit can be shortened but not lengthened.
    connect(this, &QLineEdit::textChanged, this, [this] { bisherigeLaenge = text().size(); });
}

qsizetype Textfeld::erlaubteLaenge() const
{
    // Ten characters under a limit of 4 allow ten; once they are cut to seven, seven. Without a
    // limit, maxLength() still holds.
    const qsizetype grenze = obergrenze == 0 ? maxLength() : obergrenze;
    return std::max(grenze, bisherigeLaenge);
}

void Textfeld::setGrenze(int grenze)
{
    obergrenze = std::max(0, grenze);
}

void Textfeld::setzeText(const QString &text)
{
    // The program's own text is never cut.
    bisherigeLaenge = text.size();
    // setText runs the validator too, so the length had to be raised beforehand. Characters above
    // 255 are dropped even here.
    setText(text);
}
