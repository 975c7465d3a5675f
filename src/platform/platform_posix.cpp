/*
 * Answers the core's questions on a Linux-style system: the program's path from /proc, environment
 * variables, write access to a folder, the calling thread's nice value and the XDG data location.
 * The functions share no state.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/config.hpp"
#include "platform/platform.hpp"

namespace fs = std::filesystem;

namespace tarn::platform {

fs::path programPath() {
    std::error_code ec;
    // When /proc is absent or the link cannot be read, the error code is set and the empty path is
    // returned.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

std::optional<fs::path> environmentPath(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return fs::path(value);
}

bool folderWritable(const fs::path& folder) {
    // Creating an entry needs both write and search rights on the folder; AT_EACCESS checks them
    // against the effective ids.
    return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

void lowerThreadPriority() {
    // Linux keeps a nice value per thread: this names the calling thread alone.
    const auto self = static_cast<id_t>(gettid());
    // getpriority may rightly return -1, so only a cleared errno tells a failure from a nice value
    // of -1; a failing setpriority is ignored.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno != 0) return;
    setpriority(PRIO_PROCESS, self, nice + kLoweredNiceSteps);
}

const UserDataConvention& userDataConvention() {
    // The XDG base directory rules.
    static const UserDataConvention convention{"XDG_DATA_HOME", "HOME",
                                               fs::path(".local") / "share", "tarn", false};
    return convention;
}

}  // namespace tarn::platform
