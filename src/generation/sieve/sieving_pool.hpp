// How many sieving threads a job runs and how many wheel turns each chunk of theirs takes, within
// the job's memory budget.
#pragma once

#include <cstdint>

#include "generation/jobs/generation_job.hpp"

namespace tarn {

struct SievingPool {
    int threads = 1;
    std::int64_t chunkTurns = 0;
};

// One sieving thread per core. The large primes' buckets are shared (about 30 MB at the top of
// the range); each thread fills a chunk buffer (two buffers more keep the writer busy) and keeps
// a chunk of sieve, its share of the buckets' partly filled blocks and a wheel sieve. Where the
// memory budget holds fewer threads than cores, chunks of fewer segments make the buffers
// smaller, down to one segment; past that, fewer threads.
SievingPool sievingPool(const JobSpec& spec, const JobOptions& options, std::int64_t firstTurnStart,
                        std::int64_t segmentTurns);

}  // namespace tarn
