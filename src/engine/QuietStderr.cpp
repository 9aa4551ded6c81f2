/*
 * Points the process's standard error at /dev/null from constructor to destructor, using a saved
 * duplicate of the descriptor to put it back; without POSIX descriptors it does nothing.
 */
#include "engine/QuietStderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define SLIDEFALL_HAS_POSIX_FDS 1
#endif

namespace slidefall {

QuietStderr::QuietStderr(bool quiet) {
#ifdef SLIDEFALL_HAS_POSIX_FDS
    if (!quiet) return;
    // Text already buffered belongs to the old target, so it goes out before the switch.
    std::fflush(stderr);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0 && dup2(nowhere, STDERR_FILENO) < 0) {
        close(saved_);
        saved_ = -1;
    }
    close(nowhere);
#else
    (void)quiet;
#endif
}

QuietStderr::~QuietStderr() {
#ifdef SLIDEFALL_HAS_POSIX_FDS
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
#endif
}

}  // namespace slidefall
