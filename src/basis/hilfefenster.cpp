#include "basis/hilfefenster.h"

#include "basis/bilder.h"
#include "basis/plattform.h"
#include "basis/programmordner.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString sammlungsName = QStringLiteral("Tamberlinox.qhc");
const QString startseite = QStringLiteral("uebersicht.html");

// Reads pages, the style sheet and pictures out of the compiled help.
class Hilfebrowser : public QTextBrowser
{
public:
    Hilfebrowser(QHelpEngineCore *engine, QWidget *eltern) : QTextBrowser(eltern), engine(engine) {}

    QVariant loadResource(int typ, const QUrl &adresse) override
    {
        if (adresse.scheme() == QLatin1String("qthelp"))
            return engine->fileData(adresse);
        return QTextBrowser::loadResource(typ, adresse);
    }

private:
    QHelpEngineCore *engine;
};

// The one help window: contents and index on the left, the page on the right.
class Hilfefenster : public QMainWindow
{
public:
    explicit Hilfefenster(QHelpEngine *engine) : engine(engine)
    {
        setObjectName(QStringLiteral("Hilfefenster"));
        setWindowTitle(QStringLiteral("Tamberlinox - Hilfe"));
        setWindowIcon(programmIcon());
        resize(960, 680);

        browser = new Hilfebrowser(engine, this);
        browser->setObjectName(QStringLiteral("Hilfeseite"));
        // Links are followed here: pages of the help inside the window,
        // anything else (web, mail) by the desktop.
        browser->setOpenLinks(false);
        connect(browser, &QTextBrowser::anchorClicked, this, &Hilfefenster::linkOeffnen);
        connect(browser, &QTextBrowser::sourceChanged, this, &Hilfefenster::inhaltAbgleichen);

        inhalt = engine->contentWidget();
        inhalt->setObjectName(QStringLiteral("Inhalt"));
        inhalt->setHeaderHidden(true);
        connect(inhalt, &QHelpContentWidget::linkActivated, this, &Hilfefenster::seiteLaden);
        connect(engine->contentModel(), &QHelpContentModel::contentsCreated, this, [this] {
            inhalt->expandToDepth(0);
            inhaltAbgleichen(browser->source());
        });

        auto *indexSeite = new QWidget;
        auto *indexLayout = new QVBoxLayout(indexSeite);
        indexLayout->setContentsMargins(4, 6, 4, 4);
        auto *suchText = new QLabel(QStringLiteral("&Stichwort suchen:"), indexSeite);
        suchfeld = new QLineEdit(indexSeite);
        suchfeld->setObjectName(QStringLiteral("Stichwortsuche"));
        suchfeld->setClearButtonEnabled(true);
        suchText->setBuddy(suchfeld);
        index = engine->indexWidget();
        index->setObjectName(QStringLiteral("Index"));
        indexLayout->addWidget(suchText);
        indexLayout->addWidget(suchfeld);
        indexLayout->addWidget(index);
        connect(suchfeld, &QLineEdit::textChanged, index, [this](const QString &text) { index->filterIndices(text); });
        connect(suchfeld, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
        connect(index, &QHelpIndexWidget::documentActivated, this,
                [this](const QHelpLink &dokument, const QString &) { seiteLaden(dokument.url); });
        connect(index, &QHelpIndexWidget::documentsActivated, this,
                [this](const QList<QHelpLink> &dokumente, const QString &) {
                    if (!dokumente.isEmpty())
                        seiteLaden(dokumente.first().url);
                });

        auto *reiter = new QTabWidget;
        reiter->setObjectName(QStringLiteral("Navigation"));
        reiter->addTab(inhalt, QStringLiteral("&Inhalt"));
        reiter->addTab(indexSeite, QStringLiteral("In&dex"));

        auto *teiler = new QSplitter(Qt::Horizontal, this);
        teiler->addWidget(reiter);
        teiler->addWidget(browser);
        teiler->setStretchFactor(1, 1);
        teiler->setSizes({260, 700});
        setCentralWidget(teiler);

        auto *leiste = addToolBar(QStringLiteral("Navigation"));
        leiste->setObjectName(QStringLiteral("Hilfeleiste"));
        leiste->setMovable(false);
        leiste->setToolButtonStyle(Qt::ToolButtonTextOnly);
        QAction *zurueck = leiste->addAction(QStringLiteral("◀ Zurück"), browser, &QTextBrowser::backward);
        zurueck->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
        zurueck->setEnabled(false);
        connect(browser, &QTextBrowser::backwardAvailable, zurueck, &QAction::setEnabled);
        QAction *vor = leiste->addAction(QStringLiteral("Vorwärts ▶"), browser, &QTextBrowser::forward);
        vor->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
        vor->setEnabled(false);
        connect(browser, &QTextBrowser::forwardAvailable, vor, &QAction::setEnabled);
        QAction *start = leiste->addAction(QStringLiteral("Übersicht"), this, [this] { seiteLaden(startadresse()); });
        start->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
        leiste->addSeparator();
        QAction *groesser = leiste->addAction(QStringLiteral("Schrift größer"), this, [this] { browser->zoomIn(1); });
        groesser->setShortcut(QKeySequence::ZoomIn);
        QAction *kleiner = leiste->addAction(QStringLiteral("Schrift kleiner"), this, [this] { browser->zoomOut(1); });
        kleiner->setShortcut(QKeySequence::ZoomOut);

        // Esc and Ctrl+W close the help from the keyboard, wherever its
        // focus is (the page, the contents, the keyword field).
        auto *schliessen = new QAction(QStringLiteral("Schließen"), this);
        schliessen->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
        schliessen->setShortcutContext(Qt::WindowShortcut);
        connect(schliessen, &QAction::triggered, this, &QWidget::close);
        addAction(schliessen);
    }

    void zeigen(const QUrl &seite)
    {
        seiteLaden(seite);
        anModalesFensterBinden();
        setWindowState(windowState() & ~Qt::WindowMinimized);
        show();
        raise();
        activateWindow();
    }

    QUrl seite() const { return browser->source(); }

    QUrl startadresse() const
    {
        const QUrl startStichwort = adresseFuer(QStringLiteral("Übersicht"));
        if (startStichwort.isValid())
            return startStichwort;
        const QList<QUrl> seiten = engine->files(namensraum(), QString(), QStringLiteral("html"));
        for (const QUrl &s : seiten) {
            if (s.fileName() == startseite)
                return s;
        }
        return seiten.isEmpty() ? QUrl() : seiten.first();
    }

    QUrl adresseFuer(const QString &stichwort) const
    {
        const QList<QHelpLink> treffer = engine->documentsForKeyword(stichwort);
        return treffer.isEmpty() ? QUrl() : treffer.first().url;
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The dialog the help belongs to has closed: the help stands on its
        // own again.
        if (objekt == besitzer && ereignis->type() == QEvent::Hide)
            QTimer::singleShot(0, this, [this] { loesen(); });
        return QMainWindow::eventFilter(objekt, ereignis);
    }

private:
    // A modal dialog blocks input to every window that is not its own. Help
    // asked for while one is open belongs to that dialog, so that it takes
    // input and stands in front of it.
    void anModalesFensterBinden()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == this || (modal && !modal->isVisible()))
            modal = nullptr;
        if (modal == besitzer && (!modal || windowHandle()->transientParent() == modal->windowHandle()))
            return;
        if (besitzer)
            besitzer->removeEventFilter(this);
        besitzer = modal;
        // The desktop learns whose window this is when it is shown.
        const bool sichtbar = isVisible();
        if (sichtbar)
            hide();
        create();
        windowHandle()->setTransientParent(modal ? modal->windowHandle() : nullptr);
        if (modal)
            modal->installEventFilter(this);
    }

    void loesen()
    {
        if (besitzer && besitzer->isVisible())
            return;
        if (besitzer)
            besitzer->removeEventFilter(this);
        besitzer = nullptr;
        if (windowHandle())
            windowHandle()->setTransientParent(nullptr);
    }

    QString namensraum() const
    {
        const QStringList namen = engine->registeredDocumentations();
        return namen.isEmpty() ? QString() : namen.first();
    }

    void seiteLaden(const QUrl &adresse)
    {
        if (adresse.isValid())
            browser->setSource(adresse);
    }

    void linkOeffnen(const QUrl &adresse)
    {
        if (adresse.scheme() == QLatin1String("qthelp"))
            seiteLaden(adresse);
        else
            plattform().shellOeffnen(adresse);
    }

    // Marks the shown page in the table of contents.
    void inhaltAbgleichen(const QUrl &adresse)
    {
        QModelIndex eintrag = inhalt->indexOf(adresse);
        if (!eintrag.isValid()) {
            QUrl ohneAnker = adresse;
            ohneAnker.setFragment(QString());
            eintrag = inhalt->indexOf(ohneAnker);
        }
        if (eintrag.isValid())
            inhalt->setCurrentIndex(eintrag);
    }

    QHelpEngine *engine;
    Hilfebrowser *browser = nullptr;
    QHelpContentWidget *inhalt = nullptr;
    QHelpIndexWidget *index = nullptr;
    QLineEdit *suchfeld = nullptr;
    QPointer<QWidget> besitzer; // the modal dialog the help belongs to
};

// The help engine, set up for one help file, and the window that uses it.
struct Hilfezustand {
    QString datei;                   // canonical path of the .qch in use
    QHelpEngine *engine = nullptr;
    QTemporaryDir *ablage = nullptr; // private collection, when one is needed
    QPointer<Hilfefenster> fenster;
};

Hilfezustand *&zustandZeiger()
{
    static Hilfezustand *zustand = nullptr;
    return zustand;
}

void abbauen()
{
    Hilfezustand *z = zustandZeiger();
    if (!z)
        return;
    // The window holds widgets of the engine: it goes first.
    delete z->fenster.data();
    delete z->engine;
    delete z->ablage;
    z->engine = nullptr;
    z->ablage = nullptr;
    z->datei.clear();
}

// Runs while the application object still exists, so the window and the
// engine are freed before the widgets' infrastructure goes.
void beimEnde()
{
    abbauen();
    delete zustandZeiger();
    zustandZeiger() = nullptr;
}

Hilfezustand &zustand()
{
    if (!zustandZeiger()) {
        zustandZeiger() = new Hilfezustand;
        qAddPostRoutine(beimEnde);
    }
    return *zustandZeiger();
}

QHelpEngine *neueEngine(const QString &sammlung, bool nurLesen)
{
    auto *engine = new QHelpEngine(sammlung);
    engine->setReadOnly(nurLesen);
    engine->setUsesFilterEngine(true);
    return engine;
}

// The collection shipped beside the help file, if it registers exactly that
// file. It is only read, so it may lie in a folder the user cannot write.
QHelpEngine *beigelegteSammlung(const QString &datei, const QString &namensraum)
{
    const QString sammlung = QFileInfo(datei).dir().filePath(sammlungsName);
    if (!QFileInfo(sammlung).isFile())
        return nullptr;
    QHelpEngine *engine = neueEngine(sammlung, true);
    if (engine->setupData() && engine->registeredDocumentations().contains(namensraum)
        && QFileInfo(engine->documentationFileName(namensraum)).canonicalFilePath() == datei)
        return engine;
    delete engine;
    return nullptr;
}

// A collection of our own in a temporary folder with the help file
// registered in it; used when the shipped collection is missing or names
// another file (the files were moved or copied apart).
QHelpEngine *eigeneSammlung(const QTemporaryDir &ablage, const QString &datei)
{
    if (!ablage.isValid())
        return nullptr;
    QHelpEngine *engine = neueEngine(ablage.filePath(sammlungsName), false);
    if (engine->setupData() && engine->registerDocumentation(datei) && engine->setupData())
        return engine;
    delete engine;
    return nullptr;
}

// Makes sure the engine serves the current help file. False when there is
// no usable help file.
bool einrichten()
{
    Hilfezustand &z = zustand();
    const QFileInfo info(hilfeDatei());
    const QString datei = info.isFile() ? info.canonicalFilePath() : QString();
    if (z.engine && z.datei == datei)
        return true;
    abbauen();
    if (datei.isEmpty())
        return false;
    const QString namensraum = QHelpEngineCore::namespaceName(datei);
    if (namensraum.isEmpty())
        return false;

    QHelpEngine *engine = beigelegteSammlung(datei, namensraum);
    QTemporaryDir *ablage = nullptr;
    if (!engine) {
        ablage = new QTemporaryDir;
        engine = eigeneSammlung(*ablage, datei);
        if (!engine) {
            delete ablage;
            return false;
        }
    }
    z.datei = datei;
    z.engine = engine;
    z.ablage = ablage;
    return true;
}

QUrl adresseFuer(const QString &stichwort)
{
    const QList<QHelpLink> treffer = zustand().engine->documentsForKeyword(stichwort);
    return treffer.isEmpty() ? QUrl() : treffer.first().url;
}

} // namespace

QString hilfeDatei()
{
    return programmOrdner() + QStringLiteral("/Tamberlinox.qch");
}

void HilfeZeigen(const QString &stichwort)
{
    if (!einrichten()) {
        plattform().fehler(QStringLiteral("Die Hilfedatei \"%1\" wurde nicht gefunden oder ist beschädigt.")
                               .arg(QDir::toNativeSeparators(hilfeDatei())));
        return;
    }
    Hilfezustand &z = zustand();
    if (!z.fenster)
        z.fenster = new Hilfefenster(z.engine);
    QUrl seite = adresseFuer(stichwort);
    if (!seite.isValid())
        seite = z.fenster->startadresse();
    z.fenster->zeigen(seite);
}

QString hilfeSeiteFuer(const QString &stichwort)
{
    if (!einrichten())
        return QString();
    return adresseFuer(stichwort).fileName();
}

QWidget *hilfefenster()
{
    Hilfezustand *z = zustandZeiger();
    return z ? z->fenster.data() : nullptr;
}

QUrl hilfeAktuelleSeite()
{
    Hilfezustand *z = zustandZeiger();
    return z && z->fenster ? z->fenster->seite() : QUrl();
}
