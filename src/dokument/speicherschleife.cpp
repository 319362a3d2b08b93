/*
 * Copies a document to its file through callbacks, stopping at the first error or when the caller
 * cancels.
 */
#include "dokument/speicherschleife.h"

#include <algorithm>
#include <cerrno>

Speicherergebnis speicherSchleife(qint64 laenge, qint64 zeilenlaenge, qint64 blockzeilen,
                                  const Speicherschritte &schritte)
{
    Speicherergebnis ergebnis;
    // At least one row per block, as a block of 0 bytes would end the save with EIO.
    const qint64 block = std::max<qint64>(blockzeilen, 1) * zeilenlaenge;
    bool anzeigen = true;
    qint64 &pos = ergebnis.geschrieben;
    while (pos < laenge) {
        const QByteArray stueck = schritte.bytes(pos, std::min(block, laenge - pos));
        // A document that yields no bytes where it should have some is not
        // taken for a finished one.
        if (stueck.isEmpty()) {
            ergebnis.fehler = EIO;
            break;
        }
        if (const int fehler = schritte.schreiben(stueck)) {
            ergebnis.fehler = fehler;
            break;
        }
        // Advances only after a successful write, so geschrieben leaves out a failed block.
        pos += stueck.size();
        // With 32-byte rows, a last block ending at 70000 leaves 16 bytes over and shows no
        // progress. Once anzeigen is false, the clock is not asked either.
        if (!anzeigen || pos % zeilenlaenge != 0 || !schritte.faellig())
            continue;
        switch (schritte.fortschritt(pos / zeilenlaenge)) {
        case Weiter::Ja:
            break;
        case Weiter::OhneAnzeige:
            anzeigen = false;
            break;
        case Weiter::Abbrechen:
            ergebnis.abgebrochen = true;
            return ergebnis;
        }
    }
    return ergebnis;
}
