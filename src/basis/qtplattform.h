#pragma once
#include "basis/plattform.h"

#include <QPrintDialog>

#include <functional>

class QFileDialog;

// Qt's file dialogs and the print dialog's output-file field guess a file's
// type (icon, kind) from its contents, which reads any file the dialog lists
// or completes, on the calling thread: a file that blocks on reading, such as
// /proc/kmsg, freezes the program. These set a dialog up so that it decides
// by name and kind of entry only.
void DateidialogEinrichten(QFileDialog &dialog);
// Also offers only what printing honours: a page range and copies, without
// collating or reverse order (the preview prints copies page by page).
void DruckdialogEinrichten(QPrintDialog &dialog);
// Offers the pages 1..seiten as the page range, chosen from the start.
void DruckseitenVorwaehlen(QPrintDialog &dialog, int seiten);

// The desktop print dialog. Qt's own check of the output file (when OK is
// pressed) opens it for writing: a named pipe without a reader makes that
// wait for ever, a device can too. This dialog looks at the path's kind
// first and refuses a path that exists and is not a regular file, with the
// message 'melden' is given.
class Druckdialog : public QPrintDialog
{
public:
    Druckdialog(QPrinter *drucker, QWidget *eltern, std::function<void(const QString &)> melden);
    void accept() override;

private:
    // False, after the message, where the output file may not be opened.
    bool zielNehmbar();

    std::function<void(const QString &)> melden;
};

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
