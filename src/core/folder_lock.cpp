#include "core/folder_lock.hpp"

#include <cerrno>

#include "core/app_folder.hpp"
#include "core/file_names.hpp"

namespace tarn {

FolderLock FolderLock::tryTake(const std::string& folder) {
    FolderLock lock;
    const std::string file =
        folder.empty() ? kLockFileName : lockFilePath(withTrailingSeparator(folder));
    lock.hold_ = platform::FolderHold::take(file, lock.error_);
    return lock;
}

bool FolderLock::busy() const { return error_ == EWOULDBLOCK; }

std::optional<FolderLock> lockForWork(const std::string& folder, std::string& refusal) {
    FolderLock lock = FolderLock::tryTake(folder);
    if (!lock.busy()) return lock;
    refusal = folderBusyMessage(folder);
    return std::nullopt;
}

}  // namespace tarn
