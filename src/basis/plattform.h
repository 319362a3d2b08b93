#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QObject;
class QFont;
class QPrinter;
class QWidget;

// Everything modal or outside the program goes through this layer: message
// boxes, the standard file dialogs, clipboard, help and the shell. The Qt
// implementation talks to the desktop; tests install a scripted one.

enum class Antwort { OK, Ja, Nein, Abbrechen };

// One entry of the colour list the font dialog offers.
struct Farbeintrag {
    QString name;
    QColor farbe; // swatch shown beside the name
};

class Plattform
{
public:
    virtual ~Plattform() = default;

    // Error box: title "Fehler", button "OK".
    virtual void fehler(const QString &text) = 0;
    // The application's standard error box for input/output failures:
    // title "Tamberlinox", button "OK".
    virtual void anwendungsFehler(const QString &text) = 0;
    // Warning: title "Warnung", buttons "&Ja" "&Nein" and, if asked for,
    // "&Abbrechen"; "&Ja" is the default. Closing the box answers
    // "&Abbrechen" when offered, "&Nein" otherwise.
    virtual Antwort warnung(const QString &text, bool mitAbbrechen) = 0;
    // Confirmation: title "Bestätigen", buttons "&Ja" "&Nein".
    virtual Antwort bestaetigen(const QString &text) = 0;

    // Open dialog without filter; empty text when cancelled.
    virtual QString dateiOeffnen(QWidget *eltern) = 0;
    // Save dialog preset to a file name; empty text when cancelled.
    virtual QString dateiSpeichern(QWidget *eltern, const QString &vorgabe) = 0;

    // Puts plain text on the clipboard. On failure returns false and the
    // system's reason in grund.
    virtual bool zwischenablageSetzen(const QString &text, QString *grund) = 0;
    virtual QString zwischenablageText() = 0;
    // Calls melden whenever the clipboard's contents change, for as long as
    // empfaenger exists.
    virtual void zwischenablageBeobachten(QObject *empfaenger, std::function<void()> melden) = 0;

    // Help topic by keyword.
    virtual void hilfe(const QString &stichwort) = 0;
    // The shell's "open" action for a web address or mailto link.
    virtual void shellOeffnen(const QUrl &adresse) = 0;

    // --- Printing ---
    // Names of the system's printers in the system's order, and the name of
    // the system's default printer (empty when there is none).
    virtual QStringList druckerNamen() = 0;
    virtual QString standardDrucker() = 0;
    // Printer-setup dialog (paper, orientation, margins) working on drucker;
    // true when confirmed.
    virtual bool druckerEinrichten(QWidget *eltern, QPrinter &drucker) = 0;
    // Font dialog opened with schrift. The platform's dialog has no colour,
    // so a list of the given colours is added to it; farbe is the index of
    // the entry chosen at first. On OK returns true with the choice in
    // schrift and farbe.
    virtual bool schriftWaehlen(QWidget *eltern, QFont &schrift, const QList<Farbeintrag> &farben, int &farbe) = 0;
    // Print dialog on drucker, offering the page range 1..seiten, chosen
    // from the start. On OK returns true; drucker then holds the chosen
    // printer, output file and copy count, and von/bis the chosen pages
    // (both 0 when all pages were chosen).
    virtual bool druckdialog(QWidget *eltern, QPrinter &drucker, int seiten, int &von, int &bis) = 0;
    // Information box: title "Information", button "OK".
    virtual void hinweis(const QString &text) = 0;
};

Plattform &plattform();
// Installs another implementation (takes ownership); nullptr restores Qt's.
void setzePlattform(Plattform *neu);

// Message texts are built with CR between lines, as they are stored; the
// desktop shows them as line breaks.
QString meldungstextAnzeigen(const QString &text);
