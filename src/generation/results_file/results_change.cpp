/*
 * Reads back the end of a results file that was cut or grown under a job, and finds where its last
 * whole record ends and which turn a resume may continue from.
 */
#include "generation/results_file/results_change.hpp"

#include <algorithm>
#include <optional>

#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/records/records.hpp"
#include "platform/files.hpp"

namespace tarn {

std::optional<KeptRecords> keptRecords(const std::string& path, std::uint64_t trusted,
                                       std::int64_t limit) {
    // At most twice the longest line is read back before `trusted`; the min keeps `from` at 0 when
    // `trusted` is smaller, so a 100-byte prefix is read whole.
    const std::uint64_t from =
        trusted - std::min<std::uint64_t>(trusted, 2 * records::kLongestLine);
    std::string tail(trusted - from, '\0');
    int error = 0;
    platform::File file = platform::File::open(path, platform::File::Mode::Read, error);
    if (error != 0 || platform::readExactlyAt(file, from, tail.data(), tail.size()) != 0)
        return std::nullopt;
    KeptRecords kept;
    const std::size_t end = tail.rfind('\n');
    // With no newline in the window there is no whole record, so `bytes` and `turnEnd` stay 0.
    if (end == std::string::npos) return kept;
    kept.bytes = from + end + 1;
    const auto last = records::lastRecord(std::string_view(tail).substr(0, end + 1), from == 0);
    // The last record must end exactly at the window's last newline; otherwise only the byte
    // position is kept.
    if (!last || last->end != end + 1) return kept;
    // The seeds end a turn of their own; a later prime's turn may lack records after it.
    const std::int64_t prime = last->record.value;
    // The other branch subtracts the prime's offset from kFirstTurnStart modulo kWheelPeriod,
    // giving the start of its turn, then kLastToNextTurn to reach the turn before; primes above
    // `limit` leave `turnEnd` at 0.
    if (prime == records::kSeeds[records::kSeedCount - 1])
        kept.turnEnd = prime;
    else if (prime >= kFirstTurnStart && prime <= limit)
        kept.turnEnd = prime - (prime - kFirstTurnStart) % kWheelPeriod - kLastToNextTurn;
    return kept;
}

}  // namespace tarn
