#pragma once
#include "basis/plattform.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>

// Scripted platform for tests: answers come from queues, every question is
// recorded. An empty queue answers "&Abbrechen" (or "&Nein" where that is
// not offered), cancels file dialogs and succeeds on the clipboard.
class SkriptPlattform : public Plattform
{
public:
    struct Eintrag {
        QString art;   // "fehler", "anwendungsfehler", "warnung", "bestaetigen",
                       // "oeffnen", "speichern", "hilfe", "shell", "zwischenablage",
                       // "einrichten", "schrift", "druckdialog", "hinweis"
        QString titel; // window title of a message box
        QString text;  // message text, preset file name, keyword or address;
                   // the preset font (QFont::toString) of the font dialog;
                   // the preset output file of the print dialog
    };

    QList<Antwort> antworten;   // for warnung and bestaetigen
    QStringList dateinamen;     // for the open and save dialogs; "" cancels
    QString ablageFehler;       // non-empty: the clipboard fails with this reason
    QString ablage;             // clipboard contents (set directly: no change is reported)
    QList<Eintrag> protokoll;
    // Runs for every message box while it would be on the screen (fehler,
    // anwendungsfehler, warnung, bestaetigen), after it was recorded.
    std::function<void(const Eintrag &)> beimZeigen;

    void fehler(const QString &text) override;
    void anwendungsFehler(const QString &text) override;
    Antwort warnung(const QString &text, bool mitAbbrechen) override;
    Antwort bestaetigen(const QString &text) override;
    QString dateiOeffnen(QWidget *eltern) override;
    QString dateiSpeichern(QWidget *eltern, const QString &vorgabe) override;
    bool zwischenablageSetzen(const QString &text, QString *grund) override;
    QString zwischenablageText() override;
    void zwischenablageBeobachten(QObject *empfaenger, std::function<void()> melden) override;
    void hilfe(const QString &stichwort) override;
    void shellOeffnen(const QUrl &adresse) override;

    // Printing. The system's printers; none unless a test sets them.
    QStringList systemDrucker;
    QString systemStandard;
    // Answers of the printer-setup dialog; an empty queue cancels.
    QList<bool> einrichtungen;
    // Answers of the font dialog; an empty queue cancels.
    struct Schriftwahl {
        QFont schrift;
        int farbe = 0; // index into the offered colours
    };
    QList<Schriftwahl> schriftwahlen;
    QList<Farbeintrag> angeboteneFarben; // colours the font dialog last offered
    int angeboteneFarbe = -1;            // and the entry it opened with
    // Answers of the print dialog; an empty queue cancels. von/bis 0: all
    // pages. datei: output file, empty keeps the preset one.
    struct Druckwahl {
        int von = 0;
        int bis = 0;
        int kopien = 1;
        QString datei;
    };
    QList<Druckwahl> druckwahlen;
    int angeboteneSeiten = 0; // page count the print dialog last offered

    QStringList druckerNamen() override;
    QString standardDrucker() override;
    bool druckerEinrichten(QWidget *eltern, QPrinter &drucker) override;
    bool schriftWaehlen(QWidget *eltern, QFont &schrift, const QList<Farbeintrag> &farben, int &farbe) override;
    bool druckdialog(QWidget *eltern, QPrinter &drucker, int seiten, int &von, int &bis) override;
    void hinweis(const QString &text) override;

    // Texts of all recorded entries of one kind, in order.
    QStringList texte(const QString &art) const;

    // Puts text on the clipboard as another program would and reports the
    // change to the observers.
    void ablageAendern(const QString &text);

private:
    void ablageGeaendert();
    void zeigen(const QString &art, const QString &titel, const QString &text);

    struct Beobachter {
        QPointer<QObject> empfaenger;
        std::function<void()> melden;
    };
    QList<Beobachter> beobachter;
};
