// A sharing violation is always a hold. "Access denied" is one only for a file that exists, is no
// folder and is not read-only, or for a file deleted while another program still holds it (its
// attributes are then denied too); a folder nobody may write to fails at once.
#include "platform/held_files_windows.hpp"

#include <algorithm>
#include <chrono>

#include "platform/config.hpp"
#include "platform/windows_api.hpp"

namespace tarn::platform {
namespace {

bool heldByAnother(DWORD error, std::initializer_list<const std::wstring*> paths) {
    if (error == ERROR_SHARING_VIOLATION) return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    return std::any_of(paths.begin(), paths.end(), [](const std::wstring* path) {
        const DWORD attributes = GetFileAttributesW(path->c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_ACCESS_DENIED;
        return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    });
}

}  // namespace

bool retryWhileHeld(const std::function<bool()>& attempt,
                    std::initializer_list<const std::wstring*> paths, HoldWait wait) {
    using Clock = std::chrono::steady_clock;
    const auto until =
        Clock::now() + (wait == HoldWait::Long ? kHeldFileLongWait : kHeldFileUsualWait);
    auto pause = kHeldFilePauseStep;
    for (;;) {
        if (attempt()) return true;
        const DWORD error = GetLastError();
        const bool held = heldByAnother(error, paths);
        SetLastError(error);
        if (!held || Clock::now() >= until) return false;
        Sleep(static_cast<DWORD>(pause.count()));
        pause = std::min(pause + kHeldFilePauseStep, kHeldFileLargestPause);
    }
}

HANDLE createFileWhenFree(const std::wstring& path, DWORD access, DWORD share, DWORD creation,
                          DWORD attributes) {
    HANDLE h = INVALID_HANDLE_VALUE;
    retryWhileHeld(
        [&] {
            h = CreateFileW(path.c_str(), access, share, nullptr, creation, attributes, nullptr);
            return h != INVALID_HANDLE_VALUE;
        },
        {&path}, HoldWait::Usual);
    return h;
}

}  // namespace tarn::platform
