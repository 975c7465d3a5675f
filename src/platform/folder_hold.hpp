// The system's side of the folder lock: an exclusive byte-range lock on a lock file inside the
// folder. Every build honours it, and so do the layers that share a folder between systems: the
// POSIX build takes an open-file-description lock (fcntl), the Windows build LockFileEx, which
// Wine and Samba map onto POSIX locks of the same bytes. The system drops the lock with the
// holder's handle, so a killed holder never leaves a stale lock, and the handle is never
// inherited by a program the holder starts.
#pragma once

#include <string>

namespace tarn::platform {

class FolderHold {
public:
    // Exclusive for work that writes the folder's files, shared for work that only reads them
    // (a check): shared holders keep every exclusive one out, but not each other.
    enum class Kind { Exclusive, Shared };

    FolderHold() = default;  // holds nothing
    ~FolderHold() { release(); }
    FolderHold(FolderHold&& other) noexcept;
    FolderHold& operator=(FolderHold&& other) noexcept;
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    // Takes the lock of `lockFile` (UTF-8), created when missing, without waiting. Every attempt
    // stands on its own, so a second one fails while the first is held, even within one process.
    // An exclusive lock needs the file open for writing, which every build's writer needs too;
    // a shared one takes a lock file that may only be read. On failure nothing is held and
    // `error` is EWOULDBLOCK when another holder has it.
    static FolderHold take(const std::string& lockFile, Kind kind, int& error);

    bool held() const;
    void release();

private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

// The bytes every build locks: Windows locks are mandatory, and nothing ever reads the file.
inline constexpr unsigned kHeldByte = 0;

}  // namespace tarn::platform
