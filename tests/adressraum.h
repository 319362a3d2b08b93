#pragma once
// A lowered address-space limit for the calling process, so that a large
// allocation fails as it does on a machine without enough memory. Not
// available under AddressSanitizer, which reserves terabytes of address
// space for itself.

#include <QFile>
#include <QList>

#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define ADRESSRAUM_GRENZE_MOEGLICH 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ADRESSRAUM_GRENZE_MOEGLICH 0
#endif
#endif
#ifndef ADRESSRAUM_GRENZE_MOEGLICH
#define ADRESSRAUM_GRENZE_MOEGLICH 1
#endif

class Adressraumgrenze
{
public:
    // Allows 'frei' bytes beyond what the process has mapped now.
    explicit Adressraumgrenze(qint64 frei)
    {
        if (!ADRESSRAUM_GRENZE_MOEGLICH || ::getrlimit(RLIMIT_AS, &vorher) != 0)
            return;
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return;
        const qint64 seiten = statm.readAll().split(' ').value(0).toLongLong();
        if (seiten <= 0)
            return;
        rlimit neu = vorher;
        neu.rlim_cur = rlim_t(seiten * ::sysconf(_SC_PAGESIZE) + frei);
        if (vorher.rlim_max != RLIM_INFINITY && neu.rlim_cur > vorher.rlim_max)
            return;
        gesetzt = ::setrlimit(RLIMIT_AS, &neu) == 0;
    }
    ~Adressraumgrenze()
    {
        if (gesetzt)
            ::setrlimit(RLIMIT_AS, &vorher);
    }
    Adressraumgrenze(const Adressraumgrenze &) = delete;
    Adressraumgrenze &operator=(const Adressraumgrenze &) = delete;

    bool wirksam() const { return gesetzt; }

private:
    rlimit vorher{};
    bool gesetzt = false;
};
