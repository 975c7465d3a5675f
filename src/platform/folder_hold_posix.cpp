#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/folder_hold.hpp"

namespace tarn::platform {

FolderHold::FolderHold(FolderHold&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderHold FolderHold::take(const std::string& lockFile, Kind kind, int& error) {
    // Open-file-description locks belong to this descriptor alone: a second open in the same
    // process conflicts, and closing another descriptor of the file does not drop them (as it
    // would a process's fcntl lock). Close-on-exec: a program the window starts keeps nothing.
    FolderHold hold;
    const bool shared = kind == Kind::Shared;
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && shared && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return hold;
    }
    struct flock range {};
    range.l_type = shared ? F_RDLCK : F_WRLCK;
    range.l_whence = SEEK_SET;
    range.l_start = kHeldByte;
    range.l_len = 1;
    int result;
    do result = ::fcntl(fd, F_OFD_SETLK, &range);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        error = errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
        ::close(fd);
        return hold;
    }
    error = 0;
    hold.fd_ = fd;
    return hold;
}

bool FolderHold::held() const { return fd_ >= 0; }

void FolderHold::release() {
    // Closing the only descriptor of the open file drops the lock.
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace tarn::platform
