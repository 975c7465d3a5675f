// The results file's writer as a whole: it opens the file, starts a fresh one (the checkpoint of a
// job stopped at its start, then the seeds over the old start), drains the record stream through
// the write pipeline, and ends with the checkpoint of what is durable on the disk. Whatever fails,
// it alone recovers: every record that is surely in the file is kept, anything that may be torn is
// cut off, and the checkpoint describes the file, so that a resume continues it. It is the only
// place that turns a file position into a checkpoint.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "core/stop_signal.hpp"
#include "generation/jobs/job_progress.hpp"
#include "generation/results_file/job_files.hpp"
#include "generation/results_file/write_pipeline.hpp"

namespace tarn {

class RecordStream;

// How the writer left the files.
struct WriterReport {
    enum class Status { Completed, Stopped, Failed };
    Status status = Status::Failed;
    // The checkpoint's Candidate as written: the next turn's start after a complete run, the
    // last number of the last complete turn (30k + 7) after a stop.
    std::int64_t candidate = 0;
    std::int64_t primeCount = 0;
    std::string error;  // for Failed: the whole "Info" message, naming the file and the reason
};

struct WriterPlan {
    std::string resultsPath;
    std::string checkpointPath;
    std::int64_t limit = 0;
    bool enumerated = false;
    bool append = false;  // continue the file; a fresh one starts with the seeds
    // What the file holds before the stream's first turn: the last number of the turn before it
    // and the records up to there (a fresh file: the seeds).
    std::int64_t turnEndBefore = 0;
    std::int64_t recordsBefore = 0;
    std::chrono::milliseconds checkpointInterval{};
};

class ResultsWriter {
public:
    // Reports into `report`, which the caller may have filled with what holds if nothing starts.
    ResultsWriter(JobFiles& files, WriterPlan plan, WriterReport& report);

    // Opens the results file as it stands (a failure touches nothing) and starts a fresh one;
    // false with the reason in the report when the job cannot begin.
    bool open();
    // Runs the stream into the file until it ends, then leaves the checkpoint of the outcome, or
    // recovers after a failure.
    void consume(RecordStream& stream, const StopSignal& stop, JobProgress* progress);

private:
    bool startFresh();
    bool finish(FileMark written, FileMark durable, std::int64_t streamEnd);
    void recover(FileMark keep, FileMark durable, const PipelineFailure& failure);
    void recoverChanged(FileCheck seen);
    // Leaves `checkpoint` for the outcome; "" or why it could not be replaced.
    std::string saveLast(const Checkpoint& checkpoint);

    JobFiles& files_;
    const WriterPlan plan_;
    WriterReport& report_;
    std::unique_ptr<ResultsSink> sink_;
};

}  // namespace tarn
