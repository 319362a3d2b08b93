#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Which catalogue lines a backup dialog's action works on, and the
// catalogue after it, window-free. Every step is one pass over the lines
// (a hash of the lines wanted), so a catalogue of any length is handled in
// time proportional to it.

struct Katalogauswahl {
    // Marked entries whose line may be used (see zeileVerwendbar), in the
    // list's order.
    QList<qsizetype> gewaehlt;
    // Marked entries that are left alone because their line is not one the
    // program writes (a blank line is not counted: it names nothing).
    QList<qsizetype> uebergangen;
};

// 'zeilen' are the dialog's entries, 'markiert' their check marks (as many).
// A line is usable when it is well formed and the line after it is well
// formed too, blank, or missing (see zeileVerwendbar).
Katalogauswahl auswahlTreffen(const QStringList &zeilen, const QList<bool> &markiert);

// Of 'gewuenscht' (lines in the list's order), the positions of those still
// in the catalogue 'aktuell': each line of 'aktuell' answers for one entry
// only, so a line listed twice but in the catalogue once is acted on once.
QList<qsizetype> nochImKatalog(const QStringList &aktuell, const QStringList &gewuenscht);

// 'aktuell' without the lines handled: each line of 'erledigt' takes away
// one equal line (the first not yet taken); all other lines, also those
// added meanwhile by another instance, stay in their order.
QStringList ohneErledigte(const QStringList &aktuell, const QStringList &erledigt);

// The one message that names the marked lines left alone, at most
// 'hoechstens' of them with the number of the others; empty for none.
QString uebergangenText(const QStringList &zeilen, qsizetype hoechstens = 20);

// The messages of one action as the text of one box: each on its own,
// at most 'hoechstens' with the number of the others; empty for none.
QString berichtText(const QStringList &meldungen, qsizetype hoechstens = 10);
