// The writer of one split output file: pieces below half the staging buffer are gathered, larger
// runs go straight to the system, and every write is repeated until all of it is out, so a
// short write (a signal, a nearly full disk) never loses or reorders a byte.
#include "tools/split_output_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/texts.hpp"
#include "tools/texts.hpp"

namespace tarn {

SplitOutputFile::SplitOutputFile(const SplitWriteFunction& writeSome)
    : writeSome_(writeSome), staging_(kSplitStagingSize) {}

SplitOutputFile::~SplitOutputFile() = default;

void SplitOutputFile::guard(const platform::FileIdentity& source, std::string sourceName) {
    source_ = source;
    sourceName_ = std::move(sourceName);
}

bool SplitOutputFile::open(std::string name) {
    name_ = std::move(name);
    size_ = wholeSize_ = 0;
    // Opened as it stands and emptied only once it is known not to be the input.
    int error = 0;
    file_ = platform::File::open(name_, platform::File::Mode::Append, error);
    platform::FileIdentity opened;
    if (error == 0) error = file_.identity(opened);
    if (error == 0 && !sourceName_.empty() && opened.device == source_.device &&
        opened.index == source_.index) {
        file_.close();
        error_ = splitOverwritesInput(name_, sourceName_);
        return false;
    }
    if (error == 0) error = file_.truncate(0);
    return error == 0 || fail(error);
}

bool SplitOutputFile::write(const char* bytes, std::size_t count) {
    if (count >= staging_.size() / 2) return flush() && put(bytes, count);
    if (used_ + count > staging_.size() && !flush()) return false;
    std::memcpy(staging_.data() + used_, bytes, count);
    used_ += count;
    return true;
}

bool SplitOutputFile::close() {
    bool ok = flush();
    if (const int error = file_.close(); error != 0 && ok) ok = fail(error);
    return ok;
}

bool SplitOutputFile::dropLast(std::uint64_t count) {
    if (!flush()) return false;
    size_ -= std::min(size_, count);
    const int error = file_.truncate(size_);
    return error == 0 || fail(error);
}

bool SplitOutputFile::discard() {
    used_ = 0;
    if (!close()) return false;
    const int error = platform::removeFile(name_);
    return error == 0 || error == ENOENT || fail(error);
}

std::string SplitOutputFile::closeWhole() {
    used_ = 0;
    file_.close();
    if (size_ <= wholeSize_) return {};
    const int error = platform::truncateFile(name_, wholeSize_);
    return error == 0 ? cutPieceNote(name_) : incompletePieceNote(name_, systemReason(error));
}

bool SplitOutputFile::flush() {
    const std::size_t count = used_;
    used_ = 0;
    return count == 0 || put(staging_.data(), count);
}

bool SplitOutputFile::put(const char* bytes, std::size_t count) {
    std::size_t written = 0;
    const int error = writeSome_ ? platform::writeAllWith(
                                       [this](const char* data, std::size_t size, int& err) {
                                           return writeSome_(file_, data, size, err);
                                       },
                                       bytes, count, written)
                                 : file_.writeAll(bytes, count, written);
    // Records are short, so the last line end is found within a few bytes of the end.
    for (std::size_t i = written; i > 0; --i) {
        if (bytes[i - 1] == '\n') {
            wholeSize_ = size_ + i;
            break;
        }
    }
    size_ += written;
    return error == 0 || fail(error);
}

bool SplitOutputFile::fail(int err) {
    error_ = fileWriteFailure(name_, systemReason(err));
    return false;
}

}  // namespace tarn
