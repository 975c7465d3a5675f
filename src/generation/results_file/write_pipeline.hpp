// The results file's writer, the record stream's consumer in a generation job: a writer thread
// that writes the stream's buffers to the results file in their order, one write(2) each,
// starting their writeback at once; and a checkpointer thread that every interval flushes the
// results file with fdatasync and only then rewrites the checkpoint (the last number of the
// last turn whose records are all on the disk). The producers fill the free buffers meanwhile,
// so every core and the disk work at once. A checkpoint that cannot be rewritten
// waits for the next interval.
//
// Byte marks are offsets in the results file as the sink counts them, so a job that continues a
// file knows exactly what lies on the disk before and after its own records. Nothing here
// throws to the producers: a failure on either thread, an exception included, is kept, raises
// failed() and closes the stream, after which the writer drops every further buffer.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "generation/jobs/job_progress.hpp"
#include "generation/results_file/job_files.hpp"
#include "generation/sieve/ordered_chunks.hpp"

namespace tarn {

// How far the records reach: in the file, or on the disk.
struct FileMark {
    std::uint64_t bytes = 0;
    std::int64_t turnEnd = 0;  // the last number of the last whole turn
    std::int64_t primeCount = 0;
};

// What went wrong first, for the failure path and its message.
struct PipelineFailure {
    enum class Kind { None, Write, Sync, Changed, Internal };
    Kind kind = Kind::None;
    int error = 0;       // Write, Sync: the system's error number
    std::string reason;  // Internal: what was thrown
    FileCheck check{};   // Changed: what became of the file
};

// Where and how often the checkpoints during the job go.
struct CheckpointPlan {
    std::string path;
    std::int64_t limit = 0;
    std::chrono::milliseconds interval{};
};

class WritePipeline {
public:
    WritePipeline(ResultsSink& sink, OrderedChunks& chunks, JobFiles& files,
                  CheckpointPlan checkpoints, FileMark start, JobProgress* progress);
    ~WritePipeline();  // finishes first when a producer left by an exception
    WritePipeline(const WritePipeline&) = delete;
    WritePipeline& operator=(const WritePipeline&) = delete;

    void start();
    // Once the stream has ended: writes what continues the file without a gap, then waits for
    // both threads to leave.
    void finish();
    // Something failed the job: record why, so the failure path runs.
    void fail(PipelineFailure failure);

    bool failed() const { return failed_.load(std::memory_order_acquire); }
    // After finish() only.
    const PipelineFailure& failure() const { return failure_; }
    FileMark written() const { return written_; }
    FileMark durable() const { return durable_; }

private:
    void writeLoop();
    void writeOne(RecordBuffer& buffer);
    void checkpointLoop();
    bool checkpointOnce(std::chrono::steady_clock::time_point& lastFlush);

    ResultsSink& sink_;
    OrderedChunks& chunks_;
    JobFiles& files_;
    const CheckpointPlan checkpoints_;
    JobProgress* progress_;

    std::mutex mutex_;
    std::condition_variable changed_;
    bool writerDone_ = false;
    std::atomic<bool> failed_{false};
    PipelineFailure failure_;
    FileMark written_;
    FileMark durable_;
    std::thread writer_;
    std::thread checkpointer_;
};

}  // namespace tarn
