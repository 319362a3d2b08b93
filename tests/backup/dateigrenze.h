#pragma once
#include <csignal>
#include <sys/resource.h>

// Limits the size of files this process may write (RLIMIT_FSIZE) while it
// lives. Writing past the limit fails with EFBIG, also for root, which a
// write-protected file or folder would not stop. Reading is not affected.
class Dateigrenze
{
public:
    explicit Dateigrenze(rlim_t bytes)
    {
        vorherSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &vorher);
        rlimit neu = vorher;
        neu.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &neu) == 0;
    }
    ~Dateigrenze()
    {
        setrlimit(RLIMIT_FSIZE, &vorher);
        std::signal(SIGXFSZ, vorherSignal);
    }
    bool gesetzt() const { return ok; }

private:
    rlimit vorher{};
    void (*vorherSignal)(int) = nullptr;
    bool ok = false;
};
