/*
 * Finds where two byte sequences differ and keeps that result current while either of them
 * changes. A scan reads both sides block by block and passes equal and differing offsets to a
 * collector, which turns them into runs. A full comparison covers the shorter length; an update
 * cuts or rescans the list only where needed and splices the new runs in. The list of runs, its
 * byte total and the lengths last compared have to change together, and the lookups are binary
 * searches that depend on the runs being sorted and apart.
 */
#include "vergleich/vergleich.h"

#include "basis/iofehler.h"
#include "dokument/bereichsmenge.h"
#include "dokument/hexcodec.h"
#include "dokument/zellenspeicher.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes read from each side at a time.
constexpr qint64 Blockgroesse = 1 << 20;
// Inside a block, pieces of this size are compared with memcmp first; only a
// piece that differs is looked at byte by byte.
constexpr qint64 Stueck = 4096;

// Runs hold their offsets as int32_t, and the exclusive end of a run can equal the file's length,
// so this is the longest length whose ends still fit.
constexpr qint64 GroessteLaenge = 2147483647;

// Collects the runs of a scan from left to right.
struct Laufsammler {
    std::vector<Lauf> &aus;
    // -1 means that no run is open; offset 0 is a valid start.
    qint64 offen = -1; // start of the run being collected

    // Ends the open run before p, the offset of an equal byte or the end of the scan. Differences
    // at 5, 6 and 7 followed by an equal byte at 8 give [5, 8). Without an open run nothing
    // happens, so one call is enough for a whole equal stretch.
    void gleich(qint64 p)
    {
        if (offen < 0)
            return;
        if (!aus.empty() && aus.back().bis == offen)
            aus.back().bis = static_cast<int32_t>(p);
        else
            aus.push_back({static_cast<int32_t>(offen), static_cast<int32_t>(p)});
        offen = -1;
    }
    // Only the first differing byte sets the start. Nothing closes a run at the border of a piece
    // or block, so a run that crosses one stays whole.
    void verschieden(qint64 p)
    {
        if (offen < 0)
            offen = p;
    }
};

// The differences of x and y (n bytes at offset 'basis'): equal pieces go
// by memcmp, equal words of a differing piece by one comparison each.
void unterschiedeIn(const char *x, const char *y, qint64 n, qint64 basis, Laufsammler &s)
{
    for (qint64 anfang = 0; anfang < n; anfang += Stueck) {
        const qint64 ende = std::min(n, anfang + Stueck);
        if (std::memcmp(x + anfang, y + anfang, size_t(ende - anfang)) == 0) {
            s.gleich(basis + anfang);
            continue;
        }
        qint64 i = anfang;
        while (i < ende) {
            // Whole words are compared while eight bytes remain; the last one to seven bytes of a
            // piece go singly below. memcpy is used because x + i need not be aligned for a
            // uint64_t.
            if (i + 8 <= ende) {
                uint64_t u, v;
                std::memcpy(&u, x + i, 8);
                std::memcpy(&v, y + i, 8);
                if (u == v) {
                    s.gleich(basis + i);
                    i += 8;
                    continue;
                }
                // This loop moves i to the end of the word itself, so the outer loop goes on with
                // the next word.
                for (const qint64 wortende = i + 8; i < wortende; ++i) {
                    if (x[i] != y[i])
                        s.verschieden(basis + i);
                    else
                        s.gleich(basis + i);
                }
                continue;
            }
            if (x[i] != y[i])
                s.verschieden(basis + i);
            else
                s.gleich(basis + i);
            ++i;
        }
    }
}

} // namespace

qint64 Speicherseite::laenge() const
{
    return speicher.dokumentEnde();
}

// Without a deviating cell in the range the store's own memory is handed out and nothing is
// copied. Otherwise the raw bytes are copied and the deviating ones overwritten: with pos 4096, a
// cell at 4100 sets puffer[4].
const char *Speicherseite::block(qint64 pos, qint64 anzahl, char *puffer)
{
    const char *roh = speicher.rohdaten() + pos;
    const auto &abweichend = speicher.abweichendeHexZellen();
    auto it = abweichend.lower_bound(pos);
    if (it == abweichend.end() || it->first >= pos + anzahl)
        return roh;
    // A cell whose text is not two digits is saved as the value of its text.
    std::memcpy(puffer, roh, size_t(anzahl));
    for (; it != abweichend.end() && it->first < pos + anzahl; ++it)
        puffer[it->first - pos] = static_cast<char>(HexWert(it->second));
    return puffer;
}

Dateiseite::~Dateiseite()
{
    ::close(fd);
}

std::unique_ptr<Dateiseite> Dateiseite::oeffnen(const QString &pfad, QString *meldung)
{
    const QByteArray name = QFile::encodeName(pfad);
    // Without blocking, so that a FIFO put in the file's place cannot hang
    // the program; only a regular file is read.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (meldung)
            *meldung = oeffnenFehlerText(pfad, errno);
        return nullptr;
    }
    // The checks look at the opened descriptor, not at the path again, so they hold for the very
    // file that is read later.
    struct stat st {};
    int fehler = 0;
    if (::fstat(fd, &st) != 0)
        fehler = errno;
    else if (!S_ISREG(st.st_mode))
        fehler = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    else if (st.st_size > GroessteLaenge)
        fehler = EFBIG;
    if (fehler) {
        ::close(fd);
        if (meldung)
            *meldung = oeffnenFehlerText(pfad, fehler);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on the object owns
    // fd and closes it.
    return std::unique_ptr<Dateiseite>(new Dateiseite(fd, st.st_size, pfad));
}

const char *Dateiseite::block(qint64 pos, qint64 anzahl, char *puffer)
{
    qint64 gelesen = 0;
    // pread may deliver fewer bytes than asked for, so the loop goes on behind what has arrived.
    // The position is passed with each call, so no file offset has to be kept between blocks.
    while (gelesen < anzahl) {
        const ssize_t n = ::pread(fd, puffer + gelesen, size_t(anzahl - gelesen), off_t(pos + gelesen));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fehlertext = oeffnenFehlerText(pfad, errno);
            return nullptr;
        }
        if (n == 0) {
            // The file has become shorter since it was opened.
            fehlertext = oeffnenFehlerText(pfad, EIO);
            return nullptr;
        }
        gelesen += n;
    }
    return puffer;
}

Vergleich::Vergleich(std::unique_ptr<Vergleichsseite> a, std::unique_ptr<Vergleichsseite> b)
{
    seiten[0] = std::move(a);
    seiten[1] = std::move(b);
}

bool Vergleich::abtasten(qint64 von, qint64 bis, std::vector<Lauf> &aus, QString &fehler)
{
    if (von >= bis)
        return true;
    // The buffers are no larger than the range, so checking three changed cells takes two buffers
    // of three bytes. A range of 2500000 bytes is read as two blocks of 1048576 and one of 402848.
    const qint64 groesse = std::min(Blockgroesse, bis - von);
    std::unique_ptr<char[]> puffer[2] = {std::make_unique<char[]>(size_t(groesse)),
                                         std::make_unique<char[]>(size_t(groesse))};
    Laufsammler sammler{aus};
    for (qint64 pos = von; pos < bis; pos += groesse) {
        const qint64 n = std::min(groesse, bis - pos);
        const char *x = seiten[0]->block(pos, n, puffer[0].get());
        // The second side is not read once the first has failed. A null y therefore covers both
        // failures, and x tells whose message to take.
        const char *y = x ? seiten[1]->block(pos, n, puffer[1].get()) : nullptr;
        if (!y) {
            fehler = x ? seiten[1]->meldung() : seiten[0]->meldung();
            return false;
        }
        unterschiedeIn(x, y, n, pos, sammler);
    }
    // A run that is still open reaches the end of the range and would be lost without this call.
    sammler.gleich(bis);
    return true;
}

bool Vergleich::vergleichen()
{
    liste.clear();
    summe = 0;
    fehlertext.clear();
    laengen[0] = seiten[0]->laenge();
    laengen[1] = seiten[1]->laenge();
    // The scan fills a list of its own, so a read that fails halfway leaves no partial result in
    // liste.
    std::vector<Lauf> neu;
    if (!abtasten(0, std::min(laengen[0], laengen[1]), neu, fehlertext))
        return false;
    liste = std::move(neu);
    for (const Lauf &l : liste)
        summe += l.bis - l.von;
    return true;
}

// With runs [2, 6), [8, 12), [20, 22) and ende 10, the first stays, the second becomes [8, 10) and
// the third goes; summe falls from 10 to 6.
void Vergleich::abschneiden(qint64 ende)
{
    // Runs past the common length go; a run across it is cut there.
    auto it = std::lower_bound(liste.begin(), liste.end(), ende,
                               [](const Lauf &l, qint64 p) { return l.bis <= p; });
    if (it != liste.end() && it->von < ende) {
        summe -= it->bis - ende;
        it->bis = static_cast<int32_t>(ende);
        ++it;
    }
    for (auto r = it; r != liste.end(); ++r)
        summe -= r->bis - r->von;
    liste.erase(it, liste.end());
}

bool Vergleich::neuVergleichen(qint64 von, qint64 bis)
{
    if (von >= bis)
        return true;
    // Scanned before liste is touched: if a read fails, the runs and summe stay as they were.
    std::vector<Lauf> neu;
    if (!abtasten(von, bis, neu, fehlertext))
        return false;

    // The runs that reach into [von, bis), and those that end at von or
    // start at bis, since a new run there joins them.
    auto erster = std::lower_bound(liste.begin(), liste.end(), von,
                                   [](const Lauf &l, qint64 p) { return l.bis < p; });
    auto letzter = std::upper_bound(erster, liste.end(), bis,
                                    [](qint64 p, const Lauf &l) { return p < l.von; });
    std::vector<Lauf> ersatz;
    ersatz.reserve(neu.size() + 2);
    // Joins runs that touch or overlap, which keeps the list free of neighbours without a gap.
    // With [2, 5) and [9, 12) in the list and [5, 9) now differing throughout, the three parts
    // become [2, 12), and summe grows by 10 - 6 = 4.
    auto anfuegen = [&](Lauf l) {
        if (l.von >= l.bis)
            return;
        if (!ersatz.empty() && ersatz.back().bis >= l.von)
            ersatz.back().bis = std::max(ersatz.back().bis, l.bis);
        else
            ersatz.push_back(l);
    };
    qint64 weg = 0;
    for (auto it = erster; it != letzter; ++it)
        weg += it->bis - it->von;
    // The parts of old runs outside [von, bis) were not scanned and must be kept. One old run can
    // supply both ends: if byte 6 of [2, 20) becomes equal and [5, 8) is rescanned, the result is
    // [2, 6) and [7, 20).
    if (erster != letzter && erster->von < von)
        anfuegen({erster->von, static_cast<int32_t>(von)});
    for (const Lauf &l : neu)
        anfuegen(l);
    if (erster != letzter) {
        const Lauf rest = *(letzter - 1);
        if (rest.bis > bis)
            anfuegen({static_cast<int32_t>(std::max(bis, qint64(rest.von))), rest.bis});
    }
    qint64 dazu = 0;
    for (const Lauf &l : ersatz)
        dazu += l.bis - l.von;
    summe += dazu - weg;

    // The runs behind move only when the number of runs changes.
    const size_t alt = size_t(letzter - erster);
    // Overwrites as many old runs as there are replacements, then erases the surplus or inserts
    // what is left over.
    const size_t gleich = std::min(alt, ersatz.size());
    const auto ende = std::copy(ersatz.begin(), ersatz.begin() + gleich, erster);
    if (alt > gleich)
        liste.erase(ende, letzter);
    else
        liste.insert(ende, ersatz.begin() + gleich, ersatz.end());
    return true;
}

bool Vergleich::aktualisieren(qint64 von, qint64 bis)
{
    fehlertext.clear();
    const qint64 neuA = seiten[0]->laenge();
    const qint64 neuB = seiten[1]->laenge();
    const qint64 alt = std::min(laengen[0], laengen[1]);
    const qint64 neu = std::min(neuA, neuB);
    // What a failed read must leave as it was. The copy of the runs is
    // taken only when the common length grows, which typing seldom does.
    std::vector<Lauf> vorher;
    const qint64 summeVorher = summe;
    const qint64 laengenVorher[2] = {laengen[0], laengen[1]};
    // Growth can need two scans, and the first may have changed the list before the second fails,
    // hence the copy. Otherwise there is a single scan, which changes nothing when it fails.
    if (neu > alt)
        vorher = liste;
    else if (neu < alt)
        abschneiden(neu);
    laengen[0] = neuA;
    laengen[1] = neuB;
    // Cut to the common length; a change wholly behind it leaves an empty range, which counts as
    // success.
    bool ok = neuVergleichen(std::max<qint64>(von, 0), std::min(bis, neu));
    // The bytes a longer side now brings into the common length.
    if (ok && neu > alt)
        ok = neuVergleichen(alt, neu);
    if (!ok && neu > alt) {
        liste = std::move(vorher);
        summe = summeVorher;
        laengen[0] = laengenVorher[0];
        laengen[1] = laengenVorher[1];
    }
    return ok;
}

// A run starting exactly at pos is passed over, so repeated steps move on. With runs [2, 5) and
// [9, 12), naechster(2) gives 1.
int Vergleich::naechster(qint64 pos) const
{
    const auto it = std::upper_bound(liste.begin(), liste.end(), pos,
                                     [](qint64 p, const Lauf &l) { return p < l.von; });
    return it == liste.end() ? -1 : int(it - liste.begin());
}

// From inside a run this finds that same run, unless pos is its first byte: with [2, 5) and [9,
// 12), both voriger(3) and voriger(9) give 0.
int Vergleich::voriger(qint64 pos) const
{
    const auto it = std::lower_bound(liste.begin(), liste.end(), pos,
                                     [](const Lauf &l, qint64 p) { return l.von < p; });
    return it == liste.begin() ? -1 : int(it - liste.begin()) - 1;
}

int Vergleich::laufBei(qint64 pos) const
{
    // The first run ending after pos is the only one that can hold it. As bis is exclusive, offset
    // 5 is not in [2, 5).
    const auto it = std::upper_bound(liste.begin(), liste.end(), pos,
                                     [](qint64 p, const Lauf &l) { return p < l.bis; });
    if (it == liste.end() || it->von > pos)
        return -1;
    return int(it - liste.begin());
}

namespace {
QString bytesText(qint64 n)
{
    return n == 1 ? QStringLiteral("1 Byte") : QStringLiteral("%1 Bytes").arg(n);
}
} // namespace

QStringList ergebnisText(const Vergleich &v)
{
    QStringList saetze;
    const qint64 laeufe = qint64(v.laeufe().size());
    // Only the common length counts here. Sides of 10 and 14 bytes with the same first ten give
    // "Keine Unterschiede" and then "Die Datei ist 4 Bytes kürzer".
    if (v.bytes() == 0)
        saetze << QStringLiteral("Keine Unterschiede");
    else
        saetze << QStringLiteral("%1 %2 sich in %3")
                      .arg(bytesText(v.bytes()),
                           v.bytes() == 1 ? QStringLiteral("unterscheidet") : QStringLiteral("unterscheiden"),
                           laeufe == 1 ? QStringLiteral("1 Bereich") : QStringLiteral("%1 Bereichen").arg(laeufe));
    const qint64 mehr = v.laengeA() - v.laengeB();
    if (mehr != 0)
        saetze << QStringLiteral("Die Datei ist %1 %2")
                      .arg(bytesText(std::abs(mehr)), mehr > 0 ? QStringLiteral("länger") : QStringLiteral("kürzer"));
    return saetze;
}

// The index must be that of an existing run; the -1 of the lookups has to be handled before the
// call. The text counts from 1.
QString laufText(const Vergleich &v, int index)
{
    const Lauf l = v.laeufe()[size_t(index)];
    return QStringLiteral("Unterschied %1 von %2 bei %3")
        .arg(index + 1)
        .arg(v.laeufe().size())
        .arg(AdressText(l.von));
}

void laeufeEintragen(const Vergleich &v, qint64 von, qint64 bis, Bereichsmenge &menge)
{
    menge.leeren();
    const std::vector<Lauf> &liste = v.laeufe();
    // Starts at the first run that ends after von. For [2, 5) and [9, 12), the window [4, 10)
    // yields [4, 5) and [9, 10).
    auto it = std::upper_bound(liste.begin(), liste.end(), von, [](qint64 p, const Lauf &l) { return p < l.bis; });
    for (; it != liste.end() && it->von < bis; ++it)
        menge.hinzufuegen(std::max<qint64>(it->von, von), std::min<qint64>(it->bis, bis));
}
