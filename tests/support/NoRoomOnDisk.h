// NoRoomOnDisk: for its scope this process may not grow any file, which is how a full disk
// looks to SQLite and to file writers. Writes in the scope fail; reads still work.
#pragma once

#include <sys/resource.h>

#include <csignal>

class NoRoomOnDisk {
public:
    NoRoomOnDisk() {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing us
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit none = old_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomOnDisk() { setrlimit(RLIMIT_FSIZE, &old_); }
    NoRoomOnDisk(const NoRoomOnDisk&) = delete;
    NoRoomOnDisk& operator=(const NoRoomOnDisk&) = delete;

private:
    rlimit old_{};
};
