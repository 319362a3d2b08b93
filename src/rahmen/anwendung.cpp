#include "rahmen/anwendung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void AnwendungEinrichten()
{
    QApplication::setApplicationName(QStringLiteral("Tamberlinox"));
    QApplication::setDesktopFileName(QStringLiteral("tamberlinox"));
    // No display name: Qt would append it to every window title.

    // The user interface is German whatever the system's language. Without
    // the translation files Qt's own texts stay English.
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    QLocale::setDefault(deutsch);
    const QString ordner = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString &katalog : {QStringLiteral("qtbase"), QStringLiteral("qt_help")}) {
        auto *uebersetzung = new QTranslator(qApp);
        if (uebersetzung->load(deutsch, katalog, QStringLiteral("_"), ordner))
            QApplication::installTranslator(uebersetzung);
        else
            delete uebersetzung;
    }
}
