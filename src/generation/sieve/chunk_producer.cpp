/*
 * Runs the sieving threads of a job. Each thread takes a free buffer and claims the next chunk
 * under the mutex. It waits its turn with every group of the shared bucket sieve, sieves the rest
 * with its own wheel sieve, counts, and waits for the chunk before it to publish its running
 * total. It then publishes its own total, formats and hands the buffer on. One mutex and one
 * condition variable guard the claim counter, each group's next chunk, the per-chunk totals and
 * the closed and failed flags; start() must come before join().
 */
#include "generation/sieve/chunk_producer.hpp"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "core/exception_text.hpp"
#include "generation/sieve/chunk_records.hpp"
#include "platform/platform.hpp"

namespace tarn {
// The plan is held by value; the chunks, the stop signal and any progress must outlive the
// threads.
ChunkProducer::ChunkProducer(const ChunkPlan& plan, OrderedChunks& chunks, const StopSignal& stop,
                             JobProgress* progress)
    : plan_(plan), chunks_(chunks), stop_(stop), progress_(progress) {}

// Closing first means no thread claims another chunk, so each finishes the one in hand and leaves
// before join() waits on it.
ChunkProducer::~ChunkProducer() {
    close(false);
    join();
}

void ChunkProducer::start(int threads, BucketSieve& large) {
    large_ = &large;
    // Every group starts out waiting for chunk 0, so the first claim crosses off first with each
    // group.
    groupChunk_.assign(static_cast<std::size_t>(large.groups()), 0);
    // This 1 stands for start() itself: a thread that ends before the others are launched cannot
    // bring the count to zero and end the stream early.
    running_ = 1;
    try {
        for (int i = 0; i < std::max(threads, 1); ++i) {
            // Counted before the thread exists, so that thread's own left() can never be the one
            // that reaches zero too soon.
            ++running_;
            try {
                threads_.emplace_back([this] {
                    platform::lowerThreadPriority();
                    work();
                    left();
                });
            } catch (...) {
                // The thread was never made, so its share comes off before the failure goes on.
                --running_;
                throw;
            }
        }
    } catch (...) {
        // start() gives up its own share even on failure; if every launched thread has already
        // left, this ends the stream.
        left();
        throw;
    }
    left();
}

void ChunkProducer::left() {
    // fetch_sub returns the count before it: 1 means this caller was the last.
    if (running_.fetch_sub(1) == 1) chunks_.endOfChunks();
}

void ChunkProducer::join() {
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    // Ends the stream even when start() never ran; endOfChunks only sets a flag, so a second call
    // does no harm.
    chunks_.endOfChunks();
}

void ChunkProducer::close(bool failed) {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        // failed_ only ever goes from false to true; only it, not closed_, releases the threads
        // waiting in crossOff and recordsBefore.
        failed_ = failed_ || failed;
    }
    published_.notify_all();
}

void ChunkProducer::work() {
    // Kept outside the try, so a buffer taken but not handed on goes back to the free list after a
    // failure as well.
    RecordBuffer* buffer = nullptr;
    try {
        std::optional<WheelSieve> sieve;
        // Sized for a whole chunk; the job's last chunk may use fewer bytes.
        std::vector<std::uint8_t> sieved(static_cast<std::size_t>(plan_.chunkTurns));
        for (;;) {
            // A buffer first, then a chunk: a claimed chunk never waits for memory.
            buffer = chunks_.take();
            if (!buffer) return;
            const Claim chunk = claim();
            // break, not return: the buffer already taken is released below.
            if (chunk.index < 0) break;
            const std::int64_t turns = chunk.endTurnIndex - chunk.firstTurnIndex;
            // A clear bit is a candidate still standing, so every byte must start at zero before
            // any group crosses off.
            std::memset(sieved.data(), 0, static_cast<std::size_t>(turns));
            bool crossed = true;
            for (int g = 0; crossed && g < large_->groups(); ++g)
                crossed = crossOff(g, chunk.index, sieved.data(), turns);
            if (!crossed) break;
            // The first chunk a thread takes builds its wheel sieve there; later ones move it on
            // past the chunks other threads claimed.
            if (!sieve)
                sieve.emplace(chunk.firstTurnIndex, plan_.limit);
            else
                sieve->skipTo(chunk.firstTurnIndex);
            const std::int64_t reached = sieveChunk(*sieve, chunk, sieved);
            const std::int64_t count =
                countChunkPrimes(sieved.data(), reached - chunk.firstTurnIndex);
            const std::int64_t before = recordsBefore(chunk.index);
            if (before < 0) break;
            // Published before formatting, so the thread on the next chunk can format at the same
            // time as this one.
            publish(chunk.index, before + count);
            if (plan_.countOnly)
                buffer->size = 0;
            else
                formatChunk(sieved.data(), chunk.firstTurnIndex, reached, before, count,
                            plan_.enumerated, *buffer);
            buffer->turnEnd = turnStart(reached) - kLastToNextTurn;
            buffer->primeCount = before + count;
            buffer->sequence = plan_.firstSequence + static_cast<std::uint64_t>(chunk.index);
            // Sieving stopped short of the chunk's end; closing stops further claims, and the
            // consumer drops whatever comes after this sequence.
            buffer->endsJob = reached < chunk.endTurnIndex;
            if (buffer->endsJob) close(false);
            // The exchange leaves buffer null, so the release after the loop skips a buffer
            // already handed on.
            chunks_.hand(std::exchange(buffer, nullptr));
        }
    } catch (...) {
        // fail() keeps the first reason and closes the stream; close(true) wakes every thread
        // waiting on a group or a count so it can leave.
        chunks_.fail(describeCurrentException());
        close(true);
    }
    if (buffer) chunks_.release(buffer);
}

bool ChunkProducer::crossOff(int group, std::int64_t index, std::uint8_t* bytes,
                             std::int64_t turns) {
    const auto g = static_cast<std::size_t>(group);
    {
        std::unique_lock lock(mutex_);
        // A group takes chunks in claim order: the thread on chunk 3 waits until the thread on
        // chunk 2 has used group g and moved it to 3.
        published_.wait(lock, [&] { return failed_ || groupChunk_[g] == index; });
        if (failed_) return false;
    }
    // Outside the lock, so other threads cross off with other groups meanwhile.
    large_->crossOffNext(group, bytes, turns);
    {
        std::lock_guard lock(mutex_);
        ++groupChunk_[g];
    }
    published_.notify_all();
    return true;
}

ChunkProducer::Claim ChunkProducer::claim() {
    std::lock_guard lock(mutex_);
    // For example, with firstTurnIndex 100, chunkTurns 50 and nextChunk_ 2, the chunk spans turns
    // 200 up to min(250, endTurnIndex).
    const std::int64_t first = plan_.firstTurnIndex + nextChunk_ * plan_.chunkTurns;
    // A stop between two chunks ends the job after the last whole one, but the job's first
    // turn always runs.
    if (closed_ || first >= plan_.endTurnIndex || chunks_.closed() ||
        (nextChunk_ > 0 && stop_.requested())) {
        // Sticky: once set, every later claim returns nothing at once.
        closed_ = true;
        return {};
    }
    if (progress_) progress_->currentTurnStart.store(turnStart(first), std::memory_order_relaxed);
    return {nextChunk_++, first, std::min(first + plan_.chunkTurns, plan_.endTurnIndex)};
}

std::int64_t ChunkProducer::sieveChunk(WheelSieve& sieve, const Claim& chunk,
                                       std::vector<std::uint8_t>& sieved) {
    std::int64_t turn = chunk.firstTurnIndex;
    // The job's first segment is a single turn; every later segment is segmentTurns long, clipped
    // at the chunk's end.
    std::int64_t length = chunk.index == 0 ? 1 : plan_.segmentTurns;
    while (turn < chunk.endTurnIndex) {
        length = std::min(length, chunk.endTurnIndex - turn);
        std::uint8_t* segment = sieved.data() + (turn - chunk.firstTurnIndex);
        sieve.sieveNext(segment, static_cast<std::size_t>(length));
        // Only the segment that reaches the job's last turn gets this masking.
        if (turn + length == plan_.endTurnIndex) {
            // Candidates above the limit in the last turn are neither tested nor written.
            const std::int64_t last = turnStart(plan_.endTurnIndex - 1);
            for (int b = 0; b < 8; ++b)
                if (last + kTurnOffsets[b] > plan_.limit)
                    segment[length - 1] |= std::uint8_t(1u << b);
        }
        turn += length;
        length = plan_.segmentTurns;
        // The consumer wants no more: this chunk ends early, at a whole segment.
        if (chunks_.closed()) break;
        if (turn < chunk.endTurnIndex && stop_.requested()) break;
    }
    return turn;
}

std::int64_t ChunkProducer::recordsBefore(std::int64_t index) {
    // Chunk 0 starts from the plan's count; every other chunk waits for the total of the chunk
    // before it.
    if (index == 0) return plan_.recordsBefore;
    std::unique_lock lock(mutex_);
    published_.wait(lock, [&] { return failed_ || recordsAfter_.contains(index - 1); });
    if (failed_) return -1;
    const auto it = recordsAfter_.find(index - 1);
    const std::int64_t before = it->second;
    // Each total is read once, by the next chunk only, so the map holds only totals not yet taken.
    recordsAfter_.erase(it);
    return before;
}

void ChunkProducer::publish(std::int64_t index, std::int64_t recordsAfter) {
    {
        std::lock_guard lock(mutex_);
        recordsAfter_[index] = recordsAfter;
    }
    published_.notify_all();
}

}  // namespace tarn
