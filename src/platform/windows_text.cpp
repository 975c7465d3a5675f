/*
 * Converts between UTF-8 and UTF-16 with the Windows conversion calls. It also grows a buffer
 * until a Windows call's text fits, and maps Windows error codes to errno values. Each conversion
 * calls the system twice: first with no buffer, to learn the length, then to fill a string of
 * exactly that length.
 */
#include "platform/windows_text.hpp"

#include <algorithm>
#include <cerrno>

#include "platform/windows_api.hpp"

namespace tarn::platform {

std::wstring widen(std::string_view text) {
    // An empty input returns at once, because a zero length makes the conversion call fail instead
    // of reporting zero.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // If the conversion fails, it returns 0 and the result is an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::wstring grownText(const std::function<unsigned long(wchar_t*, unsigned long)>& call) {
    // The buffer starts at MAX_PATH characters. For example, GetModuleFileNameW with a
    // 300-character path fills all 260 and returns 260, so the buffer grows to max(260, 520) =
    // 520. The next call returns 300, and the text is cut to that length.
    std::wstring text(MAX_PATH, L'\0');
    for (;;) {
        const unsigned long n = call(text.data(), static_cast<unsigned long>(text.size()));
        // A result below the buffer's size is the text's length. A failure returns 0 and leaves
        // the text empty.
        if (n < text.size()) {
            text.resize(n);
            return text;
        }
        // Some calls say what they need, others only fill the buffer: grow by both.
        text.resize(std::max<std::size_t>(n, text.size() * 2));
    }
}

int errnoOf(unsigned long windowsError) {
    switch (windowsError) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_CURRENT_DIRECTORY:
            return EACCES;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EBUSY;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
        case ERROR_NEGATIVE_SEEK:
            return EINVAL;
        case ERROR_OPERATION_ABORTED:
            return EINTR;
        // Any code not listed above becomes EIO.
        default:
            return EIO;
    }
}

// This must run before any other system call, since such a call may replace the thread's last
// error.
int lastErrno() { return errnoOf(GetLastError()); }

}  // namespace tarn::platform
