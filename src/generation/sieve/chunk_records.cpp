/*
 * Counts and formats the primes of a sieved chunk, one byte per turn, where a clear bit is a
 * prime. Counting takes the population count of the complemented bytes, eight at a time.
 * Formatting walks the set bits of the complement lowest first and turns each into a number:
 * through kTurnOffsets for a single byte, or through kWordOffsets for an eight-byte word.
 */
#include "generation/sieve/chunk_records.hpp"

#include <array>
#include <bit>
#include <cstring>

#include "core/wheel.hpp"
#include "generation/records/record_formatter.hpp"
#include "generation/records/records.hpp"

namespace tarn {
namespace {

// Bit i of eight turns read as one little-endian word, counted from the first turn's start.
constexpr std::array<std::uint32_t, 64> kWordOffsets = [] {
    std::array<std::uint32_t, 64> offsets{};
    for (std::uint32_t i = 0; i < 64; ++i)
        offsets[i] = static_cast<std::uint32_t>(kWheelPeriod) * (i / 8) + kTurnOffsets[i % 8];
    return offsets;
}();

}  // namespace

std::int64_t countChunkPrimes(const std::uint8_t* sieved, std::int64_t turns) {
    std::int64_t count = 0;
    std::size_t i = 0;
    const auto n = static_cast<std::size_t>(turns);
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, sieved + i, 8);
        count += std::popcount(~word);
    }
    // The turns past the last full eight, one byte each.
    for (; i < n; ++i) count += std::popcount(static_cast<std::uint8_t>(~sieved[i]));
    return count;
}

void formatChunk(const std::uint8_t* sieved, std::int64_t firstTurnIndex, std::int64_t endTurnIndex,
                 std::int64_t before, std::int64_t count, bool enumerated, RecordBuffer& buffer) {
    const auto lastNumber = static_cast<std::uint64_t>(turnStart(endTurnIndex) - kLastToNextTurn);
    // An upper bound on one record's bytes: the digits of the chunk's largest possible number plus
    // 2, and, when enumerated, the digits of the last serial plus 1.
    const std::size_t longest =
        records::decimalDigits(lastNumber) + 2 +
        (enumerated ? records::decimalDigits(static_cast<std::uint64_t>(before + count)) + 1 : 0);
    // Room for count records of the longest size, plus kMaxRecord spare.
    char* const data =
        buffer.reserve(static_cast<std::size_t>(count) * longest + RecordFormatter::kMaxRecord);
    char* out = data;
    RecordFormatter formatter(static_cast<std::uint64_t>(turnStart(firstTurnIndex)),
                              static_cast<std::uint64_t>(before), enumerated);
    const std::int64_t turns = endTurnIndex - firstTurnIndex;
    std::int64_t t = 0;
    // Only on little-endian hosts does a copied word put byte t in its low bits, as kWordOffsets
    // expects; elsewhere every turn goes through the byte loop.
    if constexpr (std::endian::native == std::endian::little) {
        // Eight turns a word: one hard-to-predict loop end per eight turns, not per turn.
        for (; t + 8 <= turns; t += 8) {
            std::uint64_t word;
            std::memcpy(&word, sieved + t, 8);
            const auto start = static_cast<std::uint64_t>(turnStart(firstTurnIndex + t));
            // word - 1 clears the lowest set bit, and countr_zero gives its index, so the primes
            // come out in ascending order.
            for (word = ~word; word != 0; word &= word - 1)
                out = formatter.put(out, start + kWordOffsets[std::countr_zero(word)]);
        }
    }
    for (; t < turns; ++t) {
        unsigned primes = static_cast<std::uint8_t>(~sieved[t]);
        const auto start = static_cast<std::uint64_t>(turnStart(firstTurnIndex + t));
        for (; primes != 0; primes &= primes - 1)
            out = formatter.put(out, start + kTurnOffsets[std::countr_zero(primes)]);
    }
    buffer.size = static_cast<std::size_t>(out - data);
}

}  // namespace tarn
