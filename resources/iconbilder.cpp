// Build-time helper: writes the program's icon as PNG files of the sizes the
// desktop's icon theme takes (hicolor/<n>x<n>/apps/tamberlinox.png), drawn
// by the same code as the program's window icon.
// Usage: iconbilder <folder>

#include "basis/bilder.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication anwendung(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: iconbilder <folder>\n");
        return 2;
    }
    bool gut = true;
    for (const int n : {16, 24, 32, 48, 64, 128, 256}) {
        const QString ordner = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(n);
        const QString pfad = ordner + QStringLiteral("/tamberlinox.png");
        const QPixmap bild = programmIcon().pixmap(n, n);
        if (!QDir().mkpath(ordner) || bild.size() != QSize(n, n) || !bild.save(pfad, "PNG")) {
            std::fprintf(stderr, "iconbilder: cannot write %s\n", qPrintable(pfad));
            gut = false;
        }
    }
    return gut ? 0 : 1;
}
