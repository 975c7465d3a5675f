// What a record of the results file is, in one place: the grammar that every reader of the file
// applies (the resume's read-back, verify, the recovery after the file changed under a job), the
// longest record a job can write, derived from the top limit, and the seed records that no wheel
// turn holds. A record is a prime ("11") or a serial number and a prime ("5;11"), each plain
// digits without a leading zero, and its line ends with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/entry.hpp"
#include "core/wheel.hpp"

namespace tarn::records {

// 2, 3, 5 and 7 come before the first wheel turn; a fresh file begins with them.
inline constexpr std::int64_t kSeeds[] = {2, 3, 5, 7};
inline constexpr std::int64_t kSeedCount = std::ssize(kSeeds);
static_assert(kSeeds[kSeedCount - 1] == kTurnEndResidue, "the seeds end where a turn would end");

constexpr std::size_t decimalDigits(std::uint64_t n) {
    std::size_t digits = 1;
    for (; n >= 10; n /= 10) ++digits;
    return digits;
}

// A number of the grammar has at most this many digits, so it never overflows.
inline constexpr std::size_t kMostDigits = 18;
// The longest line the grammar could read as a record; a longer line is damaged whatever it holds.
inline constexpr std::size_t kLongestLine = kMostDigits + 1 + kMostDigits + 2;

// The most records a file can hold: the seeds and at most the eight candidates of every turn
// up to the top limit.
inline constexpr std::uint64_t kMostRecords =
    kSeedCount + 8 * static_cast<std::uint64_t>(turnIndex(kUpperEntryWhole) + 1);
// The longest record a job writes: the largest serial number, ';', the top limit's digits, CR LF.
inline constexpr std::size_t kLongestRecord =
    decimalDigits(kMostRecords) + 1 + decimalDigits(kUpperEntryWhole) + 2;
static_assert(kLongestRecord <= kLongestLine, "every record a job writes reads back as one");

struct Record {
    bool enumerated = false;
    std::int64_t serial = 0;  // when enumerated
    std::int64_t value = 0;
};

// Digits without a leading zero, at most kMostDigits of them; nothing else.
bool parseDigits(std::string_view text, std::int64_t& value);
// The record whose text, without its line end, is `text`; nothing when it is not one.
std::optional<Record> parseRecord(std::string_view text);

// The first line of `bytes`: its text without the line end, how it ends, and the bytes after it.
struct Line {
    std::string_view text;
    bool whole = false;  // it ends with '\n'
    bool crLf = false;   // it ends with CR LF
    std::string_view rest;
};
Line firstLine(std::string_view bytes);

// The last line of `bytes` that ends with CR LF and holds a record, and where that line ends;
// nothing when no line there does. `fromFileStart`: the first line of `bytes` starts a line.
struct LastRecord {
    Record record;
    std::size_t end = 0;
};
std::optional<LastRecord> lastRecord(std::string_view bytes, bool fromFileStart);

// A record's text as a message quotes it: at most kQuotedBytes bytes, then "..." when it goes on,
// each unprintable byte as '?'.
inline constexpr std::size_t kQuotedBytes = 40;
std::string printable(std::string_view record);

}  // namespace tarn::records
