/*
 * Turns a broken property into a message on stderr and an abort, and treats a failed open or short
 * write the same way.
 */
#include "fuzzhilfe.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

void eigenschaftVerletzt(const char *bedingung, const char *datei, int zeile)
{
    std::fprintf(stderr, "\n== property broken: %s (%s:%d)\n", bedingung, datei, zeile);
    std::abort();
}

void dateiSetzen(const QString &pfad, const char *daten, qint64 anzahl)
{
    QFile datei(pfad);
    PRUEFEN(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    PRUEFEN(datei.write(daten, anzahl) == anzahl);
}
