#include "backup/backupstore.h"

#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/gewoehnlichedatei.h"
#include "basis/iofehler.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex hakenSperre;

Sicherungshaken &haken()
{
    static Sicherungshaken h;
    return h;
}

Sicherungshaken hakenHolen()
{
    std::lock_guard<std::mutex> sperre(hakenSperre);
    return haken();
}

Schritthaken &schritthaken()
{
    static Schritthaken h;
    return h;
}

Schritthaken schritthakenHolen()
{
    std::lock_guard<std::mutex> sperre(hakenSperre);
    return schritthaken();
}

QString fehlschlagText(const QString &P, const QString &grund)
{
    // A reason that is a sentence of its own loses its full stop inside the
    // parentheses.
    QString innen = grund;
    if (innen.endsWith(QLatin1Char('.')))
        innen.chop(1);
    return QStringLiteral("Von „%1“ konnte keine Sicherungskopie angelegt werden (%2).").arg(P, innen);
}

BackupErgebnis fehlschlag(const QString &P, const QString &grund)
{
    return {false, QString(), fehlschlagText(P, grund)};
}

QString geaendertGrund()
{
    return QStringLiteral("die Datei wurde seit dem Laden verändert; die Kopie hätte nicht die geladenen Bytes "
                          "enthalten");
}

QString schreibGrund(int fehler)
{
    return QStringLiteral("Schreibfehler im Backup-Ordner: %1").arg(ioFehlerGrund(fehler));
}

// Writes all of 'anzahl' bytes; 0 or an errno.
int allesSchreiben(int fd, const char *daten, qint64 anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(anzahl));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        daten += n;
        anzahl -= n;
    }
    return 0;
}

enum class Kopie { Fertig, Lesefehler, Schreibfehler, ZuKurz, ZuGross };

// Copies the regular file open as 'quelle', from its first byte, into the
// new file open as 'ziel': exactly 'laenge' bytes, or with -1 up to its end
// (at most GroessteDatei bytes). The source's file position is not moved.
Kopie bytesKopieren(int quelle, int ziel, qint64 laenge, qint64 groesse, int &fehler, const Sicherungshaken &h)
{
    const qint64 grenze = laenge >= 0 ? laenge : GroessteDatei;
    const qint64 blockgroesse = h.blockgroesse > 0 ? h.blockgroesse : qint64(64) << 20;
    loff_t von = 0;
    bool imKern = true; // the kernel copies without a round trip through us
    std::unique_ptr<char[]> block;
    const qint64 puffer = std::min<qint64>(blockgroesse, qint64(1) << 20);
    while (von < grenze) {
        qint64 rest = std::min(grenze - von, blockgroesse);
        ssize_t n = -1;
        if (imKern) {
            // Up to the size the file has (a request beyond it can fail
            // under a file-size limit); what may follow is read below.
            if (laenge < 0)
                rest = std::min(rest, std::max<qint64>(groesse - von, 1));
            n = ::copy_file_range(quelle, &von, ziel, nullptr, static_cast<size_t>(rest), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP
                && errno != EPERM && errno != EBADF) {
                fehler = errno;
                return errno == ENOSPC || errno == EDQUOT || errno == EFBIG ? Kopie::Schreibfehler : Kopie::Lesefehler;
            }
            if (n <= 0) {
                // Not supported for these files, or the end as the kernel
                // sees it: files such as those of /proc report size 0 and
                // still have bytes, so reading decides.
                imKern = false;
                continue;
            }
        } else {
            if (!block)
                block.reset(new char[puffer]);
            n = ::pread(quelle, block.get(), static_cast<size_t>(std::min(rest, puffer)), von);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                fehler = errno;
                return Kopie::Lesefehler;
            }
            if (n == 0)
                break;
            if ((fehler = allesSchreiben(ziel, block.get(), n)))
                return Kopie::Schreibfehler;
            von += n;
        }
        if (h.blockKopiert)
            h.blockKopiert(von);
    }
    if (von < grenze)
        return laenge >= 0 ? Kopie::ZuKurz : Kopie::Fertig;
    // At the limit: one more byte means the file is longer than loaded.
    char probe;
    ssize_t n;
    do {
        n = ::pread(quelle, &probe, 1, von);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        return laenge >= 0 ? Kopie::ZuKurz : Kopie::ZuGross;
    return Kopie::Fertig;
}

// Whether the bytes of the file open as the source can differ from what
// they were: the same inode (always, for one descriptor), its size and its
// modification time. The change time is not looked at: it also moves for a
// new link, a chmod, or another program renaming a file over the name,
// none of which touches the bytes the descriptor reads.
bool gleicheBytes(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
           && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// Hidden temporary names of copies being written, where the file system
// has no unnamed files.
constexpr char Zwischenname[] = ".tamberlinox-sicherung-";

// Removes copies of this program's own temporary naming that a crash left
// in the backup folder open as 'ordner': only regular files of this user,
// older than a minute, that no running backup holds locked.
void alteZwischenkopienEntfernen(int ordner)
{
    const int suche = ::openat(ordner, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (suche < 0)
        return;
    DIR *verzeichnis = ::fdopendir(suche);
    if (!verzeichnis) {
        ::close(suche);
        return;
    }
    const time_t grenze = ::time(nullptr) - 60;
    while (const dirent *e = ::readdir(verzeichnis)) {
        if (std::strncmp(e->d_name, Zwischenname, sizeof Zwischenname - 1) != 0)
            continue;
        struct stat st {};
        if (::fstatat(ordner, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
            || st.st_uid != ::geteuid() || st.st_mtime > grenze)
            continue;
        const int fd = ::openat(ordner, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(ordner, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(verzeichnis);
}

// The copy before it has a name of its own: an unnamed file in the backup
// folder where the file system has them, otherwise a hidden temporary name
// there. Either way a crash leaves nothing under a backup name.
struct Zwischenkopie {
    int fd = -1;
    QByteArray name; // the temporary name, when there is one
    ~Zwischenkopie()
    {
        if (fd >= 0)
            ::close(fd);
        if (!name.isEmpty())
            ::unlink(name.constData());
    }

    int anlegen(const QString &ordner)
    {
        const QByteArray o = QFile::encodeName(ordner);
        fd = ::open(o.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0)
            return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT)
            return errno;
        QByteArray muster = o + "/" + Zwischenname + "XXXXXX";
        fd = ::mkostemp(muster.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        name = muster;
        // Locked while it is written: only a copy nobody holds is stale.
        ::flock(fd, LOCK_EX);
        return 0;
    }

    // Gives the copy the name 'ziel' in the folder open as 'ordner', only if
    // no entry has it: EEXIST when one has.
    int benennen(int ordner, const QByteArray &ziel)
    {
        if (name.isEmpty()) {
            const QByteArray selbst = "/proc/self/fd/" + QByteArray::number(fd);
            if (::linkat(AT_FDCWD, selbst.constData(), ordner, ziel.constData(), AT_SYMLINK_FOLLOW) == 0)
                return 0;
            if (errno != ENOENT)
                return errno;
            // Without /proc: the descriptor itself (needs the right to do so).
            return ::linkat(fd, "", ordner, ziel.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
        }
        if (::linkat(AT_FDCWD, name.constData(), ordner, ziel.constData(), 0) == 0)
            return 0;
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
            return errno;
        // A file system without hard links: a rename that never replaces.
        if (::renameat2(AT_FDCWD, name.constData(), ordner, ziel.constData(), RENAME_NOREPLACE) != 0)
            return errno;
        name.clear();
        return 0;
    }
};

// The steps of one backup: copy, check, name, record.

// Copies the source into a new unnamed (or temporary) file of the backup
// folder and puts it on disk. Nothing when it worked; else why not.
std::optional<BackupErgebnis> kopieren(const QString &P, int quelle, qint64 laenge, const struct stat &vorher,
                                       const Sicherungshaken &h, Zwischenkopie &kopie)
{
    if (!S_ISREG(vorher.st_mode))
        return fehlschlag(P, keineDateiGrund(keineDatei(vorher.st_mode)));
    if (laenge >= 0 && vorher.st_size != 0 && vorher.st_size != laenge)
        return fehlschlag(P, geaendertGrund());
    // A file whose size the system does not know (such as those of /proc)
    // is copied to its end: there is nothing to hold it against.
    if (vorher.st_size == 0)
        laenge = -1;
    if (const int fehler = kopie.anlegen(backupOrdner()))
        return fehlschlag(P, schreibGrund(fehler));
    if (h.kopieBeginnt)
        h.kopieBeginnt();
    int fehler = 0;
    switch (bytesKopieren(quelle, kopie.fd, laenge, vorher.st_size, fehler, h)) {
    case Kopie::Fertig:
        break;
    case Kopie::Lesefehler:
        return fehlschlag(P, QStringLiteral("Lesefehler: %1").arg(ioFehlerGrund(fehler)));
    case Kopie::Schreibfehler:
        return fehlschlag(P, schreibGrund(fehler));
    case Kopie::ZuKurz:
        return fehlschlag(P, geaendertGrund());
    case Kopie::ZuGross:
        return BackupErgebnis{false, QString(), dateiGewachsenText(P)};
    }
    // The copy carries the permissions of its source, and is on disk before
    // it gets a name.
    if (::fchmod(kopie.fd, vorher.st_mode & 0777) != 0 || ::fdatasync(kopie.fd) != 0)
        return fehlschlag(P, schreibGrund(errno));
    return std::nullopt;
}

// Whether the copy holds the bytes that were loaded: the file open as the
// source still has the size and modification time it had when it was
// opened (see gleicheBytes).
bool kopieGueltig(int quelle, const struct stat &vorher)
{
    struct stat nachher {};
    return ::fstat(quelle, &nachher) == 0 && gleicheBytes(vorher, nachher);
}

// The first free backup name from the n-th on: no directory entry has it
// and no line names it (a copy deleted by hand leaves its name to its
// line).
QString freierName(int ordner, const QString &basis, const QSet<QString> &vergeben, qint64 &n)
{
    for (;; ++n) {
        const QString kandidat = n == 0 ? basis : basis + QString::number(n);
        if (vergeben.contains(kandidat))
            continue;
        struct stat st {};
        if (::fstatat(ordner, QFile::encodeName(kandidat).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            || errno != ENOENT)
            continue;
        return kandidat;
    }
}

// Names the copy and records its line, with the catalogue locked. The
// line is written first and the name given second: a kill in between
// leaves a line whose copy is missing (as after deleting a copy by hand,
// which both dialogs handle), never a copy under a backup name that no
// line lists. Should the name be taken after all (by something outside
// the program), its line goes again and the next name is tried.
BackupErgebnis benennenUndEintragen(const QString &P, Zwischenkopie &kopie)
{
    const QString ordner = backupOrdner();
    Katalogsperre sperre;
    if (!sperre.gesperrt())
        return fehlschlag(P, sperre.meldung);
    alteZwischenkopienEntfernen(sperre.ordner());
    Katalog katalog;
    if (const Katalogergebnis gelesen = KatalogLesen(katalog); !gelesen.ok)
        return fehlschlag(P, gelesen.meldung);

    QSet<QString> vergeben;
    vergeben.reserve(katalog.zeilen.size());
    for (const QString &zeile : std::as_const(katalog.zeilen))
        vergeben.insert(zeile.left(zeile.indexOf(QLatin1Char('\t'))));
    const QString basis = backupGrundname(QFileInfo(P).fileName()) + QStringLiteral(".bak");
    const Schritthaken schritte = schritthakenHolen();
    for (qint64 n = 0;; ++n) {
        const QString name = freierName(sperre.ordner(), basis, vergeben, n);
        const QString ziel = ordner + QLatin1Char('/') + name;
        // A name or path the catalogue cannot hold gets no line: it would
        // be split or taken apart wrongly when read again. The copy is
        // kept, and the user learns where it is.
        const bool mitZeile = katalogZeileMoeglich(name, P);
        if (mitZeile) {
            katalog.zeilen.append(katalogZeile(name, P));
            if (const Katalogergebnis geschrieben = KatalogSchreiben(katalog); !geschrieben.ok)
                return fehlschlag(P, geschrieben.meldung);
            if (schritte.eingetragen)
                schritte.eingetragen();
        }
        const int e = kopie.benennen(sperre.ordner(), QFile::encodeName(name));
        if (e != 0 && mitZeile) {
            katalog.zeilen.removeLast();
            // Written back as it was; should that fail too, the line stays
            // and names a missing copy, which harms nothing.
            (void)KatalogSchreiben(katalog);
        }
        if (e == EEXIST) {
            vergeben.insert(name);
            continue;
        }
        if (e != 0)
            return fehlschlag(P, schreibGrund(e));
        ::fsync(sperre.ordner());
        BackupErgebnis ergebnis{true, ziel, QString()};
        if (!mitZeile)
            ergebnis.meldung = QStringLiteral("Die Sicherungskopie dieser Datei wurde als \"%1\" angelegt, kann "
                                              "aber nicht in den Backup-Katalog eingetragen werden, weil der Name "
                                              "oder Pfad der Datei einen Tabulator oder Zeilenumbruch enthält. "
                                              "Diese Kopie kann nur von Hand wiederhergestellt werden.")
                                   .arg(ziel);
        return ergebnis;
    }
}

BackupErgebnis sichern(const QString &P, int quelle, qint64 laenge, const struct stat &vorher,
                       const Sicherungshaken &h)
{
    Zwischenkopie kopie;
    if (std::optional<BackupErgebnis> fehler = kopieren(P, quelle, laenge, vorher, h, kopie))
        return *fehler;
    if (!kopieGueltig(quelle, vorher))
        return fehlschlag(P, geaendertGrund());
    return benennenUndEintragen(P, kopie);
}

// Calls held back while a BackupMeldungenZurueckhalten lives; main thread
// only.
int zurueckhalten = 0;
QList<std::function<void()>> zurueckgehalten;

void aufHauptfaden(std::function<void()> aufruf)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(aufruf), Qt::QueuedConnection);
}

// Hands a backup's outcome to 'fertig' on the main thread, from any thread,
// unless the main thread holds such calls back for now.
void fertigMelden(const std::function<void(const BackupErgebnis &)> &fertig, const BackupErgebnis &ergebnis)
{
    if (!fertig)
        return;
    aufHauptfaden([fertig, ergebnis] {
        if (zurueckhalten > 0)
            zurueckgehalten.append([fertig, ergebnis] { fertig(ergebnis); });
        else
            fertig(ergebnis);
    });
}

// One backup waiting or running in the background.
struct Auftrag {
    QString pfad;
    Deskriptor fd;
    qint64 laenge = -1;
    struct stat st {}; // the file's state when it was opened
    std::function<void(const BackupErgebnis &)> fertig;

    bool gleicheDatei(const Auftrag &a) const
    {
        return a.pfad == pfad || (a.st.st_dev == st.st_dev && a.st.st_ino == st.st_ino);
    }
};

// The backups of this run. Each runs on a thread of its own, so that a
// small file's backup (and a save waiting for it) never waits behind
// another file's large one; backups of one file are made one after the
// other, in the order they were started. Made once and never destroyed,
// so that a worker still running when the program ends never touches a
// destroyed object.
struct Sicherungsdienst {
    std::mutex m;
    std::condition_variable cv;
    std::list<std::shared_ptr<Auftrag>> auftraege; // in the order started

    bool betrifft(const Auftrag &a, const QString &pfad, bool bekannt, const struct stat &st) const
    {
        return a.pfad == pfad || (bekannt && a.st.st_dev == st.st_dev && a.st.st_ino == st.st_ino);
    }

    bool laeuftFuer(const QString &pfad, bool bekannt, const struct stat &st) const
    {
        return std::any_of(auftraege.begin(), auftraege.end(),
                           [&](const std::shared_ptr<Auftrag> &a) { return betrifft(*a, pfad, bekannt, st); });
    }

    // Whether an earlier backup of the same file is still to be finished.
    bool vorgaengerLaeuft(const Auftrag &a) const
    {
        for (const std::shared_ptr<Auftrag> &b : auftraege) {
            if (b.get() == &a)
                return false;
            if (b->gleicheDatei(a))
                return true;
        }
        return false;
    }

    void ausfuehren(const std::shared_ptr<Auftrag> &a)
    {
        {
            std::unique_lock<std::mutex> sperre(m);
            cv.wait(sperre, [&] { return !vorgaengerLaeuft(*a); });
        }
        const BackupErgebnis ergebnis = sichern(a->pfad, a->fd.get(), a->laenge, a->st, hakenHolen());
        a->fd.schliessen();
        // A save killed in the middle left its temporary file beside the
        // file; the file is open again, so it goes now rather than at the
        // file's next save.
        ersetzungsResteEntfernen(a->pfad);
        fertigMelden(a->fertig, ergebnis);
        std::lock_guard<std::mutex> sperre(m);
        auftraege.remove(a);
        cv.notify_all();
    }
};

Sicherungsdienst &dienst()
{
    static Sicherungsdienst *d = new Sicherungsdienst;
    return *d;
}

void warten(const std::function<bool()> &bedingung)
{
    Sicherungsdienst &d = dienst();
    std::unique_lock<std::mutex> sperre(d.m);
    d.cv.wait(sperre, bedingung);
}

} // namespace

QString dateiGewachsenText(const QString &pfad)
{
    return QStringLiteral("Die Datei \"%1\" ist beim Öffnen über 2147483647 Bytes (2 GiB - 1 Byte) hinaus "
                          "gewachsen. Tamberlinox kann nur Dateien bis zu dieser Größe öffnen; die Datei wurde "
                          "nicht geladen und nicht verändert.")
        .arg(pfad);
}

void setzeSicherungshaken(Sicherungshaken h)
{
    std::lock_guard<std::mutex> sperre(hakenSperre);
    haken() = std::move(h);
}

void setzeSchritthaken(Schritthaken h)
{
    std::lock_guard<std::mutex> sperre(hakenSperre);
    schritthaken() = std::move(h);
}

BackupErgebnis BackupAnlegen(const QString &P, int quelle, qint64 laenge, const struct stat *beimOeffnen)
{
    GewoehnlicheDatei eigene;
    struct stat st {};
    if (quelle < 0) {
        // Only a regular file is copied, opened without blocking.
        eigene = gewoehnlicheDateiOeffnen(P);
        if (!eigene.offen())
            return fehlschlag(P, eigene.keineDatei() ? keineDateiGrund(eigene.fehler)
                                                     : QStringLiteral("Lesefehler: %1").arg(ioFehlerGrund(eigene.fehler)));
        quelle = eigene.fd.get();
        st = eigene.st;
    } else if (beimOeffnen) {
        st = *beimOeffnen;
    } else if (::fstat(quelle, &st) != 0) {
        return fehlschlag(P, QStringLiteral("Lesefehler: %1").arg(ioFehlerGrund(errno)));
    }
    return sichern(P, quelle, laenge, st, hakenHolen());
}

void BackupImHintergrund(const QString &P, int quelle, const struct stat &beimOeffnen, qint64 laenge,
                         std::function<void(const BackupErgebnis &)> fertig)
{
    auto a = std::make_shared<Auftrag>();
    a->pfad = P;
    a->laenge = laenge;
    a->st = beimOeffnen;
    a->fertig = std::move(fertig);
    a->fd = Deskriptor(quelle >= 0 ? ::fcntl(quelle, F_DUPFD_CLOEXEC, 0) : -1);
    if (!a->fd.offen()) {
        fertigMelden(a->fertig, fehlschlag(P, QStringLiteral("Lesefehler: %1").arg(ioFehlerGrund(errno))));
        return;
    }
    Sicherungsdienst &d = dienst();
    {
        std::lock_guard<std::mutex> sperre(d.m);
        d.auftraege.push_back(a);
    }
    try {
        std::thread([&d, a] { d.ausfuehren(a); }).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the backup is made here, now.
        d.ausfuehren(a);
    }
}

BackupMeldungenZurueckhalten::BackupMeldungenZurueckhalten()
{
    ++zurueckhalten;
}

BackupMeldungenZurueckhalten::~BackupMeldungenZurueckhalten()
{
    if (--zurueckhalten > 0)
        return;
    // In the order they came, each from the event loop as before.
    const QList<std::function<void()>> aufrufe = std::exchange(zurueckgehalten, {});
    for (const std::function<void()> &aufruf : aufrufe)
        aufHauptfaden(aufruf);
}

bool SicherungLaeuft(const QString &pfad)
{
    struct stat st {};
    const bool bekannt = ::stat(QFile::encodeName(pfad).constData(), &st) == 0;
    Sicherungsdienst &d = dienst();
    std::lock_guard<std::mutex> sperre(d.m);
    return d.laeuftFuer(pfad, bekannt, st);
}

void SicherungAbwarten(const QString &pfad)
{
    struct stat st {};
    const bool bekannt = ::stat(QFile::encodeName(pfad).constData(), &st) == 0;
    Sicherungsdienst &d = dienst();
    warten([&] { return !d.laeuftFuer(pfad, bekannt, st); });
}

void SicherungenBeenden()
{
    Sicherungsdienst &d = dienst();
    warten([&] { return d.auftraege.empty(); });
}

QString backupGrundname(const QString &dateiname)
{
    QString grundname = dateiname;
    for (QChar &c : grundname)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    return grundname;
}

QString backupErsetztText(const QString &S)
{
    return QStringLiteral("Die Backup-Datei \"%1\" ist nicht mehr die, die der Backup-Katalog nannte; sie wurde "
                          "inzwischen ersetzt und wird nicht wiederhergestellt.")
        .arg(S);
}

bool DateiWiederherstellen(const QString &S, const QString &T, QString *fehlertext, const struct stat *erwartet)
{
    SicherungAbwarten(T);
    const auto scheitern = [fehlertext](const QString &text) {
        if (fehlertext)
            *fehlertext = text;
        return false;
    };

    // The backup is opened without blocking and must be a regular file (a
    // link in its place is not followed): a FIFO put there would otherwise
    // hold the program.
    const GewoehnlicheDatei backup = gewoehnlicheDateiOeffnen(S, Verweise::NichtFolgen);
    if (!backup.offen())
        return scheitern(dateiOeffnenFehlerText(S, backup.fehler));
    const int quelle = backup.fd.get();
    const struct stat &st = backup.st;
    if (erwartet
        && (st.st_dev != erwartet->st_dev || st.st_ino != erwartet->st_ino
            || st.st_ctim.tv_sec != erwartet->st_ctim.tv_sec || st.st_ctim.tv_nsec != erwartet->st_ctim.tv_nsec))
        return scheitern(backupErsetztText(S));

    // A new T gets the backup's permissions; an existing one keeps its own,
    // and its owner, links and place (see basis/abschliessen.h).
    Dateiersetzer ziel(T);
    ziel.setNeueRechte(st.st_mode & 0777);
    if (const int fehler = ziel.oeffnen(st.st_size))
        return scheitern(ersetzenFehlerText(T, fehler));

    const Schritthaken schritte = schritthakenHolen();
    const qsizetype blockgroesse = schritte.blockgroesse > 0 ? qsizetype(schritte.blockgroesse) : qsizetype(1) << 20;
    QByteArray block(blockgroesse, Qt::Uninitialized);
    qint64 kopiert = 0;
    for (;;) {
        const ssize_t gelesen = ::read(quelle, block.data(), size_t(block.size()));
        if (gelesen < 0 && errno == EINTR)
            continue;
        if (gelesen < 0)
            return scheitern(oeffnenFehlerText(S, errno));
        if (gelesen == 0)
            break;
        if (const int fehler = ziel.schreiben(block.constData(), gelesen))
            return scheitern(ersetzenFehlerText(T, fehler));
        kopiert += gelesen;
        if (schritte.wiederhergestellt)
            schritte.wiederhergestellt(kopiert);
    }
    if (const int fehler = ziel.abschliessen())
        return scheitern(ersetzenFehlerText(T, fehler));
    return true;
}
