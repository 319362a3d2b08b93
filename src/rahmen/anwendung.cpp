#include "rahmen/anwendung.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

namespace {

// The desktop's style, but with its standard icons made once. The styles
// build such an icon anew at every call (the title-bar buttons of the
// sub-windows at every paint, the tool buttons of every file dialog when it
// is made), and Qt's pixmap cache then keeps each new icon's scaled and
// greyed pixmaps under keys of their own: every document window opened,
// hovered or repainted and every file dialog left kilobytes behind, up to
// the cache's limit of several megabytes. The same icon each time lets the
// cache find what it already holds. The title bar's menu button shows the
// window's own icon and is left to the style.
class Bildstil : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap art, const QStyleOption *option, const QWidget *widget) const override
    {
        if (art == SP_TitleBarMenuButton || art >= SP_CustomBase)
            return QProxyStyle::standardIcon(art, option, widget);
        // Arrows point the other way for a right-to-left widget.
        const bool rechtsNachLinks = widget ? widget->layoutDirection() == Qt::RightToLeft
                                            : QGuiApplication::layoutDirection() == Qt::RightToLeft;
        const int schluessel = int(art) * 2 + (rechtsNachLinks ? 1 : 0);
        auto it = bilder.constFind(schluessel);
        if (it == bilder.constEnd())
            it = bilder.insert(schluessel, QProxyStyle::standardIcon(art, option, widget));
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

    if (!dynamic_cast<Bildstil *>(QApplication::style())) {
        if (QStyle *grundstil = QStyleFactory::create(QApplication::style()->name()))
            QApplication::setStyle(new Bildstil(grundstil));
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
