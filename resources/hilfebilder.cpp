// Build-time helper: writes the program's own pictures as PNG files for the
// help pages, so the pages always show the pictures the tool bars use.
// Usage: hilfebilder <folder>

#include "basis/bilder.h"
#include "editor/verlaufbilder.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

namespace {

bool speichern(const QPixmap &bild, const QString &pfad)
{
    if (bild.save(pfad, "PNG"))
        return true;
    std::fprintf(stderr, "hilfebilder: cannot write %s\n", qPrintable(pfad));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication anwendung(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: hilfebilder <folder>\n");
        return 2;
    }
    const QDir ordner(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(ordner.path())) {
        std::fprintf(stderr, "hilfebilder: cannot create %s\n", argv[1]);
        return 1;
    }

    // Tool bar pictures at the size the pages show them.
    const QSize groesse(24, 24);
    bool gut = true;
    for (int i = 0; i < 14; ++i) {
        const QString nummer = QStringLiteral("%1.png").arg(i, 2, 10, QLatin1Char('0'));
        gut &= speichern(hauptBild(i).pixmap(groesse), ordner.filePath(QStringLiteral("haupt") + nummer));
        gut &= speichern(rahmenBild(i).pixmap(groesse), ordner.filePath(QStringLiteral("rahmen") + nummer));
    }
    for (int i = 0; i < 2; ++i)
        gut &= speichern(verlaufBild(i == 1).pixmap(groesse),
                         ordner.filePath(QStringLiteral("verlauf%1.png").arg(i)));
    gut &= speichern(titelbild().scaled(200, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                     ordner.filePath(QStringLiteral("titelbild.png")));
    return gut ? 0 : 1;
}
