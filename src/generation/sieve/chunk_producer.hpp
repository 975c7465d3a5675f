// The front half of the generation job: a pool of sieving threads. The turns to generate are cut
// into chunks; each thread claims the next chunk, has each group of the shared bucket sieve cross
// off its large primes in it (every group takes the chunks in claim order, so while one thread
// works with one group another works with the next), sieves it segment by segment with the
// medium primes of a wheel sieve of its own (moved on past the chunks that other threads took),
// counts its primes and formats them (chunk_records) into a buffer of the record stream, whose
// consumer takes the buffers in chunk order. A stream that only counts leaves the buffers empty.
// Serial numbers of enumerated records run on across chunks: a chunk learns how many records
// come before it from the chunk before, which is known as soon as that one is sieved, so the
// formatting of all chunks goes on at once.
//
// The sieving threads run below the usual priority: the consumer takes the buffers one by one in
// order, so the stream goes no faster than it; where writing costs as much as sieving (a RAM
// disk), a consumer that waits for a core behind a sieve holds up everything, while the sieves
// lose nothing by running on what it leaves. The window's thread keeps its core as well.
//
// Stops land on whole turns: every thread looks at the stop request after each segment and
// ends its chunk there; the writer writes up to the first chunk that ended early and drops the
// ones after it. The very first segment of a job is a single turn.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/stop_signal.hpp"
#include "core/wheel.hpp"
#include "generation/jobs/job_progress.hpp"
#include "generation/sieve/bucket_sieve.hpp"
#include "generation/sieve/ordered_chunks.hpp"
#include "generation/sieve/wheel_sieve.hpp"

namespace tarn {

struct ChunkPlan {
    std::int64_t firstTurnIndex = 0;  // the job's first turn
    std::int64_t endTurnIndex = 0;    // one past its last
    std::int64_t limit = 0;
    std::int64_t recordsBefore = 0;   // records in the file before the first turn
    std::uint64_t firstSequence = 0;  // the stream sequence number of the first chunk
    bool enumerated = false;
    bool countOnly = false;  // the buffers carry the counts alone, no records
    std::int64_t chunkTurns = 0;
    std::int64_t segmentTurns = 0;
};

class ChunkProducer {
public:
    ChunkProducer(const ChunkPlan& plan, OrderedChunks& chunks, const StopSignal& stop,
                  JobProgress* progress);
    ~ChunkProducer();  // joins the threads
    ChunkProducer(const ChunkProducer&) = delete;
    ChunkProducer& operator=(const ChunkProducer&) = delete;

    // Starts `threads` sieving threads (at least one) and returns at once; they share `large`,
    // made for the plan's chunks, which must outlive them.
    void start(int threads, BucketSieve& large);
    // Waits until every thread has left, and ends the stream.
    void join();

private:
    struct Claim {
        std::int64_t index = -1;  // -1: nothing left to do
        std::int64_t firstTurnIndex = 0;
        std::int64_t endTurnIndex = 0;
    };

    void work();
    Claim claim();
    // Sieves the chunk into `sieved` and returns the turn it ended before (early on a stop).
    std::int64_t sieveChunk(WheelSieve& sieve, const Claim& chunk,
                            std::vector<std::uint8_t>& sieved);
    // The records before chunk `index`, once the chunk before it has said how many it holds;
    // -1 when a failure ended the job first.
    std::int64_t recordsBefore(std::int64_t index);
    void close(bool failed);
    void publish(std::int64_t index, std::int64_t recordsAfter);

    const ChunkPlan plan_;
    OrderedChunks& chunks_;
    const StopSignal& stop_;
    JobProgress* progress_;

    // Waits for the group's turn on the chunk, crosses off, and hands the group on; false when
    // a failure ended the job first.
    bool crossOff(int group, std::int64_t index, std::uint8_t* bytes, std::int64_t turns);

    BucketSieve* large_ = nullptr;
    std::mutex mutex_;
    std::condition_variable published_;     // a chunk's count, a group's next chunk, or a failure
    std::vector<std::int64_t> groupChunk_;  // the next chunk of each group of large primes
    std::int64_t nextChunk_ = 0;
    bool closed_ = false;  // a stop or a failure: no further chunk is claimed
    bool failed_ = false;  // a thread failed: nobody waits for a chunk count any more
    std::map<std::int64_t, std::int64_t> recordsAfter_;  // by chunk index
    std::vector<std::thread> threads_;
    // The threads still running, and one more while start() runs: the last to leave ends the
    // stream, so that a consumer on another thread sees its end without waiting for join().
    std::atomic<int> running_{0};
    void left();
};

}  // namespace tarn
