/*
 * Offers the row addresses of a document in a combo box. Adressliste only stores a first row and a
 * count and fetches a text when data() is called. Adressbox::showPopup() builds an
 * Adressaufklappliste, which paints from the box's items and keeps its scroll position in the
 * scroll bar. A click or key there ends in Adressbox::waehlen(), which closes the popup, sets the
 * index and emits activated().
 */
#include "print/adressbox.h"

#include "dokument/zellenspeicher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

// ---- Adressliste --------------------------------------------------------

void Adressliste::setzen(const Druckquelle &d, int ersteZeile)
{
    beginResetModel();
    dokument = d;
    erste = ersteZeile;
    // With 5 grid rows and ersteZeile 1 there are 4 entries, rows 1 to 4. A first row past the
    // grid's end, or no document, gives an empty list instead of a negative count.
    anzahl = d.speicher() ? qMax(0, d.speicher()->zeilenzahl() - ersteZeile) : 0;
    endResetModel();
}

int Adressliste::rowCount(const QModelIndex &eltern) const
{
    // The list is flat: a valid parent is one of its entries, and entries have no children.
    return eltern.isValid() ? 0 : anzahl;
}

QVariant Adressliste::data(const QModelIndex &index, int rolle) const
{
    if (rolle != Qt::DisplayRole || !dokument.speicher() || index.row() < 0 || index.row() >= anzahl)
        return QVariant();
    // Column 0 of the grid holds the address text. It is read at each call, so nothing has to be
    // cached per row.
    return dokument.speicher()->hexText(0, erste + index.row());
}

// ---- Adressbox ---------------------------------------------------------

Adressaufklappliste::Adressaufklappliste(Adressbox *box)
    : QFrame(box, Qt::Popup), box(box), markiert(qMax(0, box->currentIndex()))
{
    // Each opening gets a fresh popup that is destroyed once closed. The box's QPointer then turns
    // null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setFont(box->font());
    setMouseTracking(true);
    leiste = new QScrollBar(Qt::Vertical, this);
    const int anzahl = box->count();
    // The scroll value is the index of the top row. 100 entries give 0 to 88, so the last page is
    // still full.
    leiste->setRange(0, qMax(0, anzahl - Sichtbar));
    leiste->setPageStep(Sichtbar);
    leiste->setSingleStep(1);
    leiste->setVisible(anzahl > Sichtbar);
    // The chosen entry stands at the top, or as low as the list allows.
    leiste->setValue(markiert);
    connect(leiste, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

// showPopup() repeats this sum to size the popup; a change here has to be made there too.
int Adressaufklappliste::zeilenhoehe() const
{
    return fontMetrics().height() + 4;
}

int Adressaufklappliste::obersteZeile() const
{
    return leiste->value();
}

// Gives -1 above the first row and past the last entry. The check against the frame is needed
// because integer division rounds towards zero and would count a slightly negative offset as the
// top row. With a frame of 1 and rows of 20 pixels, y = 45 is the third row in sight.
int Adressaufklappliste::zeileBei(int y) const
{
    const int zeile = obersteZeile() + (y - frameWidth()) / zeilenhoehe();
    return (y >= frameWidth() && zeile < box->count()) ? zeile : -1;
}

void Adressaufklappliste::resizeEvent(QResizeEvent *)
{
    const int breite = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect innen = contentsRect();
    // QRect::right() is the last pixel inside the rectangle, hence the + 1.
    leiste->setGeometry(innen.right() - breite + 1, innen.top(), breite, innen.height());
}

void Adressaufklappliste::paintEvent(QPaintEvent *ereignis)
{
    QFrame::paintEvent(ereignis);
    QPainter maler(this);
    const QRect innen = contentsRect().adjusted(0, 0, leiste->isVisible() ? -leiste->width() : 0, 0);
    maler.setClipRect(innen);
    maler.fillRect(innen, palette().color(QPalette::Base));
    const int zh = zeilenhoehe();
    // The loop ends at the bottom edge or after the last entry, so the cost depends on the popup's
    // height, not on the number of entries.
    for (int k = 0; k * zh < innen.height(); ++k) {
        const int zeile = obersteZeile() + k;
        if (zeile >= box->count())
            break;
        const QRect r(innen.left(), innen.top() + k * zh, innen.width(), zh);
        const bool hell = zeile == markiert;
        if (hell)
            maler.fillRect(r, palette().color(QPalette::Highlight));
        maler.setPen(palette().color(hell ? QPalette::HighlightedText : QPalette::Text));
        maler.drawText(r.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, box->itemText(zeile));
    }
}

void Adressaufklappliste::markieren(int zeile)
{
    // With no entries the upper bound below would be -1, under the lower one.
    if (box->count() == 0)
        return;
    // Callers may pass any row; page up from row 5 asks for -7 and gets 0. The list then scrolls
    // just far enough: with row 0 on top, marking row 12 moves the top to row 1.
    markiert = qBound(0, zeile, box->count() - 1);
    if (markiert < obersteZeile())
        leiste->setValue(markiert);
    else if (markiert >= obersteZeile() + Sichtbar)
        leiste->setValue(markiert - Sichtbar + 1);
    update();
}

void Adressaufklappliste::mousePressEvent(QMouseEvent *ereignis)
{
    // A popup window also receives presses outside itself; such a press closes it without
    // choosing.
    if (!rect().contains(ereignis->position().toPoint())) {
        close();
        return;
    }
    const int zeile = zeileBei(ereignis->position().toPoint().y());
    if (zeile >= 0 && ereignis->position().x() < contentsRect().right() - (leiste->isVisible() ? leiste->width() : 0))
        box->waehlen(zeile);
}

void Adressaufklappliste::mouseMoveEvent(QMouseEvent *ereignis)
{
    const int zeile = zeileBei(ereignis->position().toPoint().y());
    if (zeile >= 0 && zeile != markiert) {
        // Set directly rather than through markieren(), so that moving the mouse does not scroll
        // the list.
        markiert = zeile;
        update();
    }
}

void Adressaufklappliste::wheelEvent(QWheelEvent *ereignis)
{
    // A usual wheel notch reports 120, which makes 3 rows; the scroll bar keeps the value in its
    // range.
    leiste->setValue(leiste->value() - ereignis->angleDelta().y() / 40);
}

void Adressaufklappliste::keyPressEvent(QKeyEvent *ereignis)
{
    switch (ereignis->key()) {
    case Qt::Key_Up:
        markieren(markiert - 1);
        break;
    case Qt::Key_Down:
        markieren(markiert + 1);
        break;
    case Qt::Key_PageUp:
        markieren(markiert - Sichtbar);
        break;
    case Qt::Key_PageDown:
        markieren(markiert + Sichtbar);
        break;
    case Qt::Key_Home:
        markieren(0);
        break;
    case Qt::Key_End:
        markieren(box->count() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F4:
        // waehlen() closes this popup, but its deletion waits for the event loop, so the handler
        // can still return.
        box->waehlen(markiert);
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        break;
    }
}

Adressbox::Adressbox(QWidget *eltern) : QComboBox(eltern)
{
    setEditable(false);
    // No measuring of every entry for the box's size.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(9);
}

void Adressbox::showPopup()
{
    if (count() == 0)
        return;
    if (liste)
        liste->close();
    // QComboBox::showPopup() is not called, so Qt's own view does not open.
    liste = new Adressaufklappliste(this);
    const int zeilen = qMin(count(), int(Adressaufklappliste::Sichtbar));
    const int hoehe = zeilen * (liste->fontMetrics().height() + 4) + 2 * liste->frameWidth();
    QPoint ort = mapToGlobal(QPoint(0, height()));
    if (const QScreen *bildschirm = screen()) {
        const QRect frei = bildschirm->availableGeometry();
        // Without room below the box the popup opens above it.
        if (ort.y() + hoehe > frei.bottom())
            ort.setY(mapToGlobal(QPoint(0, 0)).y() - hoehe);
    }
    liste->setGeometry(QRect(ort, QSize(width(), hoehe)));
    liste->show();
    liste->setFocus();
}

void Adressbox::hidePopup()
{
    if (liste)
        liste->close();
}

void Adressbox::waehlen(int i)
{
    hidePopup();
    if (i < 0 || i >= count())
        return;
    setCurrentIndex(i);
    // setCurrentIndex() alone does not emit activated(), which the print dialog listens to. It is
    // sent even if the entry was already the current one.
    emit activated(i);
}

// Space counts as printable too and is left to the parent; arrows and F4 still reach Qt.
void Adressbox::keyPressEvent(QKeyEvent *ereignis)
{
    // No typing: letters would make Qt search through every entry.
    if (!ereignis->text().isEmpty() && ereignis->text().front().isPrint()) {
        ereignis->ignore();
        return;
    }
    QComboBox::keyPressEvent(ereignis);
}
