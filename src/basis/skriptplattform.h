#pragma once
#include "basis/plattform.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

// Scripted platform for tests: answers come from queues, every question is
// recorded. An empty queue answers "&Abbrechen" (or "&Nein" where that is
// not offered), cancels file dialogs and succeeds on the clipboard.
class SkriptPlattform : public Plattform
{
public:
    struct Eintrag {
        QString art;   // "fehler", "anwendungsfehler", "warnung", "bestaetigen",
                       // "oeffnen", "speichern", "hilfe", "shell", "zwischenablage"
        QString titel; // window title of a message box
        QString text;  // message text, preset file name, keyword or address
    };

    QList<Antwort> antworten;   // for warnung and bestaetigen
    QStringList dateinamen;     // for the open and save dialogs; "" cancels
    QString ablageFehler;       // non-empty: the clipboard fails with this reason
    QString ablage;             // clipboard contents (set directly: no change is reported)
    QList<Eintrag> protokoll;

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

    // Texts of all recorded entries of one kind, in order.
    QStringList texte(const QString &art) const;

    // Puts text on the clipboard as another program would and reports the
    // change to the observers.
    void ablageAendern(const QString &text);

private:
    void ablageGeaendert();

    struct Beobachter {
        QPointer<QObject> empfaenger;
        std::function<void()> melden;
    };
    QList<Beobachter> beobachter;
};
