/*
 * Turns key and mouse events into moves of the current cell aktuell and into text for a single
 * line edit, eingabe, that is laid over one cell. Keys reach the code by two routes: keyPressEvent
 * while the grid has the focus, eventFilter while eingabe has it, and both share navigieren. Text
 * goes to the model through textUebernehmen, on a change and again on closing. The flag offen says
 * whether editorZelle is valid, and laedt and uebernimmt bracket loading and writing so that
 * nested calls can tell them apart.
 */
#include "editor/stringgrid.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

// The grid's input: keys and mouse on the grid, and the in-place editor of
// a data cell.

// --- Keyboard and mouse ----------------------------------------------------

bool StringGrid::navigieren(QKeyEvent *ereignis)
{
    const bool umschalt = ereignis->modifiers() & Qt::ShiftModifier;
    const bool strg = ereignis->modifiers() & Qt::ControlModifier;
    QPoint ziel = aktuell;
    bool erweitern = umschalt;
    switch (ereignis->key()) {
    case Qt::Key_Left: ziel.rx() -= 1; break;
    case Qt::Key_Right: ziel.rx() += 1; break;
    case Qt::Key_Up: ziel.ry() -= 1; break;
    case Qt::Key_Down: ziel.ry() += 1; break;
    case Qt::Key_PageUp: ziel.ry() -= sichtbareZeilen(); break;
    case Qt::Key_PageDown: ziel.ry() += sichtbareZeilen(); break;
    case Qt::Key_Home:
        ziel.rx() = versatz();
        if (strg)
            ziel.ry() = 1;
        break;
    case Qt::Key_End:
        ziel.rx() = spaltenzahl() - 1;
        if (strg)
            ziel.ry() = zeilenzahl() - 1;
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        erweitern = false;
        // Shift+Tab may arrive as Backtab or as Tab with Shift, so both count as backwards. Shift
        // therefore never extends a selection here.
        const bool zurueck = ereignis->key() == Qt::Key_Backtab || umschalt;
        ziel.rx() += zurueck ? -1 : 1;
        // Tab wraps in reading order. With versatz() 1 and 17 columns, Tab at column 16 of row 3
        // gives 17 and so becomes column 1 of row 4. In the last row nothing wraps, and bewegen
        // gets column 17 as it is, just as the arrow and page keys pass on targets beyond the
        // edge.
        if (ziel.x() >= spaltenzahl() && ziel.y() < zeilenzahl() - 1)
            ziel = QPoint(versatz(), ziel.y() + 1);
        else if (ziel.x() < versatz() && ziel.y() > 1)
            ziel = QPoint(spaltenzahl() - 1, ziel.y() - 1);
        break;
    }
    default:
        return false;
    }
    bewegen(ziel, !erweitern);
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent *ereignis)
{
    if (navigieren(ereignis))
        return;
    const int taste = ereignis->key();
    if (taste == Qt::Key_F2 || taste == Qt::Key_Return || taste == Qt::Key_Enter) {
        editorOeffnen();
        return;
    }
    const QString text = ereignis->text();
    if (taste == Qt::Key_Backspace) {
        // Backspace travels as character 8, so it passes through tastenfilter and opens the editor
        // like a typed character.
        zeichenEingeben(QChar(8));
        return;
    }
    if (text.size() == 1 && text.at(0).isPrint() && !(ereignis->modifiers() & Qt::ControlModifier)) {
        zeichenEingeben(text.at(0));
        return;
    }
    QAbstractScrollArea::keyPressEvent(ereignis);
}

void StringGrid::zeichenEingeben(QChar zeichen)
{
    // The filter may replace the character in place, so it has to run before the comparison with
    // character 8 below.
    if (tastenfilter)
        tastenfilter(zeichen);
    if (!offen) {
        if (!gitterModell->istBearbeitbar() || !istDatenzelle(aktuell.x(), aktuell.y()))
            return;
        // Opening selects the whole text, so the first character replaces the cell: typing A over
        // 3F leaves A, and Backspace empties it. With the editor already open, the character goes
        // in at the cursor.
        editorOeffnen();
        if (!offen)
            return;
    }
    if (zeichen == QChar(8))
        eingabe->backspace();
    else
        eingabe->insert(QString(zeichen));
}

void StringGrid::mousePressEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(ereignis);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint z = zelleBei(ereignis->position().toPoint());
    if (!istDatenzelle(z.x(), z.y()))
        return;
    const bool erweitern = (ereignis->modifiers() & Qt::ShiftModifier) && bereich;
    bewegen(z, !erweitern);
    // Dragging starts only in a grid that allows ranges, and only from a data cell, since other
    // presses have returned above.
    ziehen = bereich;
}

void StringGrid::mouseMoveEvent(QMouseEvent *ereignis)
{
    if (ziehen && (ereignis->buttons() & Qt::LeftButton)) {
        const QPoint z = zelleBei(ereignis->position().toPoint());
        // Without the comparison with aktuell, each small movement inside one cell would trigger
        // another move.
        if (istDatenzelle(z.x(), z.y()) && z != aktuell)
            bewegen(z, false);
    }
    emit mausBewegt();
}

void StringGrid::mouseReleaseEvent(QMouseEvent *ereignis)
{
    ziehen = false;
    QAbstractScrollArea::mouseReleaseEvent(ereignis);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent *ereignis)
{
    const QPoint z = zelleBei(ereignis->position().toPoint());
    // The first press of the double click has already moved aktuell to a data cell, so a mismatch
    // means the pointer is elsewhere.
    if (z == aktuell)
        editorOeffnen();
}

// --- In-place editor -------------------------------------------------------

void StringGrid::editorOeffnen()
{
    if (offen || !gitterModell->istBearbeitbar() || !istDatenzelle(aktuell.x(), aktuell.y()))
        return;
    sichtbarMachen(aktuell);
    // offen and editorZelle must be set first: editorPlatzieren does nothing while offen is false,
    // and editorLaden reads its cell from editorZelle.
    offen = true;
    editorZelle = aktuell;
    editorLaden();
    editorPlatzieren();
    eingabe->show();
    eingabe->setFocus(Qt::OtherFocusReason);
}

void StringGrid::editorLaden()
{
    // setText reports a text change; while laedt is set, editorTextGeaendert ignores it, so
    // loading never writes back to the model.
    laedt = true;
    const QString text = zelle(editorZelle.x(), editorZelle.y());
    eingabe->setText(text);
    eingabe->selectAll();
    laedt = false;
    emit editorGeladen(editorZelle.x(), editorZelle.y(), text);
}

void StringGrid::editorTextGeaendert(const QString &text)
{
    if (laedt || !offen || !gitterModell->textUebernehmen)
        return;
    // Kept as a copy because the model call may lead to the editor closing or moving to another
    // cell, which the check afterwards detects.
    const QPoint z = editorZelle;
    uebernimmt = true;
    gitterModell->textUebernehmen(z.x(), z.y(), text);
    uebernimmt = false;
    // A text the program wrote into the cell meanwhile reloads the editor.
    if (offen && editorZelle == z && eingabe->text() != zelle(z.x(), z.y()))
        editorLaden();
}

void StringGrid::editorSchliessen()
{
    if (!offen)
        return;
    // Focus, cell and text are read before anything changes, since hiding the line edit takes its
    // focus away.
    const bool hatteFokus = eingabe->hasFocus();
    const QPoint z = editorZelle;
    const QString text = eingabe->text();
    // Cleared before the model call and hide(), so that a focus change or text notice they cause
    // finds the editor closed and does not run this again.
    offen = false;
    if (gitterModell->textUebernehmen) {
        uebernimmt = true;
        gitterModell->textUebernehmen(z.x(), z.y(), text);
        uebernimmt = false;
    }
    eingabe->hide();
    if (hatteFokus)
        setFocus(Qt::OtherFocusReason);
    viewport()->update();
}

void StringGrid::editorPlatzieren()
{
    if (!offen)
        return;
    const QRect r = zellRechteck(editorZelle.x(), editorZelle.y());
    // A cell without a visible rectangle parks the editor outside the viewport instead of hiding
    // it, so it keeps its focus and text.
    if (r.isEmpty())
        eingabe->setGeometry(-1000, -1000, 10, 10);
    else
        eingabe->setGeometry(r);
}

bool StringGrid::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == eingabe && ereignis->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Undo and redo belong to the document (its menu commands take the
        // keys while they are enabled); the editor's own line undo would
        // change the cell behind the document's back.
        const QKeyCombination k = taste->keyCombination();
        if (k == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) || k == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)
            || k == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
            || taste->matches(QKeySequence::Undo) || taste->matches(QKeySequence::Redo))
            return true;
        switch (taste->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            navigieren(taste);
            return true;
        case Qt::Key_Left:
            // The arrow leaves the cell only from the edge of the text with nothing selected. In
            // 3F, Right moves on from cursor position 2; just after loading all is selected, so
            // the first press only drops the selection.
            if (eingabe->cursorPosition() == 0 && !eingabe->hasSelectedText()) {
                navigieren(taste);
                return true;
            }
            return false;
        case Qt::Key_Right:
            if (eingabe->cursorPosition() == eingabe->text().size() && !eingabe->hasSelectedText()) {
                navigieren(taste);
                return true;
            }
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Escape takes the same way as Return, so it also hands over the text and restores
            // nothing.
            editorSchliessen();
            return true;
        default:
            break;
        }
        const QString text = taste->text();
        if (tastenfilter && text.size() == 1 && text.at(0).isPrint()
            && !(taste->modifiers() & Qt::ControlModifier)) {
            QChar zeichen = text.at(0);
            tastenfilter(zeichen);
            // A changed character is inserted here and the key swallowed; an unchanged one goes on
            // to the line edit, which inserts it itself.
            if (zeichen != text.at(0)) {
                eingabe->insert(QString(zeichen));
                return true;
            }
        }
    }
    return QAbstractScrollArea::eventFilter(objekt, ereignis);
}

void StringGrid::fokusGewechselt(QWidget *alt, QWidget *neu)
{
    const bool warHier = alt && (alt == this || alt == eingabe);
    const bool istHier = neu && (neu == this || neu == eingabe);
    if (warHier != istHier)
        viewport()->update();
    // Only a move to another control of the same window leaves the grid; a
    // dialog or message box in front of it does not.
    if (!warHier || istHier || !neu || neu->window() != window())
        return;
    // Sent while the editor is still open, so receivers run before the final text is handed over.
    emit fokusVerloren();
    editorSchliessen();
}
