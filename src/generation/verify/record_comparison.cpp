#include "generation/verify/record_comparison.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "generation/records/records.hpp"

namespace tarn {
namespace {

// Enough of the file past a mismatch for the record there and the one after it.
constexpr std::size_t kFoundBytes = 2 * records::kLongestLine;
// Enough of the compared bytes for the record before a mismatch at a block's start.
constexpr std::size_t kTailBytes = records::kLongestLine;

// The record that ends at `end` (just past its '\n') among [begin, end).
std::string recordBefore(const char* begin, const char* end) {
    if (end == begin) return {};
    const char* start = end - 1;
    while (start > begin && start[-1] != '\n') --start;
    return std::string(start, end);
}

}  // namespace

RecordComparison::RecordComparison(const std::string& path) {
    file_ = platform::File::open(path, platform::File::Mode::Read, error_);
    if (error_ == 0) file_.adviseSequential();
}

std::ptrdiff_t RecordComparison::readFully(char* out, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        int error = 0;
        const std::ptrdiff_t n = file_.read(out + got, size - got, error);
        if (n < 0 && error == EINTR) continue;
        if (n < 0) {
            error_ = error;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(got);
}

bool RecordComparison::compare(const char* data, std::size_t size) {
    if (mismatch_ || error_ != 0) return false;
    if (block_.size() < size + kFoundBytes) block_.resize(size + kFoundBytes);
    const std::ptrdiff_t got = readFully(block_.data(), size);
    if (got < 0) return false;
    const auto have = static_cast<std::size_t>(got);
    if (have == size && std::memcmp(block_.data(), data, size) == 0) {
        offset_ += size;
        const std::size_t keep = std::min(size, kTailBytes);
        tail_.assign(data + size - keep, keep);
        return true;
    }
    const auto parted = std::mismatch(data, data + std::min(size, have), block_.data());
    part(data, size, have, static_cast<std::size_t>(parted.first - data));
    return false;
}

bool RecordComparison::atEnd() {
    if (mismatch_ || error_ != 0) return false;
    if (block_.size() < kFoundBytes) block_.resize(kFoundBytes);
    const std::ptrdiff_t got = readFully(block_.data(), kFoundBytes);
    if (got <= 0) return got == 0;
    part(nullptr, 0, static_cast<std::size_t>(got), 0);
    return false;
}

// Keeps the records around the first differing byte `at`: the expected bytes hold whole
// records, and up to the record's start both sides are the same.
void RecordComparison::part(const char* expected, std::size_t expectedSize, std::size_t got,
                            std::size_t at) {
    std::size_t start = at;
    while (start > 0 && expected[start - 1] != '\n') --start;
    // More of the file than this block, for a record that runs past its end.
    const std::size_t wanted = start + kFoundBytes;
    if (expected && got == expectedSize && wanted > got) {
        const std::ptrdiff_t more = readFully(block_.data() + got, wanted - got);
        if (more < 0) return;
        got += static_cast<std::size_t>(more);
    }
    Mismatch m;
    m.recordStart = offset_ + start;
    const std::size_t expectedEnd = std::min(expectedSize, start + kFoundBytes);
    if (expected) m.expected.assign(expected + start, expected + expectedEnd);
    if (got > start) m.found.assign(block_.data() + start, std::min(got, wanted) - start);
    m.previous = start > 0 ? recordBefore(expected, expected + start)
                           : recordBefore(tail_.data(), tail_.data() + tail_.size());
    mismatch_ = std::move(m);
}

}  // namespace tarn
