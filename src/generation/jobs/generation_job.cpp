// The generation job is the record stream (record_stream) with the results file's writer as its
// consumer (write_pipeline: a writer and a checkpointer thread), so that every core and the disk
// work at once. The stop request is looked at after every segment (well under a millisecond of
// work), and a stop leaves the job at the end of a whole turn; the first segment is a single turn,
// so a stop asked before the job began ends it after the turn 11 to 37. Whatever fails, the job
// ends with every record that is surely in the file kept, anything that may be torn cut off, and a
// checkpoint that describes the file, so that a resume continues it.
#include "generation/jobs/generation_job.hpp"

#include <algorithm>
#include <optional>

#include "core/exception_text.hpp"
#include "core/file_names.hpp"
#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/config.hpp"
#include "generation/records/record_formatter.hpp"
#include "generation/records/records.hpp"
#include "generation/results_file/results_change.hpp"
#include "generation/results_file/write_pipeline.hpp"
#include "generation/sieve/record_stream.hpp"
#include "generation/texts.hpp"

namespace tarn {
namespace {

using records::kSeedCount;
// No later checkpoint tries again what the first and the last ones write.
constexpr platform::HoldWait kEndWait = platform::HoldWait::Long;

// A fresh file starts with the seed records, which no turn holds.
int writeSeeds(ResultsSink& sink, bool enumerated) {
    char seeds[kSeedCount * RecordFormatter::kMaxRecord], *out = seeds;
    RecordFormatter formatter(0, 0, enumerated);
    for (const std::int64_t seed : records::kSeeds)
        out = formatter.put(out, static_cast<std::uint64_t>(seed));
    return sink.replaceStart(seeds, static_cast<std::size_t>(out - seeds));
}

// The whole "Info" message for the first failure.
std::string failureMessage(const PipelineFailure& failure, const std::string& resultsPath) {
    switch (failure.kind) {
        case PipelineFailure::Kind::Write:
        case PipelineFailure::Kind::Sync:
            return fileWriteFailure(resultsPath, systemReason(failure.error));
        case PipelineFailure::Kind::Changed:
        case PipelineFailure::Kind::Internal:
        case PipelineFailure::Kind::None:
            break;
    }
    return unexpectedFailure(failure.reason);
}

JobFiles& realFiles() {
    static JobFiles files;
    return files;
}

// One run of the job: prepare (the plan, the memory, the file, then the checkpoint, then a fresh
// file's seeds), run (the sieving threads and the write pipeline), finish (the last flush, the
// checkpoint and the outcome), or a recovery after a failure.
class JobRun {
public:
    JobRun(const JobSpec& spec, const JobOptions& options, JobResult& result)
        : spec_(spec),
          options_(options),
          files_(options.files ? *options.files : realFiles()),
          checkpointPath_(checkpointFilePath(spec.folder)),
          result_(result) {}

    void run(const StopSignal& stop, JobProgress* progress) {
        if (!prepare()) return;
        // The file holds every prime before the first turn: a fresh one its seeds.
        const FileMark start{sink_->size(),
                             (spec_.append ? spec_.firstTurn : kFirstTurnStart) - kLastToNextTurn,
                             spec_.append ? spec_.primeCountBefore : kSeedCount};
        if (progress) progress->primeCount.store(start.primeCount, std::memory_order_relaxed);
        FileMark written, durable;
        {
            OrderedChunks chunks(stream_->bufferCount());
            WritePipeline pipeline(*sink_, chunks, files_,
                                   {checkpointPath_, spec_.limit, options_.checkpointInterval},
                                   start, progress);
            try {
                pipeline.start();
                stream_->start(chunks, stop, progress);
            } catch (...) {
                // What was handed over is written or not; the rest is dropped.
                pipeline.fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
            }
            stream_->join();
            chunks.endOfChunks();  // also when the stream never started
            if (!chunks.failure().empty())
                pipeline.fail({PipelineFailure::Kind::Internal, 0, chunks.failure()});
            pipeline.finish();
            written = pipeline.written();
            durable = pipeline.durable();
            if (pipeline.failed()) {
                const PipelineFailure& failure = pipeline.failure();
                if (failure.kind == PipelineFailure::Kind::Changed)
                    return recoverChanged(failure.check);
                const bool trusted = failure.kind != PipelineFailure::Kind::Sync;
                return recover(trusted ? written : durable, durable, failure);
            }
        }
        if (finish(written, durable) && progress)
            progress->primeCount.store(written.primeCount, std::memory_order_relaxed);
    }

private:
    // Plans the stream (the turns, the threads, the large primes' buckets) and opens the file;
    // false with the error in the result when the job cannot start.
    bool prepare() {
        StreamSpec stream;
        stream.firstTurnStart = spec_.append ? spec_.firstTurn : kFirstTurnStart;
        stream.limit = spec_.limit;
        stream.enumerated = spec_.enumerated;
        stream.recordsBefore = spec_.append ? spec_.primeCountBefore : kSeedCount;
        stream.firstSequence = 0;
        // The buckets are built before any file is touched.
        stream_.emplace(stream, options_);
        if (!stream_->error().empty()) {
            result_.error = stream_->error();
            return false;
        }
        // Opened for writing as it stands, so that a job that cannot write it touches nothing.
        int openError = 0;
        sink_ = files_.openResults(result_.resultsPath, true, openError);
        if (!sink_) {
            // Nothing was touched: the checkpoint still describes the files as they are.
            result_.error = fileCreateFailure(result_.resultsPath, systemReason(openError));
            return false;
        }
        return spec_.append || startFresh();
    }

    // Before the old records go, the checkpoint says that this job was stopped at its start, so
    // that whatever a kill leaves from here on (the old file, the seeds over its start), a resume
    // starts the job again. The seeds, which show the job's form, follow the new line at once,
    // before the wait for the disk.
    bool startFresh() {
        bool replaced = false;
        int error = 0;
        try {
            const std::string reason = files_.saveCheckpoint(
                checkpointPath_, checkpointAt(kTurnEndResidue, spec_.limit), kEndWait, [&] {
                    replaced = true;
                    error = writeSeeds(*sink_, spec_.enumerated);
                });
            if (error == 0) {
                // Not replaced, nothing was touched; not durable, the job may not go on.
                if (!reason.empty()) result_.error = fileWriteFailure(checkpointPath_, reason);
                return reason.empty();
            }
            result_.error = fileWriteFailure(result_.resultsPath, systemReason(error));
        } catch (...) {
            if (!replaced) throw;  // nothing was touched
            result_.error = unexpectedFailure(describeCurrentException());
        }
        // Not even the seeds are on the disk: there is no job to continue.
        if (sink_->truncate(0) == 0)
            files_.saveCheckpoint(checkpointPath_, checkpointAt(0, spec_.limit), kEndWait);
        return false;
    }

    // The last flush, the look at the file and the checkpoint of the outcome; false when the
    // file failed the job and a recovery ran instead.
    bool finish(FileMark written, FileMark durable) {
        // The file ends after the last whole turn written; short of the end, the job was stopped.
        const bool stopped = written.candidate + kLastToNextTurn < stream_->end();
        if (const int error = sink_->sync(); error != 0) {
            // The system could not confirm the records: claim none past the last flush.
            recover(durable, durable, {PipelineFailure::Kind::Sync, error, {}});
            return false;
        }
        if (const FileCheck check = sink_->check();
            check.change != FileCheck::Change::None || check.error != 0) {
            recoverChanged(check);
            return false;
        }
        // Past a good flush every record is on the disk, so the checkpoint may say so even when
        // closing reports an error.
        const int closing = sink_->close();
        result_.primeCount = written.primeCount;
        const Checkpoint checkpoint = stopped ? checkpointAt(written.candidate, spec_.limit)
                                              : finishedCheckpoint(spec_.limit);
        result_.candidate = checkpoint.candidate;
        result_.status = stopped ? JobResult::Status::Stopped : JobResult::Status::Completed;
        if (std::string reason = files_.saveCheckpoint(checkpointPath_, checkpoint, kEndWait);
            !reason.empty()) {
            result_.status = JobResult::Status::Failed;
            result_.error = fileWriteFailure(checkpointPath_, reason);
        } else if (closing != 0) {
            result_.status = JobResult::Status::Failed;
            result_.error = fileWriteFailure(result_.resultsPath, systemReason(closing));
        }
        return true;
    }

    // After a failure: keeps `keep` (what is surely in the file), cuts anything after it, and
    // writes the checkpoint that lets a resume continue from there. Falls back to what the last
    // checkpoint during the job saw on the disk when the file cannot be cut or flushed.
    void recover(FileMark keep, FileMark durable, const PipelineFailure& failure) {
        result_.status = JobResult::Status::Failed;
        result_.error = failureMessage(failure, result_.resultsPath);
        if (const int cut = sink_->truncate(keep.bytes); cut != 0) {
            keep = durable;
            result_.error.append(" ").append(
                incompleteRecordNote(result_.resultsPath, systemReason(cut)));
        } else if (keep.bytes > durable.bytes && sink_->sync() != 0) {
            keep = durable;
        }
        sink_->close();
        const Checkpoint checkpoint = checkpointAt(keep.candidate, spec_.limit);
        result_.candidate = checkpoint.candidate;
        result_.primeCount = keep.primeCount;
        if (std::string reason = files_.saveCheckpoint(checkpointPath_, checkpoint, kEndWait);
            !reason.empty()) {
            result_.error.append(" ").append(fileWriteFailure(checkpointPath_, reason));
        }
    }

    // The file at the path is not what the job wrote. Deleted or replaced, nothing there is the
    // job's to touch or to continue. Cut or grown, the whole records among the bytes the sink
    // vouches for are kept, and a resume continues after them.
    void recoverChanged(FileCheck seen) {
        const std::uint64_t written = sink_->size();
        if (const FileCheck now = sink_->check(); now.change != FileCheck::Change::None) seen = now;
        result_.status = JobResult::Status::Failed;
        Checkpoint checkpoint = checkpointAt(0, spec_.limit);
        std::string cutFailure;
        if (seen.change == FileCheck::Change::Resized) {
            if (const auto kept = keptRecords(result_.resultsPath, seen.trusted, spec_.limit)) {
                checkpoint = checkpointAt(kept->lastCandidate, spec_.limit);
                if (const int cut = sink_->truncate(kept->bytes); cut != 0)
                    cutFailure.append(" ").append(
                        fileWriteFailure(result_.resultsPath, systemReason(cut)));
            }
        }
        result_.error =
            resultsChangeMessage(result_.resultsPath, seen, written, checkpoint.interrupted == 1);
        result_.error.append(cutFailure);
        sink_->close();
        result_.candidate = checkpoint.candidate;
        if (std::string reason = files_.saveCheckpoint(checkpointPath_, checkpoint, kEndWait);
            !reason.empty())
            result_.error.append(" ").append(fileWriteFailure(checkpointPath_, reason));
    }

    const JobSpec& spec_;
    const JobOptions& options_;
    JobFiles& files_;
    const std::string checkpointPath_;
    JobResult& result_;
    std::optional<RecordStream> stream_;
    std::unique_ptr<ResultsSink> sink_;
};

}  // namespace

JobResult runJob(const JobSpec& spec, const StopSignal& stop, JobProgress* progress,
                 const JobOptions& options) {
    JobResult result;
    result.limit = spec.limit;
    result.resultsPath = resultsFilePath(spec.folder);
    result.candidate = (spec.append ? spec.firstTurn : kFirstTurnStart) - kLastToNextTurn;
    result.primeCount = spec.append ? spec.primeCountBefore : 0;
    try {
        JobRun(spec, options, result).run(stop, progress);
    } catch (...) {
        result.status = JobResult::Status::Failed;
        result.error = unexpectedFailure(describeCurrentException());
    }
    return result;
}

}  // namespace tarn
