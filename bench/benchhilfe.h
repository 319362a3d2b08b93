#pragma once
// Shared pieces of the benchmarks.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include "basis/fensterliste.h"
#include "basis/programmordner.h"
#include "basis/skriptplattform.h"
#include "rahmen/fensteranlegen.h"
#include "rahmen/rahmenfenster.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

// Pseudo-random bytes (a linear congruential generator from 'saat'); the
// generator's state after them, to go on with.
inline quint32 zufall(char *ziel, qint64 n, quint32 saat)
{
    quint32 x = saat;
    for (qint64 i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        ziel[i] = char(x >> 24);
    }
    return x;
}

// Best of a few runs, in seconds.
inline double bestzeit(const std::function<void()> &lauf, int runden = 3)
{
    double beste = 1e30;
    for (int i = 0; i < runden; ++i) {
        QElapsedTimer uhr;
        uhr.start();
        lauf();
        beste = std::min(beste, uhr.nsecsElapsed() / 1e9);
    }
    return beste;
}

// Writes a file of pseudo-random bytes in 1 MiB blocks.
inline bool testdateiAnlegen(const QString &pfad, qint64 groesse, quint32 saat)
{
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1 << 20, '\0');
    quint32 x = saat;
    for (qint64 geschrieben = 0; geschrieben < groesse; geschrieben += block.size()) {
        x = zufall(block.data(), block.size(), x);
        const qint64 n = qMin<qint64>(block.size(), groesse - geschrieben);
        if (f.write(block.constData(), n) != n)
            return false;
    }
    return f.flush();
}

// Makes 'ordner' the program's folder, with a backup folder and an empty
// catalogue, as the installation brings them.
inline void programmordnerEinrichten(const QString &ordner)
{
    setzeProgrammOrdner(ordner);
    QDir(ordner).mkpath(QStringLiteral("BACKUP"));
    QFile katalog(ordner + QStringLiteral("/BACKUP/backup.lis"));
    if (katalog.open(QIODevice::WriteOnly))
        katalog.write("\xEF\xBB\xBF");
}

// The program's windows with the frame on the screen, answering through a
// scripted platform (owned by the platform layer), which is returned.
inline SkriptPlattform *benchfensterAnlegen()
{
    auto *skript = new SkriptPlattform;
    setzePlattform(skript);
    FensterAnlegen();
    fenster().MDIForm1->show();
    QCoreApplication::processEvents();
    return skript;
}

// Peak resident memory of this process so far.
inline qint64 spitzeRssBytes()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return qint64(r.ru_maxrss) * 1024;
}

// One figure: "name: value".
inline void messwert(const char *name, double wert)
{
    std::printf("%s: %.3f\n", name, wert);
    std::fflush(stdout);
}
