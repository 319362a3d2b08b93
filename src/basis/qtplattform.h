#pragma once
#include "basis/plattform.h"

class QtPlattform : public Plattform
{
public:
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

    // Printing.
    QStringList druckerNamen() override;
    QString standardDrucker() override;
    bool druckerEinrichten(QWidget *eltern, QPrinter &drucker) override;
    bool schriftWaehlen(QWidget *eltern, QFont &schrift, const QList<Farbeintrag> &farben, int &farbe) override;
    bool druckdialog(QWidget *eltern, QPrinter &drucker, int seiten, int &von, int &bis) override;
    void hinweis(const QString &text) override;
};
