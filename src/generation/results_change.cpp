/*
 * Reads up to 64 bytes before the `trusted` length of the results file, keeps the bytes through
 * the last line end there, and turns the prime on that line into the checkpoint a stopped job
 * would leave; a failed open or read gives nothing.
 */
#include "generation/results_change.hpp"

#include <algorithm>
#include <optional>

#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "platform/files.hpp"

namespace tarn {
namespace {
constexpr std::uint64_t kLongestRecord = 32;  // 14-digit serial, ';', 15-digit prime, CR LF
}

std::optional<KeptRecords> keptRecords(const std::string& path, std::uint64_t trusted,
                                       std::int64_t limit) {
    // Two records' length, so the last line and the line end before it fit; a short file is read
    // from 0.
    const std::uint64_t from = trusted - std::min(trusted, 2 * kLongestRecord);
    std::string tail(trusted - from, '\0');
    int error = 0;
    platform::File file = platform::File::open(path, platform::File::Mode::Read, error);
    if (error != 0 || platform::readExactlyAt(file, from, tail.data(), tail.size()) != 0)
        return std::nullopt;
    KeptRecords kept{0, {kFirstTurnStart, limit, 0}};
    const std::size_t end = tail.rfind('\n');
    if (end == std::string::npos) return kept;
    kept.bytes = from + end + 1;
    const std::size_t start = end == 0 ? std::string::npos : tail.rfind('\n', end - 1);
    // The line may begin before the window: its bytes are kept, but it vouches for no turn.
    if (start == std::string::npos && from > 0) return kept;
    std::string record = tail.substr(start + 1, end - start - 1);  // npos + 1 is 0
    if (record.ends_with('\r')) record.pop_back();
    if (const std::size_t semicolon = record.find(';'); semicolon != std::string::npos)
        record.erase(0, semicolon + 1);
    std::int64_t prime = 0;
    for (const char c : record) {
        // Checking against the limit before each step stops the number before it can overflow.
        if (c < '0' || c > '9' || prime > limit) return kept;
        prime = prime * 10 + (c - '0');
    }
    // 7 ends the seeds; a later prime's turn may lack records after it.
    if (prime == kTurnEndResidue)
        kept.checkpoint = {prime, limit, 1};
    else if (prime >= kFirstTurnStart && prime <= limit)
        kept.checkpoint = {prime - (prime - kFirstTurnStart) % kWheelPeriod - kLastToNextTurn,
                           limit, 1};
    return kept;
}

}  // namespace tarn
