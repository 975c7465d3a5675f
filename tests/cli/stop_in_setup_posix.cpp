// Preloaded into tarn-cli by early_stop_posix_test.cpp. With TARN_TEST_STOP_AT_START set it
// raises a SIGTERM blocked before the program's first instruction, so that it waits until the
// program unblocks it; with TARN_TEST_STOP_IN_SET_UP a SIGHUP from inside the program's look at
// its own path, one of the first things it does while it sets its commands up.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

__attribute__((constructor)) static void stopAtStart() {
    if (!std::getenv("TARN_TEST_STOP_AT_START")) return;
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, nullptr);
    raise(SIGTERM);
}

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) {
    using Readlink = ssize_t (*)(const char*, char*, size_t);
    static const auto next = reinterpret_cast<Readlink>(dlsym(RTLD_NEXT, "readlink"));
    if (std::getenv("TARN_TEST_STOP_IN_SET_UP") && std::strcmp(path, "/proc/self/exe") == 0)
        raise(SIGHUP);
    return next(path, buffer, size);
}
