#pragma once
#include <QByteArray>
#include <QtGlobal>

#include <functional>

// The write loop of a save, without windows: the document's bytes go to the
// file a block of whole rows at a time; after a completed row, when it is
// due, the caller shows the progress, lets messages run and says how to go
// on. Progress thus belongs to completed rows only, never to a part of one.

// How the loop goes on after the caller has shown the progress.
enum class Weiter {
    Ja,          // on, showing the progress again when due
    OhneAnzeige, // on to the end without showing the progress again
    Abbrechen,   // stop here
};

struct Speicherschritte {
    // The document's bytes [pos, pos + anzahl).
    std::function<QByteArray(qint64 pos, qint64 anzahl)> bytes;
    // Writes them behind those before; 0 or the error number.
    std::function<int(const QByteArray &)> schreiben;
    // Whether the progress is due now (a look at the clock).
    std::function<bool()> faellig;
    // 'zeilen' rows are complete: show it, let messages run, say how to go
    // on.
    std::function<Weiter(qint64 zeilen)> fortschritt;
};

struct Speicherergebnis {
    int fehler = 0;           // error number of the write that failed, or 0
    bool abgebrochen = false; // stopped by the caller
    qint64 geschrieben = 0;   // bytes written
};

// Writes 'laenge' bytes in rows of 'zeilenlaenge' bytes, 'blockzeilen' rows
// between two looks at the clock.
Speicherergebnis speicherSchleife(qint64 laenge, qint64 zeilenlaenge, qint64 blockzeilen,
                                  const Speicherschritte &schritte);
