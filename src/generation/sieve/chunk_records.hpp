// What a sieved chunk of wheel turns holds, one byte per turn with a set bit for each candidate
// crossed off: the count of its primes, and their records. Counting is a population count eight
// turns at a time; formatting walks the same words bit by bit, so only a stream that writes or
// compares records pays for them.
#pragma once

#include <cstdint>

#include "generation/sieve/ordered_chunks.hpp"

namespace tarn {

std::int64_t countChunkPrimes(const std::uint8_t* sieved, std::int64_t turns);

// Formats into `buffer` the `count` primes of the turns from `firstTurnIndex` up to `endTurnIndex`,
// the first of them the record after `before`.
void formatChunk(const std::uint8_t* sieved, std::int64_t firstTurnIndex, std::int64_t endTurnIndex,
                 std::int64_t before, std::int64_t count, bool enumerated, RecordBuffer& buffer);

}  // namespace tarn
