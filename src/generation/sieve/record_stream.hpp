// The engine as one stream: plan -> sieve -> ordered, formatted chunks. The stream plans the
// wheel turns and the sieving threads, builds the large primes' buckets (refusing when memory is
// short, before any consumer touches a file), and runs the threads into an OrderedChunks that
// one consumer drains in file order: the results file's writer, verify's comparer, or a counter
// that takes the counts alone. Stops and progress are the stream's; what the records become is
// the consumer's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/stop_signal.hpp"
#include "generation/jobs/generation_job.hpp"
#include "generation/jobs/job_progress.hpp"
#include "generation/sieve/bucket_sieve.hpp"
#include "generation/sieve/chunk_producer.hpp"
#include "generation/sieve/ordered_chunks.hpp"

namespace tarn {

struct StreamSpec {
    std::int64_t firstTurnStart = kFirstTurnStart;  // a number 30k + 11
    std::int64_t limit = 0;
    bool enumerated = false;
    bool countOnly = false;           // the chunks carry counts, no records
    std::int64_t recordsBefore = 0;   // records before the first turn
    std::uint64_t firstSequence = 0;  // 1 when the consumer gets the seeds first, as sequence 0
};

class RecordStream {
public:
    // Plans the stream; error() says why it cannot run.
    RecordStream(const StreamSpec& spec, const JobOptions& options);

    const std::string& error() const { return error_; }
    // The buffers the stream needs: one per thread and two more, so the consumer never waits.
    int bufferCount() const { return threads_ + 2; }
    // The first number after the last turn: where a stream that was not stopped ends.
    std::int64_t end() const { return turnStart(plan_.endTurnIndex); }

    // Starts the sieving threads into `chunks`; a failure to start them is the stream's failure.
    void start(OrderedChunks& chunks, const StopSignal& stop, JobProgress* progress);
    // Waits until every thread has left, and ends the stream; before `chunks` goes.
    void join();

private:
    ChunkPlan plan_;
    int threads_ = 1;
    std::optional<BucketSieve> large_;
    std::optional<ChunkProducer> producer_;
    std::string error_;
};

}  // namespace tarn
