#include "generation/verify/file_ends.hpp"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "generation/config.hpp"
#include "generation/scan/line_check.hpp"
#include "platform/files.hpp"

namespace tarn {
namespace {

// More than the longest record and its line end: the ends of a file hold a whole one.
constexpr std::size_t kEndBytes = 128;

// The serial number and the number of a record without its line end, or false.
bool parseRecord(std::string_view text, bool& enumerated, std::int64_t& value) {
    const std::size_t semicolon = text.find(';');
    std::int64_t serial = 0;
    enumerated = semicolon != std::string_view::npos;
    return enumerated ? scan::parseDigits(text.substr(0, semicolon), serial) &&
                            scan::parseDigits(text.substr(semicolon + 1), value)
                      : scan::parseDigits(text, value);
}

}  // namespace

FileEnds readFileEnds(const std::string& path) {
    FileEnds ends;
    // Through the platform's files, which wait out another program that holds this one.
    int error = 0;
    platform::File file = platform::File::open(path, platform::File::Mode::Read, error);
    if (error == 0) error = file.size(ends.bytes);
    std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(ends.bytes, kEndBytes)), 0);
    std::string tail = head;
    if (error == 0) error = platform::readExactlyAt(file, 0, head.data(), head.size());
    if (error == 0)
        error = platform::readExactlyAt(file, ends.bytes - tail.size(), tail.data(), tail.size());
    if (error != 0) {
        ends.error = error;
        return ends;
    }
    const std::size_t lf = head.find('\n');
    ends.firstLine = head.substr(0, lf == std::string::npos ? head.size() : lf + 1);
    if (lf != std::string::npos && lf > 0 && head[lf - 1] == '\r')
        ends.firstReadable =
            parseRecord(std::string_view(head).substr(0, lf - 1), ends.enumerated, ends.firstValue);
    // The last whole record: the last line ended by CR LF that reads as one.
    for (std::size_t end = tail.rfind("\r\n"); end != std::string::npos && end > 0;
         end = tail.rfind("\r\n", end - 1)) {
        const std::size_t start = tail.rfind('\n', end - 1);
        if (start == std::string::npos && tail.size() < ends.bytes) break;
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        bool enumerated = false;
        if (parseRecord(std::string_view(tail).substr(from, end - from), enumerated,
                        ends.lastValue))
            break;
        ends.lastValue = 0;
    }
    return ends;
}

std::int64_t lineAt(const std::string& path, std::uint64_t offset) {
    int error = 0;
    platform::File file = platform::File::open(path, platform::File::Mode::Read, error);
    std::vector<char> block(kResultsScanBlockBytes);
    std::int64_t line = 1;
    for (std::uint64_t at = 0; error == 0 && at < offset;) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), offset - at));
        const std::ptrdiff_t got = file.read(block.data(), want, error);
        if (got < 0 && error == EINTR) error = 0;
        if (got <= 0) break;
        line += std::count(block.data(), block.data() + got, '\n');
        at += static_cast<std::uint64_t>(got);
    }
    return line;
}

}  // namespace tarn
