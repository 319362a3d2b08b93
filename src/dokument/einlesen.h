#pragma once
#include <QtGlobal>

#include <functional>

class Zellenspeicher;

// Reads a file's bytes into a document's store: in large blocks, the bytes
// up to the size the directory entry gave by several threads side by side
// (each filling its own pieces of one buffer), the rest on the calling
// thread. The calling thread waits meanwhile and shows the status. Knows no
// window: whether the status is due, showing it and whether the load goes
// on are asked through the callbacks.
//
// A pass is the step that takes one byte; pass n takes the byte at offset
// n - 1. Every 20th pass may show the status, before its byte is taken.

// How a read ended.
enum class Leseende {
    Fertig,       // the file's end was reached
    Angehalten,   // the caller asked to stop: the bytes so far are kept
    Verlassen,    // the caller went away with the store: it was not touched again
    Lesefehler,   // a read failed; 'fehler' holds the error number
    ZuGross,      // the file holds more than Zellenspeicher::groessteLaenge bytes
    KeinSpeicher, // no memory for the bytes; the store holds those read so far
};

struct Leseergebnis {
    Leseende ende = Leseende::Fertig;
    int fehler = 0;
};

// What the caller wants after the status of a pass was shown.
enum class Weiterlesen {
    Ja,
    Anhalten,  // take this pass's byte, then stop
    Verlassen, // stop at once: the store is gone
};

struct Leserueckmeldung {
    // Whether the status is due at the next status pass (messages have not
    // run for a while). Asked at every status pass that is 'abstand' passes
    // after the last one asked.
    std::function<bool()> faellig;
    // Shows the status of pass n (a multiple of 20) and lets messages run.
    std::function<Weiterlesen(qint64 n)> melden;
    // Passes between two questions to 'faellig', a multiple of 20: 20 asks
    // at every status pass; more saves looking at the clock millions of
    // times in a large file.
    qint64 abstand = 20;
    // Called once before several threads begin to read side by side (and
    // not at all when one reads alone): the moment to let the window paint
    // what it shows while the processors are still free. Answers as
    // 'melden' does; a stop is taken at the first status pass (20), which
    // then shows the status whether due or not. May be absent.
    std::function<Weiterlesen()> vorDemLesen;
    // Threads reading side by side; 0: as many as the processors this
    // process may use allow. One reads on the calling thread alone.
    int leser = 0;
};

// Appends the bytes of the open file 'fd' from offset 0 to the empty store
// 'ziel'. 'groesse' is the size the directory entry gave (the file may
// still be longer or shorter); room for it is reserved first. Bytes read
// side by side reach the store only once they are all read (or the read
// stops): while the status of those passes is shown the store is empty,
// and a caller that goes away with it leaves it untouched.
Leseergebnis DateiEinlesen(int fd, qint64 groesse, Zellenspeicher &ziel, const Leserueckmeldung &rueckmeldung);
