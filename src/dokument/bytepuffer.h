#pragma once
#include <QtGlobal>

// Contiguous bytes of a document, one byte per byte. Small buffers live on
// the heap; large ones are taken straight from the system in 2 MiB aligned
// pieces and marked for huge pages, so that filling hundreds of megabytes
// costs few page faults.
class Bytepuffer
{
public:
    Bytepuffer() = default;
    ~Bytepuffer();
    Bytepuffer(const Bytepuffer &) = delete;
    Bytepuffer &operator=(const Bytepuffer &) = delete;
    // Hands the memory over; the other buffer is left empty.
    Bytepuffer(Bytepuffer &&andere) noexcept { tauschen(andere); }
    Bytepuffer &operator=(Bytepuffer &&andere) noexcept
    {
        Bytepuffer leer;
        leer.tauschen(andere);
        tauschen(leer);
        return *this;
    }
    void tauschen(Bytepuffer &andere) noexcept;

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

private:
    void freigeben();

    char *daten = nullptr;
    qint64 laenge = 0;
    qint64 kapazitaet = 0;
    void *block = nullptr;    // the mapping behind 'daten'; none: 'daten' is from the heap
    qint64 blockgroesse = 0;  // its length
};
