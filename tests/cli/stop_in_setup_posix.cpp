// Preloaded into tarn-cli by early_stop_posix_test.cpp, which names in TARN_TEST_STOP the instant
// a stop comes: "start", a SIGTERM raised blocked before the program's first instruction, so that
// it waits until the program unblocks it; "set-up", a SIGHUP raised from inside the program's
// look at its own path, one of the first things it does while it sets its commands up.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool stopAt(const char* instant) {
    const char* asked = std::getenv("TARN_TEST_STOP");
    return asked && std::strcmp(asked, instant) == 0;
}

__attribute__((constructor)) void stopAtStart() {
    if (!stopAt("start")) return;
    sigset_t term;
    sigemptyset(&term);
    sigaddset(&term, SIGTERM);
    sigprocmask(SIG_BLOCK, &term, nullptr);
    raise(SIGTERM);
}

}  // namespace

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) {
    using Readlink = ssize_t (*)(const char*, char*, size_t);
    static const auto next = reinterpret_cast<Readlink>(dlsym(RTLD_NEXT, "readlink"));
    if (stopAt("set-up") && std::strcmp(path, "/proc/self/exe") == 0) raise(SIGHUP);
    return next(path, buffer, size);
}
