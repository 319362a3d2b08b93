#include "logikhilfe.h"

#include "backup/backupstore.h"
#include "basis/programmordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

Programmumgebung::Programmumgebung()
    : hatteXdg(qEnvironmentVariableIsSet("XDG_DATA_HOME")), altesXdg(qgetenv("XDG_DATA_HOME"))
{
    // A test whose program folder is not the user's writes into a data
    // folder of its own, never into the user's real one.
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp.path() + QStringLiteral("/daten")));
    setzeProgrammOrdner(tmp.path());
    // The program decides where its files live when it starts, while its
    // folder is as the installation left it; tests that then write-protect
    // the folder keep the files beside the program, as the program does.
    dateiOrdner();
    QDir(tmp.path()).mkdir(QStringLiteral("BACKUP"));
    QFile katalog(tmp.path() + QStringLiteral("/BACKUP/backup.lis"));
    if (katalog.open(QIODevice::WriteOnly))
        katalog.write("\xEF\xBB\xBF");
    katalog.close();
}

Programmumgebung::~Programmumgebung()
{
    // Backups still being made in the background finish in this folder.
    SicherungenBeenden();
    setzeProgrammOrdner(QString());
    if (hatteXdg)
        qputenv("XDG_DATA_HOME", altesXdg);
    else
        qunsetenv("XDG_DATA_HOME");
}

QString Programmumgebung::pfad(const QString &name) const
{
    return tmp.path() + QLatin1Char('/') + name;
}

QString Programmumgebung::datei(const QString &name, const QByteArray &inhalt) const
{
    const QString p = pfad(name);
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        qFatal("cannot write test file");
    return p;
}

QByteArray Programmumgebung::lesen(const QString &pfad)
{
    QFile f(pfad);
    // A file that cannot be opened gives the same result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool schuetzen(const QString &pfad, bool an)
{
    // Permission bits do not stop root, so root sets the immutable flag instead; if chattr cannot
    // start, the negative exit code yields false.
    if (::geteuid() != 0) {
        const bool ordner = QFileInfo(pfad).isDir();
        QFileDevice::Permissions rechte = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        if (!an)
            rechte |= QFileDevice::WriteOwner;
        // Folders need the execute bit to be entered: they end as 0500 or 0700, files as 0400 or
        // 0600, whatever the earlier mode.
        if (!ordner)
            rechte &= ~QFileDevice::Permissions(QFileDevice::ExeOwner);
        return QFile::setPermissions(pfad, rechte);
    }
    return QProcess::execute(QStringLiteral("chattr"), {an ? QStringLiteral("+i") : QStringLiteral("-i"), pfad}) == 0;
}

QByteArray zaehlbytes(int laenge)
{
    QByteArray b(laenge, '\0');
    // Values wrap: index 255 gives FF, index 256 gives 00.
    for (int i = 0; i < laenge; ++i)
        b[i] = static_cast<char>(i & 0xFF);
    return b;
}

QString gebauterProgrammordner()
{
    return QStringLiteral(GEBAUTER_PROGRAMMORDNER);
}

struct stat eintrag(const QString &pfad, bool folgen)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(pfad);
    if ((folgen ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        st.st_ino = 0;
    return st;
}

QStringList dateienIn(const QString &ordner)
{
    QStringList namen = QDir(ordner).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    namen.removeAll(QStringLiteral("Tamberlinox.ini"));
    return namen;
}
