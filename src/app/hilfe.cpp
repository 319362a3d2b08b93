/*
 * Builds the help file's path from the program folder on each call.
 */
#include "app/hilfe.h"

#include "app/programmordner.h"

QString hilfeDatei()
{
    return programmOrdner() + QStringLiteral("/Tamberlinox.qch");
}

void HilfeZeigen(const QString &)
{
}

QString hilfeSeiteFuer(const QString &)
{
    return QString();
}
