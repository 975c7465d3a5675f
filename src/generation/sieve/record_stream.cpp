/*
 * Turns a stream spec and the job options into a ChunkPlan, a thread count and a bucket sieve. A
 * misplaced start or a bucket allocation that runs out of memory leaves its reason in error_
 * instead of throwing. start() builds the producer over the caller's OrderedChunks and launches
 * its threads, and join() waits for them and destroys the producer.
 */
#include "generation/sieve/record_stream.hpp"

#include <algorithm>
#include <new>

#include "core/exception_text.hpp"
#include "generation/config.hpp"
#include "generation/sieve/sieving_pool.hpp"
#include "generation/texts.hpp"

namespace tarn {

RecordStream::RecordStream(const StreamSpec& spec, const JobOptions& options) {
    const std::int64_t first = spec.firstTurnStart;
    // The first turn must start at kFirstTurnStart plus a whole number of wheel periods.
    if (first < kFirstTurnStart || (first - kFirstTurnStart) % kWheelPeriod != 0) {
        error_ = misplacedStartFailure(first);
        return;
    }
    plan_.firstTurnIndex = turnIndex(first);
    // One past the turn that holds the limit; a limit below the first turn gives 0. The max keeps
    // the range from being negative, so an empty one claims no chunk at all.
    plan_.endTurnIndex = std::max(plan_.firstTurnIndex,
                                  spec.limit >= kFirstTurnStart ? turnIndex(spec.limit) + 1 : 0);
    plan_.limit = spec.limit;
    plan_.recordsBefore = spec.recordsBefore;
    plan_.firstSequence = spec.firstSequence;
    plan_.enumerated = spec.enumerated;
    plan_.countOnly = spec.countOnly;
    // A non-positive turnsPerBatch falls back to kSegmentTurns.
    plan_.segmentTurns = options.turnsPerBatch > 0 ? options.turnsPerBatch : kSegmentTurns;
    JobSpec job;
    job.limit = spec.limit;
    job.enumerated = spec.enumerated;
    const SievingPool pool = sievingPool(job, options, first, plan_.segmentTurns);
    plan_.chunkTurns = pool.chunkTurns;
    threads_ = pool.threads;
    // At the top of the range the large primes' buckets are the stream's largest piece of memory.
    try {
        large_.emplace(plan_.firstTurnIndex, plan_.endTurnIndex, spec.limit, plan_.chunkTurns,
                       threads_);
    } catch (const std::bad_alloc&) {
        error_ = memoryFailure(spec.limit);
    }
}

void RecordStream::start(OrderedChunks& chunks, const StopSignal& stop, JobProgress* progress) {
    // Shown before any thread runs, so progress reads the stream's start at once.
    if (progress)
        progress->currentTurnStart.store(turnStart(plan_.firstTurnIndex),
                                         std::memory_order_relaxed);
    producer_.emplace(plan_, chunks, stop, progress);
    try {
        producer_->start(threads_, *large_);
    } catch (...) {
        // The stream is closed with the reason, so the consumer sees the failure; join() still
        // waits for any thread already launched.
        chunks.fail(describeCurrentException());
    }
}

void RecordStream::join() {
    // The producer goes with its threads: it must not outlive the chunks it ends.
    if (producer_) producer_->join();
    producer_.reset();
}

}  // namespace tarn
