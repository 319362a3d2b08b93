#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

class Zellenspeicher;

// What printing reads from a document: its cells and its file name, held by
// the document's window. The window is watched: once it is closed, the
// source has no cells and no name.
class Druckquelle
{
public:
    Druckquelle() = default;
    Druckquelle(const QObject *besitzer, const Zellenspeicher &speicher, const QString &dateiname)
        : besitzer(besitzer), zellen(&speicher), name(&dateiname)
    {
    }

    // The document's cells, or none.
    const Zellenspeicher *speicher() const { return besitzer ? zellen : nullptr; }
    QString dateiname() const { return besitzer ? *name : QString(); }
    // The window holding the document.
    const QObject *fenster() const { return besitzer.data(); }

private:
    QPointer<const QObject> besitzer;
    const Zellenspeicher *zellen = nullptr;
    const QString *name = nullptr;
};
