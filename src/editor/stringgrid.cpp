#include "editor/stringgrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

StringGrid::StringGrid(GitterModell *modell, QWidget *eltern) : QTableView(eltern), gitterModell(modell)
{
    setModel(modell);
    setItemDelegate(new ZellenDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (modell->art() == GitterModell::Art::Ascii)
        verticalHeader()->hide();
    // The corner above the address column carries the header text of
    // column 0.
    if (auto *ecke = findChild<QAbstractButton *>())
        ecke->installEventFilter(this);
    setCornerButtonEnabled(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &StringGrid::obenLinksGeaendert);
}

QString StringGrid::zelle(int spalte, int zeile) const
{
    const int s = spalte - versatz();
    if (zeile == 0)
        return gitterModell->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    if (s < 0)
        return gitterModell->headerData(zeile - 1, Qt::Vertical, Qt::DisplayRole).toString();
    return gitterModell->data(gitterModell->index(zeile - 1, s), Qt::DisplayRole).toString();
}

int StringGrid::spalte() const
{
    const QModelIndex i = currentIndex();
    return (i.isValid() ? i.column() : 0) + versatz();
}

int StringGrid::zeile() const
{
    const QModelIndex i = currentIndex();
    return (i.isValid() ? i.row() : 0) + 1;
}

void StringGrid::setAktuelleZelle(int spalte, int zeile)
{
    const QModelIndex i = gitterModell->index(zeile - 1, spalte - versatz());
    if (i.isValid())
        setCurrentIndex(i);
}

Auswahl StringGrid::auswahl() const
{
    const QItemSelection s = selectionModel()->selection();
    if (s.isEmpty())
        return {spalte(), zeile(), spalte(), zeile()};
    const QItemSelectionRange &b = s.first();
    return {b.left() + versatz(), b.top() + 1, b.right() + versatz(), b.bottom() + 1};
}

void StringGrid::setAuswahl(const Auswahl &a)
{
    const int l = std::max(0, a.links - versatz());
    const int r = std::min(gitterModell->columnCount() - 1, a.rechts - versatz());
    const int o = std::max(0, a.oben - 1);
    const int u = std::min(gitterModell->rowCount() - 1, a.unten - 1);
    if (l > r || o > u)
        return;
    const QItemSelection s(gitterModell->index(o, l), gitterModell->index(u, r));
    selectionModel()->select(s, QItemSelectionModel::ClearAndSelect);
}

void StringGrid::setBereichsauswahl(bool erlaubt)
{
    setSelectionMode(erlaubt ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

int StringGrid::obersteZeile() const
{
    return verticalScrollBar()->value() + 1;
}

void StringGrid::setObersteZeile(int zeile)
{
    verticalScrollBar()->setValue(zeile - 1);
}

void StringGrid::setSpaltenbreite(int spalte, int breite)
{
    const int s = spalte - versatz();
    if (s < 0)
        verticalHeader()->setFixedWidth(breite + linie());
    else
        horizontalHeader()->resizeSection(s, breite + linie());
}

int StringGrid::spaltenbreite(int spalte) const
{
    const int s = spalte - versatz();
    if (s < 0)
        return verticalHeader()->width() - linie();
    return horizontalHeader()->sectionSize(s) - linie();
}

void StringGrid::setStandardZeilenhoehe(int hoehe)
{
    zeilenhoehe = hoehe;
    verticalHeader()->setDefaultSectionSize(hoehe + linie());
    horizontalHeader()->setFixedHeight(hoehe + linie());
}

int StringGrid::standardZeilenhoehe() const
{
    return zeilenhoehe;
}

void StringGrid::setSchrift(const QFont &schrift)
{
    setFont(schrift);
    horizontalHeader()->setFont(schrift);
    verticalHeader()->setFont(schrift);
    // Sizes are the grid's own; keep them after the font change.
    verticalHeader()->setDefaultSectionSize(zeilenhoehe + linie());
}

void StringGrid::setFarben(const QColor &hintergrund, const QColor &schrift)
{
    zellHintergrund = hintergrund;
    zellSchrift = schrift;
    viewport()->update();
}

void StringGrid::mouseMoveEvent(QMouseEvent *ereignis)
{
    QTableView::mouseMoveEvent(ereignis);
    emit mausBewegt();
}

void StringGrid::currentChanged(const QModelIndex &aktuell, const QModelIndex &vorher)
{
    if (vorher.isValid())
        emit zelleVerlassen(vorher.column() + versatz(), vorher.row() + 1);
    QTableView::currentChanged(aktuell, vorher);
}

void StringGrid::focusOutEvent(QFocusEvent *ereignis)
{
    QTableView::focusOutEvent(ereignis);
    emit fokusVerloren();
}

bool StringGrid::eventFilter(QObject *objekt, QEvent *ereignis)
{
    auto *ecke = qobject_cast<QAbstractButton *>(objekt);
    if (ecke && ereignis->type() == QEvent::Paint && gitterModell->art() == GitterModell::Art::Hex) {
        QPainter maler(ecke);
        QStyleOptionHeader option;
        option.initFrom(ecke);
        option.rect = ecke->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = zelle(0, 0);
        option.textAlignment = Qt::AlignLeft | Qt::AlignTop;
        maler.setFont(horizontalHeader()->font());
        style()->drawControl(QStyle::CE_Header, &option, &maler, ecke);
        return true;
    }
    return QTableView::eventFilter(objekt, ereignis);
}

ZellenDelegate::ZellenDelegate(StringGrid *gitter) : QStyledItemDelegate(gitter), gitter(gitter)
{
}

void ZellenDelegate::paint(QPainter *maler, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool ausgewaehlt = option.state & QStyle::State_Selected;
    const bool fokussiert = index == gitter->currentIndex() && gitter->hasFocus();
    if (ausgewaehlt && !fokussiert) {
        QStyledItemDelegate::paint(maler, option, index);
        return;
    }
    maler->save();
    maler->fillRect(option.rect, gitter->hintergrund());
    maler->setPen(gitter->schriftfarbe());
    maler->setFont(option.font);
    maler->setClipRect(option.rect);
    maler->drawText(option.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                    index.data(Qt::DisplayRole).toString());
    maler->restore();
}
