#include "rahmen/anwendung.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>

namespace {

// The desktop's style, but with the buttons of the sub-windows' title bars
// made once. The styles build these icons anew from their pixel data at
// every paint of a title bar, and Qt's pixmap cache then keeps each new
// icon's scaled pixmaps under a key of its own: every document window
// opened, hovered or repainted left a few kilobytes behind, up to the
// cache's limit of several megabytes. The same icon each time lets the
// cache find what it already holds.
class Titelleistenstil : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap art, const QStyleOption *option, const QWidget *widget) const override
    {
        if (art < SP_TitleBarMinButton || art > SP_DockWidgetCloseButton)
            return QProxyStyle::standardIcon(art, option, widget);
        auto it = bilder.constFind(art);
        if (it == bilder.constEnd())
            it = bilder.insert(art, QProxyStyle::standardIcon(art, option, widget));
        return it.value();
    }

private:
    mutable QHash<int, QIcon> bilder;
};

}

void AnwendungEinrichten()
{
    QApplication::setApplicationName(QStringLiteral("Tamberlinox"));
    QApplication::setDesktopFileName(QStringLiteral("tamberlinox"));
    // No display name: Qt would append it to every window title.

    if (!dynamic_cast<Titelleistenstil *>(QApplication::style())) {
        if (QStyle *grundstil = QStyleFactory::create(QApplication::style()->name()))
            QApplication::setStyle(new Titelleistenstil(grundstil));
    }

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
