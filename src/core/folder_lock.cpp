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

}  // namespace tarn
