#pragma once
// Faults of the machine made on purpose: a full disk, a file that even root
// cannot read, typing into a document as a user does.

#include "backup/dateigrenze.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "editor/hauptfenster.h"
#include "editor/stringgrid.h"
#include "rahmen/rahmenfenster.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

// Whether an error text tells the reason of the system's error number: the
// short "E/A-Fehler n" / "Dateizugriff verweigert", or a text that carries the
// German reason.
inline bool meldetGrund(const QString &text, int fehlernummer)
{
    return text == ioFehlerText(fehlernummer) || text.contains(ioFehlerGrund(fehlernummer));
}

// Gives the process a mount namespace of its own, so that it can mount small
// file systems that vanish with it. Must run before any thread starts (first
// thing in main). False where the machine does not allow it.
inline bool eigenerMountNamensraum()
{
    if (::unshare(CLONE_NEWNS) != 0)
        return false;
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// A folder that runs out of room: a small tmpfs mounted over it where the
// process has its own mount namespace (ENOSPC, as on a full disk), otherwise a
// limit on the size of written files (EFBIG). The folder's entries are hidden
// by the mount; the caller puts in what it needs before calling fuellen().
class KleinerDatentraeger
{
public:
    KleinerDatentraeger(const QString &ordner, bool namensraum, int kib) : pfad(ordner)
    {
        const QByteArray optionen = "size=" + QByteArray::number(kib) + "k,mode=0755";
        montiert = namensraum
                   && ::mount("tmpfs", QFile::encodeName(ordner).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                              optionen.constData())
                          == 0;
    }
    ~KleinerDatentraeger()
    {
        grenze.reset();
        if (montiert)
            ::umount2(QFile::encodeName(pfad).constData(), MNT_DETACH);
    }

    // The error number writes fail with once the folder is full.
    int fehlernummer() const { return montiert ? ENOSPC : EFBIG; }

    // Leaves about 'frei' bytes of room: a filler file takes the rest of the
    // file system; without one, no file can grow past 'frei' bytes.
    bool fuellen(qint64 frei)
    {
        if (!montiert) {
            grenze = std::make_unique<Dateigrenze>(static_cast<rlim_t>(frei));
            return grenze->gesetzt();
        }
        QFile fueller(pfad + QStringLiteral("/fueller"));
        if (!fueller.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(4096, 'f');
        while (fueller.write(block) == block.size() && fueller.flush()) {
        }
        fueller.close();
        const qint64 groesse = QFileInfo(fueller.fileName()).size();
        return fueller.resize(qMax<qint64>(0, groesse / 4096 * 4096 - (frei + 4095) / 4096 * 4096));
    }
    // Gives the room back.
    void leeren()
    {
        grenze.reset();
        if (montiert)
            QFile::remove(pfad + QStringLiteral("/fueller"));
    }

private:
    QString pfad;
    bool montiert = false;
    std::unique_ptr<Dateigrenze> grenze;
};

// Takes from the calling thread the right of root to read and write files
// whatever their permissions say, so that a write-protected or unreadable
// file acts on root as on anyone else. Gives it back when it ends.
class OhneRootRechte
{
public:
    OhneRootRechte()
    {
        kopf.version = _LINUX_CAPABILITY_VERSION_3;
        kopf.pid = 0;
        if (::syscall(SYS_capget, &kopf, vorher) != 0)
            return;
        __user_cap_data_struct neu[2];
        std::memcpy(neu, vorher, sizeof vorher);
        for (const int recht : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            neu[recht / 32].effective &= ~(1u << (recht % 32));
        wirksam = ::syscall(SYS_capset, &kopf, neu) == 0;
    }
    ~OhneRootRechte()
    {
        if (wirksam)
            ::syscall(SYS_capset, &kopf, vorher);
    }
    OhneRootRechte(const OhneRootRechte &) = delete;
    OhneRootRechte &operator=(const OhneRootRechte &) = delete;

private:
    __user_cap_header_struct kopf{};
    __user_cap_data_struct vorher[2]{};
    bool wirksam = false;
};

// Types hex digits into the document from its first cell on, in edit mode,
// key by key as a user does, and leaves the last cell.
inline bool eintippen(THauptfenster *d, const QString &ziffern)
{
    fenster().MDIForm1->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster().MDIForm1))
        return false;
    if (!d->Editmodus1->isChecked())
        d->Editmodus1->trigger();
    StringGrid *g = d->StringGrid1;
    g->setFocus();
    g->setAktuelleZelle(1, 1);
    for (qsizetype i = 0; i < ziffern.size(); ++i) {
        QWidget *ziel = g->editorOffen() ? static_cast<QWidget *>(g->editor()) : static_cast<QWidget *>(g);
        QTest::keyClick(ziel, ziffern.at(i).toLatin1());
        if (i % 2 == 1) {
            QWidget *weiter = g->editorOffen() ? static_cast<QWidget *>(g->editor()) : static_cast<QWidget *>(g);
            QTest::keyClick(weiter, Qt::Key_Tab);
        }
    }
    return true;
}
