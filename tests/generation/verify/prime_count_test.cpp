// The formula's count and the record stream's count against the plain sieve: at every n up to a
// few thousand (each square and its neighbours among them) and at a few larger ones.
#include "generation/verify/prime_count.hpp"

#include <gtest/gtest.h>

#include "generation/sieve/ordered_chunks.hpp"
#include "generation/sieve/record_stream.hpp"
#include "support/plain_sieve.hpp"

namespace tarn {
namespace {

using test::plainSegment;

std::int64_t sieveCount(std::int64_t n) {
    return static_cast<std::int64_t>(plainSegment(0, n).size());
}

// The stream that counts without formatting, from the first turn on, in small chunks.
std::int64_t streamCount(std::int64_t n) {
    StopSignal stop;
    RecordStream stream({.limit = n, .countOnly = true, .recordsBefore = 4},
                        {.threads = 2, .turnsPerBatch = 5, .turnsPerChunk = 50});
    OrderedChunks chunks(stream.bufferCount());
    stream.start(chunks, stop, nullptr);
    std::int64_t count = 0;
    while (RecordBuffer* b = chunks.next()) {
        EXPECT_EQ(b->size, 0u);
        count = b->primeCount;
        chunks.release(b);
    }
    stream.join();
    return count;
}

TEST(PrimeCount, AgreesWithTheSieve) {
    StopSignal stop;
    const auto primes = plainSegment(0, 3000);
    std::int64_t count = 0;
    for (std::int64_t n = 0; n <= 3000; ++n) {
        count += std::binary_search(primes.begin(), primes.end(), n) ? 1 : 0;
        EXPECT_EQ(countPrimesUpTo(n, stop), count) << n;
    }
    for (const std::int64_t n : {1'000'003, 4'000'000, 10'004'569}) {
        EXPECT_EQ(countPrimesUpTo(n, stop), sieveCount(n)) << n;
        EXPECT_EQ(streamCount(n), sieveCount(n)) << n;
    }
    stop.request();
    EXPECT_EQ(countPrimesUpTo(1'000'000, stop), std::nullopt);
}

}  // namespace
}  // namespace tarn
