// LockFileEx locks belong to the handle: a second handle, even in the same process, conflicts,
// and the system drops the lock when the handle closes or its process ends. Wine holds the same
// bytes with a POSIX lock, which the POSIX build sees.
#include <cerrno>
#include <utility>

#include "platform/folder_hold.hpp"
#include "platform/held_files_windows.hpp"
#include "platform/windows_api.hpp"
#include "platform/windows_text.hpp"

namespace tarn::platform {

FolderHold::FolderHold(FolderHold&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)) {}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

FolderHold FolderHold::take(const std::string& lockFile, Kind kind, int& error) {
    FolderHold hold;
    const std::wstring wide = widen(lockFile);
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // No security attributes: the handle is not inherited by a program the window starts.
    const bool shared = kind == Kind::Shared;
    const DWORD flags =
        shared ? LOCKFILE_FAIL_IMMEDIATELY : LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY;
    // Only a reader may do with a lock file it cannot write: its lock keeps writers out.
    HANDLE h = createFileWhenFree(wide, GENERIC_READ | GENERIC_WRITE, share, OPEN_ALWAYS);
    if (h == INVALID_HANDLE_VALUE && shared && GetLastError() == ERROR_ACCESS_DENIED)
        h = createFileWhenFree(wide, GENERIC_READ, share, OPEN_EXISTING);
    if (h == INVALID_HANDLE_VALUE) {
        error = lastErrno();
        return hold;
    }
    OVERLAPPED at{};
    at.Offset = kHeldByte;
    if (!LockFileEx(h, flags, 0, 1, 0, &at)) {
        const DWORD code = GetLastError();
        error = code == ERROR_LOCK_VIOLATION || code == ERROR_SHARING_VIOLATION ? EWOULDBLOCK
                                                                                : errnoOf(code);
        CloseHandle(h);
        return hold;
    }
    error = 0;
    hold.handle_ = h;
    return hold;
}

bool FolderHold::held() const { return handle_ != nullptr; }

void FolderHold::release() {
    if (handle_) CloseHandle(std::exchange(handle_, nullptr));
}

}  // namespace tarn::platform
