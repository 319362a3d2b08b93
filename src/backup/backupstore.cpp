#include "backup/backupstore.h"

#include "backup/katalog.h"
#include "basis/abschliessen.h"
#include "basis/iofehler.h"
#include "basis/plattform.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool eintragVorhanden(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.exists() || info.isSymLink();
}

Sicherungshaken &haken()
{
    static Sicherungshaken h;
    return h;
}

// One backup copy on its way to the disk. Shared between the thread that
// flushes it and the list below; the thread touches nothing else, so the
// program may end while a flush still runs.
struct Sicherung {
    QString quelle;
    dev_t geraet = 0;
    ino_t knoten = 0;
    std::mutex m;
    std::condition_variable cv;
    bool fertig = false;
};

// Flushes still running or not yet looked at (user-interface thread only).
std::vector<std::shared_ptr<Sicherung>> &sicherungen()
{
    static std::vector<std::shared_ptr<Sicherung>> liste;
    return liste;
}

void erledigteVergessen()
{
    auto &liste = sicherungen();
    liste.erase(std::remove_if(liste.begin(), liste.end(),
                               [](const std::shared_ptr<Sicherung> &s) {
                                   std::lock_guard<std::mutex> sperre(s->m);
                                   return s->fertig;
                               }),
                liste.end());
}

int flushen(const std::function<int(int)> &flush, int fd)
{
    if (flush)
        return flush(fd);
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

// Puts the copy open as 'fd' on disk in the background and closes it. A
// failed flush is not reported, like a failed copy.
void imHintergrundFlushen(int fd, const QString &quelle, const struct stat &st)
{
    auto s = std::make_shared<Sicherung>();
    s->quelle = quelle;
    s->geraet = st.st_dev;
    s->knoten = st.st_ino;
    std::function<int(int)> flush = haken().flush;
    auto arbeit = [s, fd, flush] {
        flushen(flush, fd);
        ::close(fd);
        {
            std::lock_guard<std::mutex> sperre(s->m);
            s->fertig = true;
        }
        s->cv.notify_all();
    };
    erledigteVergessen();
    try {
        std::thread(arbeit).detach();
    } catch (const std::system_error &) {
        arbeit(); // no thread to be had: flush here
        return;
    }
    sicherungen().push_back(std::move(s));
}

enum class Kopie { Fertig, Fehlgeschlagen, ZuGross };

// Writes all of 'anzahl' bytes; false on failure.
bool allesSchreiben(int fd, const char *daten, qint64 anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(anzahl));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        daten += n;
        anzahl -= n;
    }
    return true;
}

// Copies the regular file open as 'quelle', from its first byte, into the
// new file open as 'ziel'; at most 'grenze' bytes, whatever the directory
// entry says. The source's file position is not moved.
Kopie bytesKopieren(int quelle, int ziel, qint64 grenze)
{
    loff_t von = 0;
    bool imKern = true; // the kernel copies without a round trip through us
    std::unique_ptr<char[]> block;
    constexpr qint64 Blockgroesse = qint64(1) << 20;
    while (von < grenze) {
        const qint64 rest = grenze - von;
        if (imKern) {
            const ssize_t n = ::copy_file_range(quelle, &von, ziel, nullptr, static_cast<size_t>(rest), 0);
            if (n > 0)
                continue;
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP
                && errno != EPERM && errno != EBADF)
                return Kopie::Fehlgeschlagen;
            // Not supported for these files, or the end as the kernel sees
            // it: files such as those of /proc report size 0 and still have
            // bytes, so reading decides.
            imKern = false;
        }
        if (!block)
            block.reset(new char[Blockgroesse]);
        const ssize_t n = ::pread(quelle, block.get(), static_cast<size_t>(std::min(rest, Blockgroesse)), von);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Kopie::Fehlgeschlagen;
        if (n == 0)
            return Kopie::Fertig;
        if (!allesSchreiben(ziel, block.get(), n))
            return Kopie::Fehlgeschlagen;
        von += n;
    }
    // At the limit: one more byte means the file is too large.
    char probe;
    ssize_t n;
    do {
        n = ::pread(quelle, &probe, 1, von);
    } while (n < 0 && errno == EINTR);
    return n > 0 ? Kopie::ZuGross : Kopie::Fertig;
}

// A finished backup copy, still open. Its flush starts in the background
// when this goes, at the end of BackupAnlegen: after the catalogue is
// written, whose own flush would otherwise wait behind the copy's.
struct NeueKopie {
    Kopie ergebnis = Kopie::Fehlgeschlagen;
    int fd = -1;
    QString quelle;
    struct stat st {};
    NeueKopie() = default;
    NeueKopie(const NeueKopie &) = delete;
    NeueKopie &operator=(const NeueKopie &) = delete;
    ~NeueKopie()
    {
        if (fd >= 0)
            imHintergrundFlushen(fd, quelle, st);
    }
};

// Copies the file open as 'quelle' to the new file 'ziel'.
void kopieren(int quelle, const QString &P, const QString &ziel, qint64 grenze, NeueKopie &kopie)
{
    if (::fstat(quelle, &kopie.st) != 0 || !S_ISREG(kopie.st.st_mode))
        return;
    const QByteArray zielname = QFile::encodeName(ziel);
    const int fd = ::open(zielname.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    kopie.ergebnis = bytesKopieren(quelle, fd, grenze);
    if (kopie.ergebnis != Kopie::Fertig) {
        ::close(fd);
        ::unlink(zielname.constData());
        return;
    }
    // The copy carries the permissions of its source.
    ::fchmod(fd, kopie.st.st_mode & 0777);
    kopie.fd = fd;
    kopie.quelle = P;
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
    haken() = std::move(h);
}

void SicherungAbwarten(const QString &pfad)
{
    struct stat st {};
    const bool bekannt = ::stat(QFile::encodeName(pfad).constData(), &st) == 0;
    for (const std::shared_ptr<Sicherung> &s : sicherungen()) {
        if (s->quelle != pfad && !(bekannt && s->geraet == st.st_dev && s->knoten == st.st_ino))
            continue;
        std::unique_lock<std::mutex> sperre(s->m);
        s->cv.wait(sperre, [&] { return s->fertig; });
    }
    erledigteVergessen();
}

QString freierBackupName(const QString &ordner, const QString &dateiname)
{
    const QString basis = dateiname + QStringLiteral(".bak");
    QString kandidat = basis;
    for (qint64 n = 1; eintragVorhanden(ordner + QLatin1Char('/') + kandidat); ++n)
        kandidat = basis + QString::number(n);
    return kandidat;
}

QString backupGrundname(const QString &dateiname)
{
    QString grundname = dateiname;
    for (QChar &c : grundname)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char('_');
    return grundname;
}

bool BackupAnlegen(const QString &P, int quelle, qint64 grenze)
{
    const QString ordner = backupOrdner();
    const QString name = freierBackupName(ordner, backupGrundname(QFileInfo(P).fileName()));
    const QString ziel = ordner + QLatin1Char('/') + name;

    // A failed copy (missing folder, locked source, full disk) is not
    // reported; the catalogue line is written all the same.
    QFile::remove(ziel);
    int eigene = -1;
    if (quelle < 0) {
        // Without blocking: a FIFO or device put in the file's place must
        // not hang the program; only a regular file is copied.
        eigene = ::open(QFile::encodeName(P).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        quelle = eigene;
    }
    if (haken().kopieBeginnt)
        haken().kopieBeginnt();
    NeueKopie kopie; // reaches the disk in the background once this ends
    if (quelle >= 0)
        kopieren(quelle, P, ziel, grenze, kopie);
    if (eigene >= 0)
        ::close(eigene);
    if (kopie.ergebnis == Kopie::ZuGross) {
        plattform().fehler(dateiGewachsenText(P));
        return false;
    }

    // A name or path the catalogue cannot hold gets no line: it would be
    // split or taken apart wrongly when read again. The copy is kept, and
    // the user learns where it is.
    if (!katalogZeileMoeglich(name, P)) {
        if (QFileInfo::exists(ziel))
            plattform().fehler(QStringLiteral("Die Sicherungskopie dieser Datei wurde als \"%1\" angelegt, kann aber "
                                              "nicht in den Backup-Katalog eingetragen werden, weil der Name oder "
                                              "Pfad der Datei einen Tabulator oder Zeilenumbruch enthält. Diese "
                                              "Kopie kann nur von Hand wiederhergestellt werden.")
                                   .arg(ziel));
        return true;
    }

    Katalog katalog;
    if (!KatalogLesen(katalog))
        return false;
    katalog.zeilen.append(katalogZeile(name, P));
    return KatalogSchreiben(katalog);
}

bool DateiWiederherstellen(const QString &S, const QString &T, QString *fehlertext)
{
    SicherungAbwarten(T);
    const auto scheitern = [fehlertext](const QString &text) {
        if (fehlertext)
            *fehlertext = text;
        return false;
    };

    // The backup is opened without blocking and must be a regular file: a
    // FIFO put in its place would otherwise hold the program.
    const QByteArray quellname = QFile::encodeName(S);
    const int quelle = ::open(quellname.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (quelle < 0)
        return scheitern(oeffnenFehlerText(S, errno));
    const auto schliessen = qScopeGuard([quelle] { ::close(quelle); });
    struct stat st {};
    if (::fstat(quelle, &st) != 0)
        return scheitern(oeffnenFehlerText(S, errno));
    if (!S_ISREG(st.st_mode))
        return scheitern(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                             .arg(S, keineDateiGrund(keineDatei(st.st_mode))));

    // A new T gets the backup's permissions; an existing one keeps its own,
    // and its owner, links and place (see basis/abschliessen.h).
    Dateiersetzer ziel(T);
    ziel.setNeueRechte(st.st_mode & 0777);
    if (const int fehler = ziel.oeffnen(st.st_size))
        return scheitern(ersetzenFehlerText(T, fehler));

    QByteArray block(1 << 20, Qt::Uninitialized);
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
    }
    if (const int fehler = ziel.abschliessen())
        return scheitern(ersetzenFehlerText(T, fehler));
    return true;
}
