/*
 * Opens a path for reading only if it is a regular file, and turns refusals into German text. The
 * kind is checked by name before the open and on the descriptor after it; both checks use
 * keineDatei, whose negative codes travel in the fehler field to dateiOeffnenFehlerText.
 */
#include "basis/gewoehnlichedatei.h"

#include "basis/iofehler.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int keineDatei(mode_t art)
{
    if (S_ISDIR(art))
        return ZielIstOrdner;
    if (S_ISCHR(art) || S_ISBLK(art))
        return ZielIstGeraet;
    if (S_ISFIFO(art))
        return ZielIstPipe;
    if (S_ISSOCK(art))
        return ZielIstSocket;
    return ZielIstSonstiges;
}

QString keineDateiGrund(int fehler)
{
    switch (fehler) {
    case ZielIstOrdner:
        return QStringLiteral("Der Pfad ist ein Ordner");
    case ZielIstGeraet:
        return QStringLiteral("Der Pfad ist ein Gerät, keine Datei");
    case ZielIstPipe:
        return QStringLiteral("Der Pfad ist eine benannte Pipe (FIFO), keine Datei");
    case ZielIstSocket:
        return QStringLiteral("Der Pfad ist ein Socket, keine Datei");
    default:
        return QStringLiteral("Der Pfad ist keine gewöhnliche Datei");
    }
}

void Deskriptor::schliessen()
{
    // 0 is a valid descriptor; the reset to -1 lets the destructor run after an explicit call
    // without closing twice.
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

GewoehnlicheDatei gewoehnlicheDateiOeffnen(const QString &pfad, Verweise verweise)
{
    GewoehnlicheDatei d;
    const QByteArray name = QFile::encodeName(pfad);
    const bool folgen = verweise == Verweise::Folgen;
    // Looked at before it is opened: opening a device can act on it.
    if ((folgen ? ::stat(name.constData(), &d.st) : ::lstat(name.constData(), &d.st)) != 0) {
        d.fehler = errno;
        d.st = {};
        return d;
    }
    // Stays true even if opening fails below, so a missing entry and an unreadable file can be
    // told apart.
    d.gefunden = true;
    if (!S_ISREG(d.st.st_mode)) {
        d.fehler = keineDatei(d.st.st_mode);
        return d;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (folgen ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        // With O_NOFOLLOW, ELOOP means a link now stands at the path; S_IFLNK matches no case in
        // keineDatei, giving ZielIstSonstiges (-5).
        d.fehler = errno == ELOOP && !folgen ? keineDatei(S_IFLNK) : errno;
        return d;
    }
    d.fd = Deskriptor(fd);
    // Something else may have been put in the file's place meanwhile.
    struct stat offen {};
    if (::fstat(fd, &offen) != 0) {
        d.fehler = errno;
        d.fd.schliessen();
        return d;
    }
    d.st = offen;
    if (!S_ISREG(offen.st_mode)) {
        d.fehler = keineDatei(offen.st_mode);
        d.fd.schliessen();
    }
    return d;
}

QString dateiOeffnenFehlerText(const QString &pfad, int fehler)
{
    // Negative is a KeineDatei reason, positive an errno.
    if (fehler < 0)
        return oeffnenFehlerText(pfad, keineDateiGrund(fehler));
    return oeffnenFehlerText(pfad, fehler);
}
