/*
 * Answers with a folder set at run time, otherwise with the executable's directory.
 */
#include "basis/programmordner.h"

#include <QCoreApplication>

namespace {
QString &gesetzterOrdner()
{
    static QString ordner;
    return ordner;
}
}

QString programmOrdner()
{
    if (!gesetzterOrdner().isEmpty())
        return gesetzterOrdner();
    return QCoreApplication::applicationDirPath();
}

void setzeProgrammOrdner(const QString &ordner)
{
    // An empty string ends the override.
    gesetzterOrdner() = ordner;
}
