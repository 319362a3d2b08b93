#pragma once
#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Contiguous bytes of a document, one byte per byte. Large buffers are taken
// straight from the system in 2 MiB aligned pieces and marked for huge
// pages, so that filling hundreds of megabytes costs few page faults.
class Bytepuffer
{
public:
    Bytepuffer() = default;
    ~Bytepuffer();
    Bytepuffer(const Bytepuffer &) = delete;
    Bytepuffer &operator=(const Bytepuffer &) = delete;

    qint64 size() const { return laenge; }
    const char *constData() const { return daten; }
    char *data() { return daten; }
    char operator[](qint64 i) const { return daten[i]; }
    char &operator[](qint64 i) { return daten[i]; }

    void reserve(qint64 kapazitaet);
    void append(const char *bytes, qint64 anzahl);
    void append(char byte) { append(&byte, 1); }
    void truncate(qint64 neu)
    {
        if (neu < laenge)
            laenge = neu;
    }
    // Empties the buffer and gives its memory back.
    void clear();

    // Room for 'anzahl' more bytes at the end, to be filled directly (for
    // example by read()); 'anhaengen' then counts the bytes actually written.
    char *platzAmEnde(qint64 anzahl);
    void anhaengen(qint64 anzahl) { laenge += anzahl; }

    // Reads up to 'anzahl' bytes of the file open as 'fd', from its first
    // byte, into the reserved room after the end, on a thread of its own
    // while the caller goes on (with the backup copy). The bytes are not
    // counted: the owner takes them with anhaengen() as they arrive.
    // Fresh memory is filled as it is read, one pass instead of mapping it
    // first. Stops early at the file's end or at an error; the owner's own
    // reading then carries on from there and meets the error itself.
    void vorlesen(int fd, qint64 anzahl);
    // End (as a length of the buffer) of the bytes read ahead so far; waits
    // until it is past 'bisher' or the reader has stopped.
    qint64 vorgelesenNach(qint64 bisher);
    // End of the bytes read ahead so far, without waiting.
    qint64 vorgelesen();
    // Maps up to 'anzahl' more bytes of the room the reader has not reached
    // yet, working from its far end towards the reader, on the calling
    // thread: two threads then fill fresh memory side by side, and the
    // reader finds those pages ready. No byte is changed. False when there
    // is nothing left to do (the two have met, or the reader has stopped).
    bool hintenVorbelegen(qint64 anzahl);
    // Whether a reader was started and not yet ended.
    bool liestVor() const { return leser.joinable(); }
    // Stops the reader and waits for it. Every member that moves or frees
    // the memory calls it first, so the reader never writes into memory that
    // is gone.
    void vorlesenBeenden();

private:
    void freigeben();

    char *daten = nullptr;
    qint64 laenge = 0;
    qint64 kapazitaet = 0;
    void *block = nullptr;    // the mapping behind 'daten'
    qint64 blockgroesse = 0;  // its length

    std::thread leser;
    std::atomic<bool> leserHalt{false};
    std::mutex leserSperre;
    std::condition_variable leserSignal;
    qint64 leserEnde = 0;    // end of the bytes read ahead (under leserSperre)
    qint64 leserZiel = 0;    // where the reader stops
    qint64 vorbelegtAb = 0;  // start of the memory mapped from the far end
    bool leserFertig = true; // (under leserSperre)
};
