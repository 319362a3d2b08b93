/*
 * Stands in for the screen without opening a window: requests are written to protokoll, and
 * dialogs are answered from the front of queues filled beforehand. Each answer is used up once, so
 * the queues must be in the order in which the dialogs will come. Errors, warnings and
 * confirmations pass through zeigen(), which runs beimZeigen before an answer is taken. Clipboard
 * changes reach the observers through ablageGeaendert().
 */
#include "basis/skriptplattform.h"

#include <QPrinter>

void SkriptPlattform::zeigen(const QString &art, const QString &titel, const QString &text)
{
    protokoll.append({art, titel, text});
    // An empty std::function throws when called, hence the test. As this runs before the caller
    // looks at antworten, the hook can still queue the answer to the very box it is shown.
    if (beimZeigen)
        beimZeigen(protokoll.last());
}

void SkriptPlattform::fehler(const QString &text)
{
    zeigen(QStringLiteral("fehler"), QStringLiteral("Fehler"), text);
}

void SkriptPlattform::anwendungsFehler(const QString &text)
{
    zeigen(QStringLiteral("anwendungsfehler"), QStringLiteral("Tamberlinox"), text);
}

Antwort SkriptPlattform::warnung(const QString &text, bool mitAbbrechen)
{
    zeigen(QStringLiteral("warnung"), QStringLiteral("Warnung"), text);
    if (antworten.isEmpty())
        return mitAbbrechen ? Antwort::Abbrechen : Antwort::Nein;
    Antwort a = antworten.takeFirst();
    // A box without Abbrechen cannot return it, so a queued Abbrechen turns into Nein, as Escape
    // does in the real box. The entry is used up all the same.
    if (a == Antwort::Abbrechen && !mitAbbrechen)
        a = Antwort::Nein;
    return a;
}

Antwort SkriptPlattform::bestaetigen(const QString &text)
{
    zeigen(QStringLiteral("bestaetigen"), QStringLiteral("Bestätigen"), text);
    if (antworten.isEmpty())
        return Antwort::Nein;
    Antwort a = antworten.takeFirst();
    // Any queued answer other than Ja counts as Nein, since the real box offers only these two.
    return a == Antwort::Ja ? Antwort::Ja : Antwort::Nein;
}

QString SkriptPlattform::dateiOeffnen(QWidget *)
{
    protokoll.append({QStringLiteral("oeffnen"), QString(), QString()});
    return dateinamen.isEmpty() ? QString() : dateinamen.takeFirst();
}

QString SkriptPlattform::dateiSpeichern(QWidget *, const QString &vorgabe)
{
    protokoll.append({QStringLiteral("speichern"), QString(), vorgabe});
    // The preset is only recorded, not returned. Names come from the same queue as for
    // dateiOeffnen().
    return dateinamen.isEmpty() ? QString() : dateinamen.takeFirst();
}

bool SkriptPlattform::zwischenablageSetzen(const QString &text, QString *grund)
{
    protokoll.append({QStringLiteral("zwischenablage"), QString(), text});
    // The attempt is already recorded here, so failed ones show up too. The old contents stay, no
    // observer is told, and further calls fail until ablageFehler is emptied.
    if (!ablageFehler.isEmpty()) {
        if (grund)
            *grund = ablageFehler;
        return false;
    }
    ablage = text;
    ablageGeaendert();
    return true;
}

QString SkriptPlattform::zwischenablageText()
{
    return ablage;
}

void SkriptPlattform::zwischenablageBeobachten(QObject *empfaenger, std::function<void()> melden)
{
    beobachter.append({empfaenger, std::move(melden)});
}

void SkriptPlattform::ablageAendern(const QString &text)
{
    // Unlike zwischenablageSetzen(), this writes no record and ignores ablageFehler. The text is
    // stored first, so that an observer reading the clipboard gets the new one.
    ablage = text;
    ablageGeaendert();
}

void SkriptPlattform::ablageGeaendert()
{
    // An observer may add another while it is told; work on a copy.
    const QList<Beobachter> liste = beobachter;
    // The QPointer turns null when its object is destroyed; such an entry stays in the list but is
    // passed over.
    for (const Beobachter &b : liste)
        if (b.empfaenger)
            b.melden();
}

void SkriptPlattform::hilfe(const QString &stichwort)
{
    protokoll.append({QStringLiteral("hilfe"), QString(), stichwort});
}

void SkriptPlattform::shellOeffnen(const QUrl &adresse)
{
    protokoll.append({QStringLiteral("shell"), QString(), adresse.toString()});
}

QStringList SkriptPlattform::druckerNamen()
{
    return systemDrucker;
}

QString SkriptPlattform::standardDrucker()
{
    return systemStandard;
}

bool SkriptPlattform::druckerEinrichten(QWidget *, QPrinter &)
{
    protokoll.append({QStringLiteral("einrichten"), QString(), QString()});
    // The emptiness test must come first, as takeFirst() may not be called on an empty list.
    return !einrichtungen.isEmpty() && einrichtungen.takeFirst();
}

bool SkriptPlattform::schriftWaehlen(QWidget *, QFont &schrift, const QList<Farbeintrag> &farben, int &farbe)
{
    protokoll.append({QStringLiteral("schrift"), QString(), schrift.toString()});
    // Stored before the queue is looked at, so the offer can be checked after a cancelled dialog
    // too.
    angeboteneFarben = farben;
    angeboteneFarbe = farbe;
    if (schriftwahlen.isEmpty())
        return false;
    const Schriftwahl wahl = schriftwahlen.takeFirst();
    schrift = wahl.schrift;
    farbe = wahl.farbe;
    return true;
}

bool SkriptPlattform::druckdialog(QWidget *, QPrinter &drucker, int seiten, int &von, int &bis)
{
    protokoll.append({QStringLiteral("druckdialog"), QString(), drucker.outputFileName()});
    angeboteneSeiten = seiten;
    if (druckwahlen.isEmpty())
        return false;
    const Druckwahl wahl = druckwahlen.takeFirst();
    if (!wahl.datei.isEmpty())
        drucker.setOutputFileName(wahl.datei);
    drucker.setCopyCount(wahl.kopien);
    von = wahl.von;
    bis = wahl.bis;
    return true;
}

void SkriptPlattform::hinweis(const QString &text)
{
    // Recorded directly and not through zeigen(), so beimZeigen does not run for it.
    protokoll.append({QStringLiteral("hinweis"), QStringLiteral("Information"), text});
}

QStringList SkriptPlattform::texte(const QString &art) const
{
    QStringList ergebnis;
    for (const Eintrag &e : protokoll)
        if (e.art == art)
            ergebnis.append(e.text);
    return ergebnis;
}
