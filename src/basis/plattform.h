#pragma once
#include <QString>
#include <QUrl>

#include <functional>

class QObject;
class QWidget;

// Everything modal or outside the program goes through this layer: message
// boxes, the standard file dialogs, clipboard, help and the shell. The Qt
// implementation talks to the desktop; tests install a scripted one.

enum class Antwort { OK, Ja, Nein, Abbrechen };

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
};

Plattform &plattform();
// Installs another implementation (takes ownership); nullptr restores Qt's.
void setzePlattform(Plattform *neu);

// Message texts are built with CR between lines, as they are stored; the
// desktop shows them as line breaks.
QString meldungstextAnzeigen(const QString &text);
