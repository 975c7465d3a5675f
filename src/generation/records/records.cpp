/*
 * Parses records by the file's grammar, splits off the first line, walks back over CR LF ends to
 * the last whole record, and quotes a record for messages; none of these read a file.
 */
#include "generation/records/records.hpp"

namespace tarn::records {

bool parseDigits(std::string_view text, std::int64_t& value) {
    // A leading zero also rejects "0" itself; 18 digits always stay below the int64 maximum, and
    // `value` is set only on success.
    if (text.empty() || text.size() > kMostDigits || text[0] == '0') return false;
    std::int64_t v = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    value = v;
    return true;
}

std::optional<Record> parseRecord(std::string_view text) {
    Record r;
    // A second ';' stays in the prime's text and fails its digits: "5;11" reads as serial 5, value
    // 11.
    const std::size_t semicolon = text.find(';');
    r.enumerated = semicolon != std::string_view::npos;
    const bool readable = r.enumerated ? parseDigits(text.substr(0, semicolon), r.serial) &&
                                             parseDigits(text.substr(semicolon + 1), r.value)
                                       : parseDigits(text, r.value);
    if (!readable) return std::nullopt;
    return r;
}

Line firstLine(std::string_view bytes) {
    Line line;
    const std::size_t lf = bytes.find('\n');
    line.whole = lf != std::string_view::npos;
    line.crLf = line.whole && lf > 0 && bytes[lf - 1] == '\r';
    line.text = bytes.substr(0, line.whole ? lf - (line.crLf ? 1 : 0) : bytes.size());
    line.rest = line.whole ? bytes.substr(lf + 1) : std::string_view{};
    return line;
}

std::optional<LastRecord> lastRecord(std::string_view bytes, bool fromFileStart) {
    for (std::size_t end = bytes.rfind("\r\n"); end != std::string_view::npos && end > 0;
         end = bytes.rfind("\r\n", end - 1)) {
        const std::size_t lf = bytes.rfind('\n', end - 1);
        // With no '\n' before it and not from the file's start, the line may begin outside
        // `bytes`, so the search stops; a line that is no record is skipped: "3\r\n5\r\nx\r\n"
        // gives 5 with end 6.
        if (lf == std::string_view::npos && !fromFileStart) break;
        const std::size_t from = lf == std::string_view::npos ? 0 : lf + 1;
        if (const auto record = parseRecord(bytes.substr(from, end - from)))
            return LastRecord{*record, end + 2};
    }
    return std::nullopt;
}

std::string printable(std::string_view record) {
    std::string text;
    for (const char c : record.substr(0, kQuotedBytes))
        text += (c >= ' ' && c <= '~' && c != '"') ? c : '?';
    if (record.size() > kQuotedBytes) text += "...";
    return text;
}

}  // namespace tarn::records
