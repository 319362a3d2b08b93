#pragma once
#include "inspektor/inspektorquelle.h"

#include <QObject>

class THauptfenster;

// A document window as the data inspector sees it: its cells, the first
// cell of its hex grid's selection, its edit mode, and writing bytes there as
// one edit. Tells the inspector when the cursor, the edit mode or a cell
// changes, whatever changed it (typing, replacing, undo), and that the
// document goes before its cells do.
class Inspektoranbindung : public QObject, public Inspektorquelle
{
    Q_OBJECT
public:
    explicit Inspektoranbindung(THauptfenster *dokument);
    ~Inspektoranbindung() override;

    const Zellenspeicher &inspektorSpeicher() const override;
    qint64 inspektorPosition() const override;
    bool inspektorBearbeitbar() const override;
    void inspektorSchreiben(qint64 position, const QByteArray &bytes) override;

    // The document became the active one: the inspector shows it.
    void aktiviert();

private:
    void melden(qint64 position = -1);

    THauptfenster *dokument;
};
