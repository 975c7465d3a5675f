// Preloaded into tarn-cli by early_stop_posix_test.cpp: raises SIGTERM from inside the program's
// look at its own path, one of the first things it does while it sets its commands up, so that
// the stop lands there every time.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size) {
    using Readlink = ssize_t (*)(const char*, char*, size_t);
    static const auto next = reinterpret_cast<Readlink>(dlsym(RTLD_NEXT, "readlink"));
    if (std::strcmp(path, "/proc/self/exe") == 0) raise(SIGTERM);
    return next(path, buffer, size);
}
