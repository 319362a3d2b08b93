#pragma once
#include <QByteArray>
#include <QtGlobal>

class Zellenspeicher;

// What the data inspector needs of the document it shows: the document's
// cells, the position of its cursor, whether it is in edit mode, and a way
// to write bytes as one edit. The document window provides it; the inspector
// reads the cells where they are and keeps no copy.
class Inspektorquelle
{
public:
    virtual ~Inspektorquelle() = default;

    virtual const Zellenspeicher &inspektorSpeicher() const = 0;
    // Offset of the cursor (the first cell of the selection).
    virtual qint64 inspektorPosition() const = 0;
    // Whether values may be written (edit mode is on).
    virtual bool inspektorBearbeitbar() const = 0;
    // Overwrites bytes at 'position' as one edit, growing the document at
    // its end as typing would. The position and length have been checked.
    virtual void inspektorSchreiben(qint64 position, const QByteArray &bytes) = 0;
};
