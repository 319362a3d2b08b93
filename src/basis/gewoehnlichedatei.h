#pragma once
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

#include <utility>

// Opening a regular file for reading without blocking, in one place.
//
// A FIFO, a device or a socket put where a file is expected must never hold
// the program or act on a device: the path is looked at first without
// opening it, then opened with O_NONBLOCK (which changes nothing for a
// regular file), and the opened file is looked at again, in case something
// else was put in its place meanwhile. Only a regular file comes back open.

// Reasons, beside the system's error numbers, why a path is refused: it is
// not a regular file. Negative, so they never meet an error number.
enum KeineDatei : int {
    ZielIstOrdner = -1,
    ZielIstGeraet = -2,
    ZielIstPipe = -3,
    ZielIstSocket = -4,
    ZielIstSonstiges = -5,
};

// The reason for a file of the given kind (st_mode) that is not regular.
int keineDatei(mode_t art);
// The German refusal, one table for every reader and writer: "Der Pfad ist
// ein Ordner", "Der Pfad ist ein Gerät, keine Datei", "Der Pfad ist eine
// benannte Pipe (FIFO), keine Datei", ...
QString keineDateiGrund(int fehler);

// A file descriptor that is closed when it goes.
class Deskriptor
{
public:
    Deskriptor() = default;
    explicit Deskriptor(int fd) : fd(fd) {}
    ~Deskriptor() { schliessen(); }
    Deskriptor(Deskriptor &&anderer) noexcept : fd(std::exchange(anderer.fd, -1)) {}
    Deskriptor &operator=(Deskriptor &&anderer) noexcept
    {
        if (this != &anderer) {
            schliessen();
            fd = std::exchange(anderer.fd, -1);
        }
        return *this;
    }
    Deskriptor(const Deskriptor &) = delete;
    Deskriptor &operator=(const Deskriptor &) = delete;

    int get() const { return fd; }
    bool offen() const { return fd >= 0; }
    void schliessen();

private:
    int fd = -1;
};

// A regular file opened for reading, or why it is not.
struct GewoehnlicheDatei {
    Deskriptor fd;
    // The opened file's state, taken right after it was opened; for a path
    // refused as not regular, the entry's.
    struct stat st {};
    // 0 when open; otherwise the error number, or a KeineDatei reason.
    int fehler = 0;
    // Whether a directory entry was found at the path.
    bool gefunden = false;

    bool offen() const { return fd.offen(); }
    bool keineDatei() const { return fehler < 0; }
};

enum class Verweise { Folgen, NichtFolgen };

// Opens the regular file at 'pfad' for reading (O_RDONLY | O_NONBLOCK |
// O_NOCTTY | O_CLOEXEC). With Verweise::NichtFolgen a symbolic link at the
// path is refused as not regular.
GewoehnlicheDatei gewoehnlicheDateiOeffnen(const QString &pfad, Verweise verweise = Verweise::Folgen);

// "Datei %s kann nicht geöffnet werden. %s", the reason told by an error
// number or a KeineDatei reason.
QString dateiOeffnenFehlerText(const QString &pfad, int fehler);
