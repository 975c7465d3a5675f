/*
 * Picks the sieving thread count and the chunk length within kSieveBudget. It first bounds the
 * record bytes per turn. Then, from kSegmentsPerChunk, it halves the segments per chunk until the
 * budget holds one thread per core or the chunk is a single segment; only then is the thread count
 * cut.
 */
#include "generation/sieve/sieving_pool.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <thread>

#include "core/wheel.hpp"
#include "generation/config.hpp"
#include "generation/records/records.hpp"
#include "generation/sieve/bucket_sieve.hpp"

namespace tarn {
namespace {

// At most the record bytes a turn of the job takes: its first turns are the densest, and the
// count of primes in a chunk strays from the estimate by far less than the margin.
double recordBytesPerTurn(std::int64_t firstTurnStart, std::int64_t limit, bool enumerated) {
    // Below kEstimatedRecordsFrom, a fixed per-turn figure replaces the estimate.
    if (firstTurnStart < kEstimatedRecordsFrom) return kChunkRecordBytes;
    const double primesPerTurn =
        kPrimeDensityMargin * kWheelPeriod / std::log(static_cast<double>(firstTurnStart));
    const auto digits =
        static_cast<double>(records::decimalDigits(static_cast<std::uint64_t>(limit)));
    return primesPerTurn * (digits + 2 + (enumerated ? digits + 1 : 0));
}

}  // namespace

SievingPool sievingPool(const JobSpec& spec, const JobOptions& options, std::int64_t firstTurnStart,
                        std::int64_t segmentTurns) {
    // hardware_concurrency may return 0; the clamp below raises the thread count to at least 1.
    const int cores = options.threads > 0 ? options.threads
                                          : static_cast<int>(std::thread::hardware_concurrency());
    const std::uint64_t shared = BucketSieve::bytesFor(spec.limit);
    const double perTurn = recordBytesPerTurn(firstTurnStart, spec.limit, spec.enumerated);
    SievingPool pool;
    for (std::int64_t segments = kSegmentsPerChunk;; segments /= 2) {
        pool.chunkTurns =
            options.turnsPerChunk > 0 ? options.turnsPerChunk : segmentTurns * segments;
        const auto buffer =
            static_cast<std::uint64_t>(static_cast<double>(pool.chunkTurns) * perTurn);
        const std::uint64_t perThread =
            buffer + static_cast<std::uint64_t>(pool.chunkTurns) + kSieveThreadBytes;
        // The shared buckets and the two extra buffers, capped at the budget so the subtraction
        // below cannot wrap around.
        const std::uint64_t fixed = std::min(shared + 2 * buffer, kSieveBudget);
        const auto fits = static_cast<int>((kSieveBudget - fixed) / perThread);
        pool.threads = std::clamp(cores, 1, std::max(fits, 1));
        // A fixed turnsPerChunk takes one pass. Halving any positive segment count reaches 1, so
        // the loop always ends.
        if (fits >= cores || segments == 1 || options.turnsPerChunk > 0) return pool;
    }
}

}  // namespace tarn
