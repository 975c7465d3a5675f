/*
 * Runs two threads over two file marks guarded by `mutex_`. The writer thread appends each ordered
 * buffer, checks the file and advances `written_`. The checkpointer waits until new records exist
 * and the interval has passed, then flushes, checks the file again, saves a checkpoint and only
 * then advances `durable_`. The threads wake each other through `changed_`. A failure keeps only
 * its first reason and closes the chunks, which ends both loops.
 */
#include "generation/results_file/write_pipeline.hpp"

#include "core/exception_text.hpp"

namespace tarn {

WritePipeline::WritePipeline(ResultsSink& sink, OrderedChunks& chunks, JobFiles& files,
                             CheckpointPlan checkpoints, FileMark start, JobProgress* progress)
    : sink_(sink),
      chunks_(chunks),
      files_(files),
      checkpoints_(std::move(checkpoints)),
      progress_(progress),
      written_(start),
      durable_(start) {}

WritePipeline::~WritePipeline() {
    // Closing and ending the chunks makes the writer's next() return nothing, so both loops leave
    // before the join; a joinable thread left in a destroyed std::thread would call
    // std::terminate.
    chunks_.close();
    chunks_.endOfChunks();
    finish();
}

void WritePipeline::start() {
    writer_ = std::thread([this] { writeLoop(); });
    try {
        checkpointer_ = std::thread([this] { checkpointLoop(); });
    } catch (...) {
        // The writer already runs, so the failure closes the chunks to end it before the exception
        // goes to the caller.
        fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
        throw;
    }
}

void WritePipeline::finish() {
    if (writer_.joinable()) writer_.join();
    if (checkpointer_.joinable()) checkpointer_.join();
}

void WritePipeline::fail(PipelineFailure failure) {
    {
        std::lock_guard lock(mutex_);
        // Later failures, such as the caller's own fail() after this rethrow, do not overwrite the
        // first one.
        if (failure_.kind == PipelineFailure::Kind::None) failure_ = std::move(failure);
        failed_.store(true, std::memory_order_release);
    }
    chunks_.close();
    // Wakes a checkpointer waiting on `changed_`, so it sees failed() and returns.
    changed_.notify_all();
}

void WritePipeline::writeLoop() {
    while (RecordBuffer* b = chunks_.next()) {
        // After a failure, buffers are still taken and released, only not written.
        if (!failed()) {
            try {
                writeOne(*b);
            } catch (...) {
                fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
            }
        }
        chunks_.release(b);
    }
    {
        std::lock_guard lock(mutex_);
        writerDone_ = true;
    }
    changed_.notify_all();
}

void WritePipeline::writeOne(RecordBuffer& b) {
    if (b.size != 0) {
        // The offset is taken before the write, so writeback starts on exactly the bytes this
        // write appended.
        const std::uint64_t offset = sink_.size();
        std::size_t reached = 0;
        if (const int error = sink_.write(b.data.get(), b.size, reached); error != 0) {
            fail({PipelineFailure::Kind::Write, error, {}});
            return;
        }
        sink_.startWriteback(offset, b.size);
        // The file is checked after every write, so little lands past a cut before the job stops.
        if (const FileCheck check = sink_.check();
            check.change != FileCheck::Change::None || check.error != 0) {
            fail({PipelineFailure::Kind::Changed, check.error, {}, check});
            return;
        }
    }
    {
        std::lock_guard lock(mutex_);
        // An empty buffer still moves the turn end and the prime count, with unchanged bytes.
        written_ = {sink_.size(), b.turnEnd, b.primeCount};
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
            if (writerDone_ || failed()) return false;
            const bool news =
                written_.bytes > durable_.bytes || written_.turnEnd > durable_.turnEnd;
            const auto due = lastFlush + checkpoints_.interval;
            if (news && std::chrono::steady_clock::now() >= due) break;
            // With news, the checkpointer sleeps only until the flush is due; without it, it
            // sleeps until the writer or fail() notifies.
            if (news)
                changed_.wait_until(lock, due);
            else
                changed_.wait(lock);
        }
        mark = written_;
    }
    // The time is taken before the flush, so the interval counts from the start of the flush, not
    // its end.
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
    const Checkpoint checkpoint = checkpointAt(mark.turnEnd, checkpoints_.limit);
    // On a failed save, `durable_` keeps its old mark, so the news stays and the next interval
    // saves again.
    if (!files_.saveCheckpoint(checkpoints_.path, checkpoint, platform::HoldWait::Usual).empty())
        return true;
    {
        std::lock_guard lock(mutex_);
        durable_ = mark;
    }
    return true;
}

}  // namespace tarn
