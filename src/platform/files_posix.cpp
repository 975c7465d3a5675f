// Files on POSIX systems: descriptors opened close-on-exec, so that a program the window starts
// (a text editor) keeps none of them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/files.hpp"

namespace tarn::platform {

// Maps each mode to open flags, always adding close-on-exec; new files get 0644, less the umask.
// On failure `fd` is -1, which equals kClosed, so the returned File is closed and `error` holds
// errno.
File File::open(const std::string& path, Mode mode, int& error) {
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::Read:
            flags |= O_RDONLY;
            break;
        case Mode::ReadNoWait:
            flags |= O_RDONLY | O_NONBLOCK;
            break;
        case Mode::Create:
            flags |= O_WRONLY | O_CREAT | O_TRUNC;
            break;
        case Mode::Overwrite:
            flags |= O_WRONLY | O_CREAT;
            break;
        case Mode::Append:
            flags |= O_WRONLY | O_CREAT | O_APPEND;
            break;
        case Mode::AppendEmptied:
            flags |= O_WRONLY | O_CREAT | O_APPEND | O_TRUNC;
            break;
    }
    const int fd = ::open(path.c_str(), flags, 0644);
    error = fd < 0 ? errno : 0;
    // The append flag is kept only for the Windows build; here O_APPEND already puts every write
    // at the end.
    return File(fd, mode == Mode::Append || mode == Mode::AppendEmptied);
}

bool File::isOpen() const { return handle_ >= 0; }

// A signal that breaks the wait shows as -1 with EINTR, which readExactlyAt and the caller retry
// or inspect.
std::ptrdiff_t File::read(char* data, std::size_t size, int& error) {
    const ssize_t got = ::read(handle_, data, size);
    error = got < 0 ? errno : 0;
    return got;
}

std::ptrdiff_t File::writeSome(const char* data, std::size_t size, int& error) {
    const ssize_t done = ::write(handle_, data, size);
    error = done < 0 ? errno : 0;
    return done;
}

int File::writeAll(const char* data, std::size_t size, std::size_t& written) {
    return writeAllWith(
        [this](const char* d, std::size_t n, int& error) { return writeSome(d, n, error); }, data,
        size, written);
}

// fdatasync makes the data durable but may skip metadata such as timestamps; that is enough before
// the rename in replaceFileDurably.
int File::syncData() { return ::fdatasync(handle_) == 0 ? 0 : errno; }

// Only where sync_file_range exists; elsewhere the call does nothing and the later syncData does
// all the work.
void File::startWriteback(std::uint64_t offset, std::uint64_t size) {
#ifdef SYNC_FILE_RANGE_WRITE
    ::sync_file_range(handle_, static_cast<off64_t>(offset), static_cast<off64_t>(size),
                      SYNC_FILE_RANGE_WRITE);
#else
    (void)offset;
    (void)size;
#endif
}

void File::adviseSequential() { ::posix_fadvise(handle_, 0, 0, POSIX_FADV_SEQUENTIAL); }

int File::size(std::uint64_t& bytes) const {
    struct stat info {};
    if (::fstat(handle_, &info) != 0) return errno;
    bytes = static_cast<std::uint64_t>(info.st_size);
    return 0;
}

namespace {
// Device and inode name the file; the size lets a job notice that someone else changed it.
FileIdentity identityOf(const struct stat& info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::uint64_t>(info.st_size)};
}
}  // namespace

int File::identity(FileIdentity& identity) const {
    struct stat info {};
    if (::fstat(handle_, &info) != 0) return errno;
    identity = identityOf(info);
    return 0;
}

int pathIdentity(const std::string& path, FileIdentity& identity) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return errno;
    identity = identityOf(info);
    return 0;
}

// ftruncate leaves the offset alone, so the seek is needed to put the position at the cut, as the
// header promises.
int File::truncate(std::uint64_t bytes) {
    if (::ftruncate(handle_, static_cast<off_t>(bytes)) != 0) return errno;
    return ::lseek(handle_, static_cast<off_t>(bytes), SEEK_SET) < 0 ? errno : 0;
}

int File::seek(std::uint64_t offset) {
    return ::lseek(handle_, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0;
}

// The handle is cleared before close runs, so even a failed close is never retried on a number the
// system may reuse.
int File::close() {
    if (handle_ < 0) return 0;
    return ::close(std::exchange(handle_, kClosed)) == 0 ? 0 : errno;
}

namespace {

// Makes a rename in the folder durable; a file system that cannot sync folders (EINVAL) has
// nothing more to do.
int syncFolderOf(const std::string& path) {
    // Keeps the trailing slash: "out/a.json" gives "out/", "/a.json" gives "/", and a bare
    // "a.json" gives ".".
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

}  // namespace

// POSIX never waits out holders, so the wait is ignored. The rename replaces `path` in one step;
// `afterRename` runs before the folder sync.
int finishReplace(const std::string& temporary, const std::string& path, int error, HoldWait,
                  const std::function<void()>& afterRename) {
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (afterRename) afterRename();
    return syncFolderOf(path);
}

int removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int truncateFile(const std::string& path, std::uint64_t bytes) {
    return ::truncate(path.c_str(), static_cast<off_t>(bytes)) == 0 ? 0 : errno;
}

}  // namespace tarn::platform
