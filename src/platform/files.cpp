// What files do alike on every system: moving an owned file hands the handle over; a file is
// replaced through a synced temporary file and a durable move.
#include "platform/files.hpp"

#include <utility>

namespace tarn::platform {

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)), append_(other.append_) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, kClosed);
        append_ = other.append_;
    }
    return *this;
}

int readExactlyAt(File& file, std::uint64_t offset, char* data, std::size_t size) {
    if (const int error = file.seek(offset); error != 0) return error;
    for (std::size_t got = 0; got < size;) {
        int error = 0;
        const std::ptrdiff_t n = file.read(data + got, size - got, error);
        if (n < 0 && error == EINTR) continue;
        if (n <= 0) return n < 0 ? error : EIO;
        got += static_cast<std::size_t>(n);
    }
    return 0;
}

int replaceFileDurably(const std::string& path, std::string_view content, HoldWait wait,
                       const std::function<void()>& afterRename) {
    const std::string temporary = path + ".tmp";
    int error = 0;
    File file = File::open(temporary, File::Mode::Create, error);
    if (error != 0) return error;
    std::size_t written = 0;
    error = file.writeAll(content.data(), content.size(), written);
    if (error == 0) error = file.syncData();
    if (const int closed = file.close(); error == 0) error = closed;
    return finishReplace(temporary, path, error, wait, afterRename);
}

}  // namespace tarn::platform
