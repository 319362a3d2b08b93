#include "editor/gittermodell.h"

GitterModell::GitterModell(Art art, Zellenspeicher *speicher, QObject *eltern)
    : QAbstractTableModel(eltern), gitterArt(art), speicher(speicher)
{
    gemeldeteZeilen = speicher->zeilenzahl() - 1;
}

int GitterModell::rowCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : gemeldeteZeilen;
}

int GitterModell::columnCount(const QModelIndex &eltern) const
{
    return eltern.isValid() ? 0 : Zellenspeicher::Spalten;
}

QVariant GitterModell::data(const QModelIndex &index, int rolle) const
{
    if (!index.isValid() || (rolle != Qt::DisplayRole && rolle != Qt::EditRole))
        return QVariant();
    if (gitterArt == Art::Hex)
        return speicher->hexText(index.column() + 1, index.row() + 1);
    return speicher->asciiText(index.column(), index.row() + 1);
}

QVariant GitterModell::headerData(int abschnitt, Qt::Orientation richtung, int rolle) const
{
    if (rolle == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignTop));
    if (rolle != Qt::DisplayRole)
        return QVariant();
    if (gitterArt == Art::Ascii)
        return QString();
    if (richtung == Qt::Horizontal)
        return speicher->hexText(abschnitt + 1, 0);
    return speicher->hexText(0, abschnitt + 1);
}

Qt::ItemFlags GitterModell::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (bearbeitbar && gitterArt == Art::Hex)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GitterModell::setData(const QModelIndex &index, const QVariant &wert, int rolle)
{
    if (!index.isValid() || rolle != Qt::EditRole || gitterArt != Art::Hex || !textUebernehmen)
        return false;
    textUebernehmen(index.column() + 1, index.row() + 1, wert.toString());
    return true;
}

void GitterModell::zelleGeaendert(qint64 position)
{
    const int zeile = static_cast<int>(position / Zellenspeicher::Spalten);
    const int spalte = static_cast<int>(position % Zellenspeicher::Spalten);
    if (zeile >= gemeldeteZeilen)
        return;
    const QModelIndex i = index(zeile, spalte);
    emit dataChanged(i, i);
}

void GitterModell::adresseGeaendert(int zeile)
{
    if (zeile >= 1 && zeile <= gemeldeteZeilen)
        emit headerDataChanged(Qt::Vertical, zeile - 1, zeile - 1);
}

void GitterModell::zeilenzahlGeaendert(int, int neu)
{
    const int ziel = neu - 1;
    if (ziel > gemeldeteZeilen) {
        beginInsertRows(QModelIndex(), gemeldeteZeilen, ziel - 1);
        gemeldeteZeilen = ziel;
        endInsertRows();
    } else if (ziel < gemeldeteZeilen) {
        beginRemoveRows(QModelIndex(), ziel, gemeldeteZeilen - 1);
        gemeldeteZeilen = ziel;
        endRemoveRows();
    }
}

void GitterModell::neuAufbauen()
{
    beginResetModel();
    gemeldeteZeilen = speicher->zeilenzahl() - 1;
    endResetModel();
}

void SpeicherBeobachter::zelleGeaendert(qint64 position)
{
    hex->zelleGeaendert(position);
    ascii->zelleGeaendert(position);
}

void SpeicherBeobachter::adresseGeaendert(int zeile)
{
    hex->adresseGeaendert(zeile);
}

void SpeicherBeobachter::zeilenzahlGeaendert(int alt, int neu)
{
    hex->zeilenzahlGeaendert(alt, neu);
    ascii->zeilenzahlGeaendert(alt, neu);
}
