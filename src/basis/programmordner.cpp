#include "basis/programmordner.h"

#include "basis/iofehler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString &gesetzterOrdner()
{
    static QString ordner;
    return ordner;
}

QByteArray n(const QString &pfad)
{
    return QFile::encodeName(pfad);
}

// The home folder of the user's account, for a missing HOME.
QString kontoHeim()
{
    if (const passwd *konto = ::getpwuid(::geteuid()); konto && konto->pw_dir)
        return QFile::decodeName(konto->pw_dir);
    return QString();
}

// Whether files beside the program are the user's own: the folder exists,
// belongs to the user and can be written by them. A folder under /usr holds
// what the system's packages installed and never the user's data.
bool unterUsr(const QString &echt)
{
    return echt == QLatin1String("/usr") || echt.startsWith(QLatin1String("/usr/"));
}

bool ordnerDesNutzers(const QString &programm)
{
    QString echt = QFileInfo(programm).canonicalFilePath();
    if (echt.isEmpty())
        return false;
    if (unterUsr(echt))
        return false;
    struct stat st {};
    if (::stat(n(echt).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    return ::faccessat(AT_FDCWD, n(echt).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Creates a folder and the missing ones above it, each for the user alone
// (as the base directory rules ask for the data folder). Returns 0 or errno.
int ordnerAnlegen(const QString &pfad)
{
    const QByteArray name = n(pfad);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    const QString oben = QFileInfo(pfad).path();
    if (oben != pfad) {
        if (const int fehler = ordnerAnlegen(oben))
            return fehler;
    }
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    if (::stat(name.constData(), &st) != 0)
        return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

// Creates the empty catalogue (a UTF-8 byte-order mark only) unless a file
// of that name exists. Returns 0 or errno; neu tells whether it was made.
int katalogAnlegen(const QString &pfad, bool &neu)
{
    neu = false;
    const int fd = ::open(n(pfad).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? 0 : errno;
    static const char marke[] = "\xEF\xBB\xBF";
    const ssize_t geschrieben = ::write(fd, marke, 3);
    const int fehler = geschrieben == 3 ? 0 : (geschrieben < 0 ? errno : EIO);
    if (::close(fd) != 0 && fehler == 0)
        return errno;
    if (fehler) {
        ::unlink(n(pfad).constData());
        return fehler;
    }
    neu = true;
    return 0;
}
} // namespace

QString programmOrdner()
{
    if (!gesetzterOrdner().isEmpty())
        return gesetzterOrdner();
    return QCoreApplication::applicationDirPath();
}

void setzeProgrammOrdner(const QString &ordner)
{
    // An empty string ends the override.
    gesetzterOrdner() = ordner;
}

Dateiort dateiortWaehlen(const QString &programm, const QString &xdgDataHome, const QString &home)
{
    if (ordnerDesNutzers(programm))
        return {programm, true};
    QString daten = xdgDataHome;
    if (!QDir::isAbsolutePath(daten)) {
        const QString heim = home.isEmpty() ? kontoHeim() : home;
        daten = heim + QStringLiteral("/.local/share");
    }
    return {QDir::cleanPath(daten + QStringLiteral("/tamberlinox")), false};
}

Dateiort dateiort()
{
    // Asked from the background backups too.
    static QMutex sperre;
    static QString programm, xdg, heim;
    static Dateiort gewaehlt;
    static bool bekannt = false;
    const QString p = programmOrdner();
    const QString x = qEnvironmentVariable("XDG_DATA_HOME");
    const QString h = qEnvironmentVariable("HOME");
    QMutexLocker halten(&sperre);
    if (!bekannt || p != programm || x != xdg || h != heim) {
        gewaehlt = dateiortWaehlen(p, x, h);
        programm = p;
        xdg = x;
        heim = h;
        bekannt = true;
    }
    return gewaehlt;
}

QString dateiOrdner()
{
    return dateiort().ordner;
}

Dateiorteinrichtung dateiortEinrichten()
{
    const Dateiort ort = dateiort();
    if (ort.nebenProgramm)
        return {};
    const QString backup = ort.ordner + QStringLiteral("/BACKUP");
    bool neu = false;
    int fehler = ordnerAnlegen(backup);
    QString pfad = backup;
    if (!fehler) {
        pfad = backup + QStringLiteral("/backup.lis");
        fehler = katalogAnlegen(pfad, neu);
    }
    if (fehler) {
        return {Dateiorteinrichtung::Fehler,
                QStringLiteral("Der Ordner „%1“ für Sicherungskopien und Einstellungen kann nicht angelegt "
                               "werden (%2: %3). Tamberlinox arbeitet weiter, kann aber keine Sicherungskopien "
                               "anlegen und keine Einstellungen speichern.")
                    .arg(QDir::toNativeSeparators(ort.ordner), QDir::toNativeSeparators(pfad),
                         ioFehlerGrund(fehler))};
    }
    if (!neu)
        return {};
    // The reason as it is: under /usr the folder may well be root's own.
    const QString programm = programmOrdner();
    const QString grund = unterUsr(QFileInfo(programm).canonicalFilePath())
                              ? QStringLiteral("Programme unter /usr legen keine Dateien ihrer Nutzer neben sich ab.")
                              : QStringLiteral("Er gehört nicht Ihnen oder ist schreibgeschützt.");
    return {Dateiorteinrichtung::Angelegt,
            QStringLiteral("Sicherungskopien und Einstellungen legt Tamberlinox in Ihrem eigenen Ordner "
                           "„%1“ ab, nicht im Programmordner „%2“. %3")
                .arg(QDir::toNativeSeparators(ort.ordner), QDir::toNativeSeparators(programm), grund)};
}
