#pragma once
// Directory entries that are not regular files, for tests that put one where
// a file is expected, and a guard that frees a test blocked on a FIFO.
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Makes a FIFO ("fifo"), a character device like /dev/null ("geraet"; needs
// root), a Unix socket ("socket") or a folder ("ordner") at pfad. False
// where that fails.
inline bool sonderdateiAnlegen(const QString &pfad, const QString &art)
{
    const QByteArray name = QFile::encodeName(pfad);
    if (art == QLatin1String("ordner"))
        return ::mkdir(name.constData(), 0777) == 0;
    if (art == QLatin1String("fifo"))
        return ::mkfifo(name.constData(), 0666) == 0;
    if (art == QLatin1String("geraet"))
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (art == QLatin1String("socket")) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof(adresse.sun_path))
            return false;
        std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool gut = s >= 0 && ::bind(s, reinterpret_cast<sockaddr *>(&adresse), sizeof adresse) == 0;
        if (s >= 0)
            ::close(s);
        return gut;
    }
    return false;
}

// The kind of the entry at pfad (links not followed): "datei", "ordner",
// "fifo", "geraet", "socket", "verweis" or "" when there is none.
inline QString eintragsart(const QString &pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return QString();
    if (S_ISREG(st.st_mode))
        return QStringLiteral("datei");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("ordner");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("geraet");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("socket");
    return QStringLiteral("verweis");
}

// Frees a test that blocks opening, reading or writing a FIFO: if it is
// still alive after some seconds, it opens the FIFO for reading and writing
// (so an open of either kind returns), drains it and closes it again (so a
// read sees the end and a write fails), over and over until it ends.
// ausgeloest() then says the test would have hung.
class Fifowache
{
public:
    explicit Fifowache(const QString &pfad, int sekunden = 10) : name(QFile::encodeName(pfad))
    {
        vorherSignal = std::signal(SIGPIPE, SIG_IGN);
        faden = std::thread([this, sekunden] {
            std::unique_lock<std::mutex> sperre(m);
            if (cv.wait_for(sperre, std::chrono::seconds(sekunden), [this] { return ende; }))
                return;
            sperre.unlock();
            ausgeloestFlag = true;
            char puffer[4096];
            while (!endeFlag) {
                const int fd = ::open(name.constData(), O_RDWR | O_NONBLOCK);
                for (int i = 0; i < 20 && !endeFlag; ++i) {
                    if (fd < 0 || ::read(fd, puffer, sizeof puffer) <= 0)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                if (fd >= 0)
                    ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
    }
    ~Fifowache()
    {
        {
            std::lock_guard<std::mutex> sperre(m);
            ende = true;
        }
        endeFlag = true;
        cv.notify_all();
        faden.join();
        std::signal(SIGPIPE, vorherSignal);
    }
    bool ausgeloest() const { return ausgeloestFlag; }

private:
    QByteArray name;
    std::mutex m;
    std::condition_variable cv;
    bool ende = false;
    std::atomic<bool> endeFlag{false};
    std::atomic<bool> ausgeloestFlag{false};
    void (*vorherSignal)(int) = nullptr;
    std::thread faden;
};
