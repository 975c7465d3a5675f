#include "generation/verify/file_ends.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "core/path_text.hpp"
#include "generation/config.hpp"
#include "generation/records/records.hpp"
#include "platform/files.hpp"

namespace tarn {
namespace {

// Reads [at, at + size) of the file into `out`; false when the file could not give it.
bool readAt(std::ifstream& in, std::uint64_t at, std::size_t size, std::string& out) {
    out.resize(size);
    in.seekg(static_cast<std::streamoff>(at));
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(size)));
}

// The last whole record of the file, searched from its end block by block, so that however many
// bytes without a line end follow it, it is found. Nothing when no line of the file is one.
std::optional<records::Record> lastRecordOf(std::ifstream& in, std::uint64_t bytes, int& error) {
    std::string window, block;
    for (std::uint64_t from = bytes; from > 0;) {
        const auto size =
            static_cast<std::size_t>(std::min<std::uint64_t>(from, kFileEndBlockBytes));
        from -= size;
        if (!readAt(in, from, size, block)) {
            error = EIO;
            return std::nullopt;
        }
        window.insert(0, block);
        if (const auto last = records::lastRecord(window, from == 0)) return last->record;
        // Only a line that ends in this window and may start before it is carried back.
        const std::size_t lf = window.find('\n');
        window.resize(lf != std::string::npos && lf < records::kLongestLine ? lf + 1 : 0);
    }
    return std::nullopt;
}

}  // namespace

FileEnds readFileEnds(const std::string& path) {
    FileEnds ends;
    // The system's own reason when the file cannot be opened or sized; then read by position.
    const platform::File file = platform::File::open(path, platform::File::Mode::Read, ends.error);
    if (ends.error != 0 || (ends.error = file.size(ends.bytes)) != 0) return ends;
    std::ifstream in(pathFromUtf8(path), std::ios::binary);
    // The first record, and enough past it to show a longer line goes on.
    std::string head;
    if (!readAt(in, 0, std::min<std::uint64_t>(ends.bytes, 2 * records::kLongestLine), head)) {
        ends.error = EIO;
        return ends;
    }
    const records::Line first = records::firstLine(head);
    ends.firstLine = head.substr(0, head.size() - first.rest.size());
    if (const auto record = first.crLf ? records::parseRecord(first.text) : std::nullopt) {
        ends.firstReadable = true;
        ends.enumerated = record->enumerated;
        ends.firstValue = record->value;
    }
    if (const auto last = lastRecordOf(in, ends.bytes, ends.error)) ends.lastValue = last->value;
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
