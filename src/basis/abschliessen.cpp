#include "basis/abschliessen.h"

#include "basis/iofehler.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

// The file a path stands for: a link is followed to the file it leads to,
// also when that file does not exist yet.
QString zielAufloesen(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (info.exists()) {
        const QString echt = info.canonicalFilePath();
        if (!echt.isEmpty())
            return echt;
    } else if (info.isSymLink()) {
        return info.symLinkTarget();
    }
    return info.absoluteFilePath();
}

// Names of a file's extended attributes; false when they cannot be listed.
bool attributNamen(const QByteArray &datei, int fd, QList<QByteArray> &namen)
{
    namen.clear();
    for (int versuch = 0; versuch < 3; ++versuch) {
        const ssize_t groesse = fd >= 0 ? ::flistxattr(fd, nullptr, 0) : ::listxattr(datei.constData(), nullptr, 0);
        if (groesse < 0)
            return errno == ENOTSUP; // a file system without attributes
        QByteArray liste(groesse, '\0');
        const ssize_t n = fd >= 0 ? ::flistxattr(fd, liste.data(), liste.size())
                                  : ::listxattr(datei.constData(), liste.data(), liste.size());
        if (n < 0 && errno == ERANGE)
            continue; // grown meanwhile
        if (n < 0)
            return false;
        liste.truncate(n);
        for (const QByteArray &name : liste.split('\0')) {
            if (!name.isEmpty())
                namen.append(name);
        }
        return true;
    }
    return false;
}

// The temporary files of a target are ".name.xxxxxxxx": the target's name
// (cut so that the whole stays a valid file name) and eight hex digits.
QByteArray tempPraefix(const QByteArray &ziel)
{
    return '.' + ziel.mid(ziel.lastIndexOf('/') + 1).left(200) + '.';
}

bool istTempName(const QByteArray &eintrag, const QByteArray &praefix)
{
    if (eintrag.size() != praefix.size() + 8 || !eintrag.startsWith(praefix))
        return false;
    return std::all_of(eintrag.end() - 8, eintrag.end(),
                       [](char z) { return (z >= '0' && z <= '9') || (z >= 'a' && z <= 'f'); });
}

} // namespace

Dateistand::Dateistand(const QString &pfad, const struct ::stat &st)
    : pfad(pfad), geraet(st.st_dev), inode(st.st_ino), groesse(st.st_size), geaendert(st.st_mtim)
{
}

bool Dateistand::veraendert() const
{
    if (!bekannt())
        return false;
    struct ::stat st {};
    if (::stat(QFile::encodeName(pfad).constData(), &st) != 0)
        return false;
    return st.st_dev != geraet || st.st_ino != inode || st.st_size != groesse
           || st.st_mtim.tv_sec != geaendert.tv_sec || st.st_mtim.tv_nsec != geaendert.tv_nsec;
}

Dateiersetzer::Dateiersetzer(const QString &pfad) : pfad(pfad) {}

Dateiersetzer::~Dateiersetzer()
{
    verwerfen();
}

int Dateiersetzer::oeffnen(qint64 laenge)
{
    if (modus != Modus::Zu || fertig)
        return EBUSY;
    const QString aufgeloest = zielAufloesen(pfad);
    ziel = QFile::encodeName(aufgeloest);
    ordner = QFile::encodeName(QFileInfo(aufgeloest).absolutePath());
    resteEntfernen();

    struct ::stat alt {};
    if (::stat(ziel.constData(), &alt) != 0) {
        if (errno != ENOENT)
            return errno;
        // A new file appears under its name only once it is complete.
        if (const int fehler = tempAnlegen())
            return fehler;
        if (neueRechte != mode_t(-1) && ::fchmod(fd, neueRechte) != 0) {
            const int fehler = errno;
            verwerfen();
            return fehler;
        }
        modus = Modus::Ersetzen;
        return 0;
    }
    if (!S_ISREG(alt.st_mode))
        return keineDatei(alt.st_mode);
    // A file the user may not write is not replaced behind his back, even
    // where the folder would allow a rename over it.
    if (::faccessat(AT_FDCWD, ziel.constData(), W_OK, AT_EACCESS) != 0)
        return errno;
    if (ersetzenVorbereiten(alt)) {
        modus = Modus::Ersetzen;
        return 0;
    }
    return anOrtOeffnen(laenge);
}

int Dateiersetzer::tempAnlegen()
{
    // ".name.xxxxxxxx" beside the target. 0666 lets the umask decide for a
    // new file.
    const QByteArray praefix = ordner + '/' + tempPraefix(ziel);
    for (int versuch = 0; versuch < 100; ++versuch) {
        const QByteArray kandidat =
            praefix + QByteArray::number(QRandomGenerator::global()->generate() | 0x10000000u, 16);
        const int f = ::open(kandidat.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (f >= 0) {
            fd = f;
            temp = kandidat;
            // Held until the file is renamed or removed: the lock tells
            // another instance's clean-up that the file is in use. A file
            // system without locks keeps the file unlocked; then a
            // clean-up elsewhere could take it, and the rename reports it.
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

namespace {
void resteEntfernenIn(const QByteArray &ordner, const QByteArray &ziel);
} // namespace

void Dateiersetzer::resteEntfernen() const
{
    resteEntfernenIn(ordner, ziel);
}

void ersetzungsResteEntfernen(const QString &pfad)
{
    const QString aufgeloest = zielAufloesen(pfad);
    resteEntfernenIn(QFile::encodeName(QFileInfo(aufgeloest).absolutePath()), QFile::encodeName(aufgeloest));
}

namespace {

void resteEntfernenIn(const QByteArray &ordner, const QByteArray &ziel)
{
    // Best effort: what cannot be looked at or removed stays.
    DIR *verzeichnis = ::opendir(ordner.constData());
    if (!verzeichnis)
        return;
    const int dfd = ::dirfd(verzeichnis);
    const QByteArray praefix = tempPraefix(ziel);
    const uid_t ich = ::geteuid();
    while (const struct dirent *e = ::readdir(verzeichnis)) {
        const QByteArray name(e->d_name);
        if (!istTempName(name, praefix))
            continue;
        // Opened without following a link or blocking, so that only the
        // regular file itself is looked at.
        const int f = ::openat(dfd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (f < 0)
            continue;
        struct ::stat st {};
        struct ::stat jetzt {};
        // A writer still running holds the lock; with it held here, no
        // writer can take the file meanwhile. The name must still lead to
        // the file that was locked.
        if (::fstat(f, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ich && ::flock(f, LOCK_EX | LOCK_NB) == 0
            && ::fstatat(dfd, name.constData(), &jetzt, AT_SYMLINK_NOFOLLOW) == 0 && jetzt.st_dev == st.st_dev
            && jetzt.st_ino == st.st_ino)
            (void)::unlinkat(dfd, name.constData(), 0);
        ::close(f);
    }
    ::closedir(verzeichnis);
}

} // namespace

bool Dateiersetzer::ersetzenVorbereiten(const struct ::stat &alt)
{
    // A rename needs a writable folder and would split hard links.
    if (alt.st_nlink != 1 || ::faccessat(AT_FDCWD, ordner.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    if (tempAnlegen() != 0)
        return false;
    struct ::stat neu {};
    bool gut = ::fstat(fd, &neu) == 0;
    // Owner and group first: changing them clears the set-id bits. Only the
    // owner (who may pick one of his groups) or root can do this.
    if (gut && (neu.st_uid != alt.st_uid || neu.st_gid != alt.st_gid))
        gut = ::fchown(fd, alt.st_uid, alt.st_gid) == 0;
    // The system may drop a set-group-id bit silently; then the mode would
    // not be the old one.
    if (gut)
        gut = ::fchmod(fd, alt.st_mode & 07777) == 0 && ::fstat(fd, &neu) == 0
              && (neu.st_mode & 07777) == (alt.st_mode & 07777);
    if (gut)
        gut = attributeKopieren();
    if (!gut)
        verwerfen();
    return gut;
}

bool Dateiersetzer::attributeKopieren()
{
    // The target's extended attributes (its access control list among
    // them) onto the temporary file, and none that the folder gave the new
    // file beyond those.
    QList<QByteArray> alt;
    QList<QByteArray> neu;
    if (!attributNamen(ziel, -1, alt) || !attributNamen(QByteArray(), fd, neu))
        return false;
    for (const QByteArray &name : std::as_const(neu)) {
        if (!alt.contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return false;
    }
    for (const QByteArray &name : std::as_const(alt)) {
        const ssize_t groesse = ::getxattr(ziel.constData(), name.constData(), nullptr, 0);
        if (groesse < 0)
            return false;
        QByteArray wert(groesse, '\0');
        const ssize_t n = ::getxattr(ziel.constData(), name.constData(), wert.data(), wert.size());
        if (n < 0 || ::fsetxattr(fd, name.constData(), wert.constData(), size_t(n), 0) != 0)
            return false;
    }
    return true;
}

int Dateiersetzer::anOrtOeffnen(qint64 laenge)
{
    // Without blocking: should a FIFO or a device have taken the file's
    // place since it was looked at, the open returns and is refused below.
    const int f = ::open(ziel.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (f < 0)
        return errno;
    const auto scheitern = [f](int fehler) {
        ::close(f);
        return fehler;
    };
    struct ::stat st {};
    if (::fstat(f, &st) != 0)
        return scheitern(errno);
    if (!S_ISREG(st.st_mode))
        return scheitern(keineDatei(st.st_mode));
    const int flags = ::fcntl(f, F_GETFL);
    if (flags < 0 || ::fcntl(f, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return scheitern(errno);
    // Room for the new length is taken before the first byte changes, so a
    // full disk refuses the save with the file untouched. File systems that
    // cannot reserve room are written without.
    if (laenge > st.st_size && ::fallocate(f, FALLOC_FL_KEEP_SIZE, st.st_size, laenge - st.st_size) != 0
        && errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        return scheitern(errno);
    fd = f;
    modus = Modus::AnOrt;
    return 0;
}

int Dateiersetzer::schreiben(const char *daten, qint64 anzahl)
{
    if (fd < 0)
        return EBADF;
    while (anzahl > 0) {
        const ssize_t n = ::write(fd, daten, size_t(std::min<qint64>(anzahl, qint64(1) << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        veraendert = true;
        daten += n;
        anzahl -= n;
        geschrieben += n;
    }
    return 0;
}

int Dateiersetzer::abschliessen()
{
    if (fd < 0)
        return EBADF;
    const auto scheitern = [this](int fehler) {
        verwerfen();
        return fehler;
    };
    if (modus == Modus::AnOrt) {
        // Old bytes behind the new end go.
        veraendert = true;
        if (::ftruncate(fd, geschrieben) != 0)
            return scheitern(errno);
    }
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        return scheitern(errno);
    struct ::stat st {};
    if (::fstat(fd, &st) != 0)
        return scheitern(errno);
    if (modus == Modus::AnOrt) {
        const int f = fd;
        fd = -1;
        if (::close(f) != 0 && errno != EINTR)
            return scheitern(errno);
    } else {
        // Renamed while still open and locked, so that no clean-up takes
        // the finished file before it is in the target's place.
        if (::rename(temp.constData(), ziel.constData()) != 0)
            return scheitern(errno);
        temp.clear();
        const int f = fd;
        fd = -1;
        if (::close(f) != 0 && errno != EINTR) {
            fertig = true;
            return errno;
        }
        // The new name onto the disk as well.
        const int d = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (d >= 0) {
            const int fehler = ::fsync(d) != 0 && errno != EINVAL && errno != ENOTSUP ? errno : 0;
            ::close(d);
            if (fehler) {
                fertig = true;
                return fehler;
            }
        }
    }
    fertig = true;
    ergebnis = Dateistand(pfad, st);
    return 0;
}

void Dateiersetzer::verwerfen()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!temp.isEmpty()) {
        ::unlink(temp.constData());
        temp.clear();
    }
}

int dateiErsetzen(const QString &pfad, const QByteArray &inhalt)
{
    Dateiersetzer datei(pfad);
    if (const int fehler = datei.oeffnen(inhalt.size()))
        return fehler;
    if (const int fehler = datei.schreiben(inhalt))
        return fehler;
    return datei.abschliessen();
}

QString speichernFehlerText(const QString &pfad, int fehler)
{
    if (fehler < 0)
        return gespeichertFehlerText(pfad, keineDateiGrund(fehler));
    if (fehlerDesDatentraegers(fehler))
        return gespeichertFehlerText(pfad, ioFehlerGrund(fehler));
    return ioFehlerText(fehler);
}

QString ersetzenFehlerText(const QString &pfad, int fehler)
{
    if (fehler < 0)
        return erstellenFehlerText(pfad, keineDateiGrund(fehler));
    return erstellenFehlerText(pfad, fehler);
}
