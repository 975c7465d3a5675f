// Riding out other programs that hold our files on Windows: a virus scanner, the search indexer
// or a sync tool opens a file just written or renamed, usually without delete sharing, and while
// it holds it, replacing, opening or deleting the file fails with a sharing violation or "access
// denied". Every such operation on our files goes through retryWhileHeld.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/files.hpp"
#include "platform/windows_api.hpp"

namespace tarn::platform {

// Runs `attempt` (true on success, else false with the thread's last error set) again, with
// growing pauses, while it fails because another program holds one of `paths`, until `wait` has
// passed. Returns the last attempt's result; on failure the last error is that attempt's.
bool retryWhileHeld(const std::function<bool()>& attempt,
                    std::initializer_list<const std::wstring*> paths, HoldWait wait);

// CreateFileW of one of our files, retried while another program holds it (the usual wait).
// INVALID_HANDLE_VALUE, with the last error set, on failure.
HANDLE createFileWhenFree(const std::wstring& path, DWORD access, DWORD share, DWORD creation,
                          DWORD attributes = FILE_ATTRIBUTE_NORMAL);

}  // namespace tarn::platform
