// Saving a document.

#include "editor/hauptfenster.h"

#include "backup/backupstore.h"
#include "basis/fensterliste.h"
#include "basis/iofehler.h"
#include "basis/nachrichtenpumpe.h"
#include "basis/plattform.h"
#include "editor/geaendert.h"
#include "editor/hexcodec.h"
#include "editor/speicherfortschritt.h"
#include "editor/stringgrid.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProgressBar>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString warnungZeilen = QStringLiteral("Änderungen können die Datei unbrauchbar machen.\r"
                                             "Programme können möglicherweise dadurch nicht mehr arbeiten.\r"
                                             "\r"
                                             "Jetzt wirklich speichern?");

// Rows written between two looks at the clock (64 KiB). Progress belongs to
// completed rows, so every block ends at a row boundary.
constexpr qint64 Blockzeilen = 2048;

// errno-style reason why the file at 'pfad' cannot be replaced, or 0.
// Checked before anything is written: a file that may not be written is
// refused even though a new file could be renamed over it, and the
// temporary file needs a writable folder.
int zielPruefen(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QByteArray name = QFile::encodeName(pfad);
    struct stat st {};
    if (::stat(name.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return EISDIR;
        if (::access(name.constData(), W_OK) != 0)
            return errno;
    } else if (errno != ENOENT) {
        return errno;
    }
    // A link is replaced where it points, as the save file does it.
    const QString ziel = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    const QByteArray ordner = QFile::encodeName(QFileInfo(ziel).absolutePath());
    if (::access(ordner.constData(), W_OK | X_OK) != 0)
        return errno;
    return 0;
}

// Writes all of 'anzahl' bytes; returns 0 or the errno of the failure.
int allesSchreiben(int fd, const char *daten, qint64 anzahl)
{
    while (anzahl > 0) {
        const ssize_t n = ::write(fd, daten, static_cast<size_t>(anzahl));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        daten += n;
        anzahl -= n;
    }
    return 0;
}

// The save progress window, held by the innermost running save; a save
// started from inside another one hands it back when it ends.
class Speicheranzeige
{
public:
    explicit Speicheranzeige(THauptfenster *dokument)
        : fenster(::fenster().startmeldung1), vorher(fenster ? fenster->dokument : nullptr)
    {
        if (!fenster)
            return;
        fenster->dokument = dokument;
        fenster->beschaeftigt = true;
        fenster->ProgressBar1->setValue(0);
        fenster->show();
    }
    ~Speicheranzeige() { schliessen(); }
    void schliessen()
    {
        if (!fenster || geschlossen)
            return;
        geschlossen = true;
        fenster->dokument = vorher;
        if (!vorher) {
            fenster->beschaeftigt = false;
            fenster->hide();
        }
    }
    void setFortschritt(int wert)
    {
        if (fenster && !geschlossen)
            fenster->ProgressBar1->setValue(std::clamp(wert, 0, 100));
    }

private:
    QPointer<Tstartmeldung1> fenster;
    QPointer<THauptfenster> vorher;
    bool geschlossen = false;
};

// Keeps the document from being edited, searched and replaced in, saved a
// second time or closed by its close button while its save runs: the file
// must hold the document as it was when the save started.
class Speichersperre
{
public:
    explicit Speichersperre(THauptfenster *d) : dokument(d)
    {
        befehle = {d->ToolButton1, d->ToolButton4,  d->Speichern1,    d->Speichernunter1,  d->Editmodus1,
                   d->ToolButton14, d->ToolButton9, d->ASCII1, d->Hexadezimal1, d->Suchefortsetzen1};
        for (QAction *a : befehle) {
            vorher.append(a->isEnabled());
            a->setEnabled(false);
        }
        d->StringGrid1->setEnabled(false);
        d->StringGrid2->setEnabled(false);
    }
    ~Speichersperre() { aufheben(); }
    void aufheben()
    {
        if (!dokument || aufgehoben)
            return;
        aufgehoben = true;
        for (int i = 0; i < befehle.size(); ++i)
            befehle[i]->setEnabled(vorher[i]);
        // The save commands follow the changed flag, which another window
        // may have set meanwhile.
        dokument->Speichern1->setEnabled(geaendert());
        dokument->ToolButton4->setEnabled(geaendert());
        dokument->StringGrid1->setEnabled(true);
        dokument->StringGrid2->setEnabled(true);
    }

private:
    QPointer<THauptfenster> dokument;
    QList<QAction *> befehle;
    QList<bool> vorher;
    bool aufgehoben = false;
};

} // namespace

void THauptfenster::Speichern1Click()
{
    if (laeuft)
        return;
    if (neuedatei) {
        Speichernunter1Click();
        return;
    }
    if (plattform().warnung(warnungZeilen, false) != Antwort::Ja)
        return;
    DateiSpeichern();
}

void THauptfenster::Speichernunter1Click()
{
    if (laeuft)
        return;
    QPointer<THauptfenster> wache(this);
    const QString name = plattform().dateiSpeichern(this, dateiname);
    if (!wache || name.isEmpty())
        return;
    // Any directory entry of that name counts, also a folder or a link that
    // leads nowhere.
    struct stat st {};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0) {
        const Antwort a = plattform().warnung(QStringLiteral("Datei existiert bereits.\r") + warnungZeilen, false);
        if (!wache || a != Antwort::Ja)
            return;
    }
    dateiname = name;
    setPanel(0, QFileInfo(name).fileName());
    neuedatei = false;
    DateiSpeichern();
}

bool THauptfenster::DateiSpeichern()
{
    if (laeuft)
        return false;
    // The backup made when this file was opened is on disk before the file
    // changes.
    SicherungAbwarten(dateiname);

    // The new contents go to a temporary file beside the target, which
    // replaces the target only once every byte is on disk: a failure or an
    // interruption leaves the old file exactly as it was.
    if (const int fehler = zielPruefen(dateiname)) {
        speichernFehlgeschlagen = true;
        plattform().anwendungsFehler(ioFehlerText(fehler));
        return false;
    }

    QPointer<THauptfenster> wache(this);
    int fehler = 0;
    bool abgebrochen = false;
    {
        QSaveFile datei(dateiname);
        errno = 0;
        if (!datei.open(QIODevice::WriteOnly)) {
            fehler = errno ? errno : (datei.error() == QFileDevice::PermissionsError ? EACCES : EIO);
            speichernFehlgeschlagen = true;
            plattform().anwendungsFehler(ioFehlerText(fehler));
            return false;
        }
        const int fd = datei.handle();
        // The replacement keeps the old file's owner and mode where the
        // system allows it.
        struct stat alt {};
        if (::stat(QFile::encodeName(dateiname).constData(), &alt) == 0) {
            if (::fchown(fd, alt.st_uid, alt.st_gid) != 0) {
                // Not permitted: the file belongs to the saving user.
            }
            ::fchmod(fd, alt.st_mode & 07777);
        }

        laeuft = true;
        Speichersperre sperre(this);
        Speicheranzeige anzeige(this);
        const int R = speicher.zeilenzahl();
        setPanel(1, QStringLiteral("Datei wird gespeichert"));

        // Whole rows at a time; the progress belongs to each completed
        // row and is shown when messages are let run. Without a minimum
        // interval every row is such an opportunity.
        const qint64 ende = std::min(speicher.dokumentEnde(), (qint64(R) - 1) * Zellenspeicher::Spalten);
        const qint64 block = (Nachrichtenpumpe::abstandMs > 0 ? Blockzeilen : 1) * Zellenspeicher::Spalten;
        Nachrichtenpumpe pumpe;
        qint64 pos = 0;
        while (pos < ende) {
            const QByteArray stueck = speicher.bytes(pos, std::min(block, ende - pos));
            fehler = allesSchreiben(fd, stueck.constData(), stueck.size());
            if (fehler)
                break;
            pos += stueck.size();
            if (pos % Zellenspeicher::Spalten != 0 || !pumpe.faellig())
                continue;
            const int r = static_cast<int>(pos / Zellenspeicher::Spalten) + 1;
            const double x = double(r) / double(R) * 100.0;
            anzeige.setFortschritt(5 * FortschrittStufe(x));
            setPanel(2, FortschrittText(x));
            pumpe.pumpen();
            // The window may have gone with the frame; then nothing of it
            // is touched any more and the old file stays.
            if (!wache || frameSchliesst) {
                abgebrochen = true;
                break;
            }
        }

        // Everything written: onto the disk, then over the old file.
        if (!fehler && !abgebrochen) {
            if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
                fehler = errno;
            } else {
                errno = 0;
                if (!datei.commit())
                    fehler = errno ? errno : EIO;
            }
        }
        // An uncommitted save file removes its temporary file here.
    }

    if (!wache)
        return false;
    // The progress window and the command lock ended with the block above.
    setPanel(1, QString());
    setPanel(2, QString());
    laeuft = false;
    if (fehler || abgebrochen) {
        speichernFehlgeschlagen = true;
        if (fehler)
            plattform().anwendungsFehler(ioFehlerText(fehler));
        return false;
    }
    speichernFehlgeschlagen = false;
    setzeGeaendert(false);
    neuedatei = false;
    return true;
}
