/*
 * Writes the producers' buffers to the results file in sequence order on one thread and, on
 * another, periodically syncs the file and rewrites the checkpoint. A buffer moves from free_ to a
 * producer through take(), into ready_ through hand(), and back to free_ through release() once
 * writeLoop has dealt with it. written_ and durable_ are shared marks guarded by mutex_, and
 * changed_ wakes every waiter on any change. fail() keeps the first failure, and finish() sets
 * producerDone_ and joins both threads.
 */
#include "generation/write_pipeline.hpp"

#include "core/exception_text.hpp"

namespace tarn {

char* RecordBuffer::reserve(std::size_t bytes) {
    // Storage only grows: with capacity 4096, a request for 1000 returns the same storage, while a
    // request for 8192 replaces it without keeping its bytes.
    if (bytes > capacity) {
        data.reset();  // the old storage goes before the new one comes
        data.reset(new char[bytes]);
        capacity = bytes;
    }
    return data.get();
}

WritePipeline::WritePipeline(ResultsSink& sink, JobFiles& files, CheckpointPlan checkpoints,
                             int bufferCount, FileMark start, JobProgress* progress)
    : sink_(sink),
      files_(files),
      checkpoints_(std::move(checkpoints)),
      progress_(progress),
      buffers_(static_cast<std::size_t>(bufferCount)),
      written_(start),
      durable_(start) {
    // The pointers stay valid because buffers_ is never resized after construction.
    for (RecordBuffer& b : buffers_) free_.push_back(&b);
}

WritePipeline::~WritePipeline() { finish(); }

void WritePipeline::start() {
    writer_ = std::thread([this] { writeLoop(); });
    try {
        checkpointer_ = std::thread([this] { checkpointLoop(); });
    } catch (...) {
        fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
        throw;
    }
}

RecordBuffer* WritePipeline::take() {
    std::unique_lock lock(mutex_);
    // Failure also ends the wait, so a producer gets nullptr at once instead of a buffer.
    changed_.wait(lock, [this] { return !free_.empty() || failed(); });
    if (failed()) return nullptr;
    RecordBuffer* b = free_.back();
    free_.pop_back();
    return b;
}

void WritePipeline::hand(RecordBuffer* buffer) {
    {
        std::lock_guard lock(mutex_);
        ready_.emplace(buffer->sequence, buffer);
    }
    changed_.notify_all();
}

void WritePipeline::finish() {
    {
        std::lock_guard lock(mutex_);
        // Under the lock, so the writer cannot miss it between its check and its wait.
        producerDone_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable()) writer_.join();
    if (checkpointer_.joinable()) checkpointer_.join();
}

void WritePipeline::fail(PipelineFailure failure) {
    {
        std::lock_guard lock(mutex_);
        // Later failures still raise the flag but keep the first reason.
        if (failure_.kind == PipelineFailure::Kind::None) failure_ = std::move(failure);
        failed_.store(true, std::memory_order_release);
    }
    changed_.notify_all();
}

void WritePipeline::release(RecordBuffer* buffer) {
    {
        std::lock_guard lock(mutex_);
        free_.push_back(buffer);
    }
    changed_.notify_all();
}

void WritePipeline::writeLoop() {
    bool ended = false;  // a buffer that ends the job was written: drop the rest
    for (;;) {
        RecordBuffer* b = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return ready_.contains(nextSequence_) || producerDone_; });
            // Once the producers are done, a missing buffer is a turn never sieved.
            const auto next = ready_.find(nextSequence_);
            // With 5, 6 and 8 ready, nextSequence_ at 5 and the producers done, 5 and 6 are
            // written and the loop ends at 7; 8 is never written.
            if (next == ready_.end()) break;
            b = next->second;
            ready_.erase(next);
            ++nextSequence_;
        }
        // Dropped buffers are still released, so producers waiting in take() get them back.
        if (!failed() && !ended) {
            try {
                writeOne(*b);
            } catch (...) {
                fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
            }
            ended = b->endsJob;
        }
        release(b);
    }
    {
        std::lock_guard lock(mutex_);
        writerDone_ = true;
    }
    changed_.notify_all();
}

void WritePipeline::writeOne(RecordBuffer& b) {
    if (b.size != 0) {
        // Taken before the write, so the writeback covers exactly this buffer's bytes.
        const std::uint64_t offset = sink_.size();
        std::size_t reached = 0;
        if (const int error = sink_.write(b.data.get(), b.size, reached); error != 0) {
            fail({PipelineFailure::Kind::Write, error, {}});
            return;
        }
        sink_.startWriteback(offset, b.size);
        if (const FileCheck check = sink_.check();
            check.change != FileCheck::Change::None || check.error != 0) {
            fail({PipelineFailure::Kind::Changed, check.error, {}, check});
            return;
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Also runs for an empty buffer, so the candidate advances, which checkpointOnce counts as
        // news even when no bytes were added.
        written_ = {sink_.size(), b.lastCandidate, b.primeCount};
    }
    changed_.notify_all();
    if (progress_) progress_->primeCount.store(b.primeCount, std::memory_order_relaxed);
}

void WritePipeline::checkpointLoop() {
    // The first flush comes as soon as there is something written: the seed records.
    auto lastFlush = std::chrono::steady_clock::now() - checkpoints_.interval;
    try {
        while (checkpointOnce(lastFlush)) {
        }
    } catch (...) {
        fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
    }
}

// Waits until new records are due for a flush; returns false once there will be none.
bool WritePipeline::checkpointOnce(std::chrono::steady_clock::time_point& lastFlush) {
    FileMark mark;
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Once the writer is done, this returns without flushing whatever written_ gained
            // since the last flush.
            if (writerDone_ || failed()) return false;
            const bool news =
                written_.bytes > durable_.bytes || written_.candidate > durable_.candidate;
            const auto due = lastFlush + checkpoints_.interval;
            if (news && std::chrono::steady_clock::now() >= due) break;
            // With news, it sleeps until the due time; without news, until any notification.
            if (news)
                changed_.wait_until(lock, due);
            else
                changed_.wait(lock);
        }
        // The copy is taken before the sync, so the checkpoint names only bytes the sync covers,
        // even if more are written meanwhile.
        mark = written_;
    }
    lastFlush = std::chrono::steady_clock::now();
    if (const int error = sink_.sync(); error != 0) {
        fail({PipelineFailure::Kind::Sync, error, {}});
        return false;
    }
    // A checkpoint must not vouch for records that are no longer at the path.
    if (const FileCheck check = sink_.check();
        check.change != FileCheck::Change::None || check.error != 0) {
        fail({PipelineFailure::Kind::Changed, check.error, {}, check});
        return false;
    }
    // A checkpoint that cannot be replaced (another program holds it) is tried again at the next
    // interval; the one on the disk still describes records that are there.
    const Checkpoint checkpoint{mark.candidate, checkpoints_.limit, 1};
    // A non-empty result is a failure; durable_ stays behind written_, so the news remains for the
    // next round.
    if (!files_.saveCheckpoint(checkpoints_.path, checkpoint, platform::HoldWait::Usual).empty())
        return true;
    {
        std::lock_guard lock(mutex_);
        durable_ = mark;
    }
    return true;
}

}  // namespace tarn
