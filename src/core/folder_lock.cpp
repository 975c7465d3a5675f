/*
 * Takes the lock file through platform::FolderHold and turns the attempt into a held lock or a
 * refusal. A busy lock refuses both kinds; other failures refuse only exclusive work.
 */
#include "core/folder_lock.hpp"

#include <cerrno>

#include "core/app_folder.hpp"
#include "core/file_names.hpp"

namespace tarn {

namespace {
std::string lockFileOf(const std::string& folder) {
    // An empty folder names the lock file relative to the working directory.
    return folder.empty() ? std::string(kLockFileName)
                          : lockFilePath(withTrailingSeparator(folder));
}
}  // namespace

FolderLock FolderLock::tryTake(const std::string& folder, Kind kind) {
    FolderLock lock;
    lock.hold_ = platform::FolderHold::take(lockFileOf(folder), kind, lock.error_);
    return lock;
}

bool FolderLock::busy() const { return error_ == EWOULDBLOCK; }

std::optional<FolderLock> lockForWork(const std::string& folder, std::string& refusal,
                                      FolderLock::Kind kind) {
    FolderLock lock = FolderLock::tryTake(folder, kind);
    if (lock.busy()) {
        refusal = folderBusyMessage(folder);
        return std::nullopt;
    }
    // A shared check whose lock failed for another reason gets the unheld lock back and proceeds.
    if (!lock.held() && kind == FolderLock::Kind::Exclusive) {
        refusal = lockFailureMessage(lockFileOf(folder), systemReason(lock.error()));
        return std::nullopt;
    }
    return lock;
}

}  // namespace tarn
