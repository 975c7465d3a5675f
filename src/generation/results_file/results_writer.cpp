#include "generation/results_file/results_writer.hpp"

#include "core/exception_text.hpp"
#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/records/record_formatter.hpp"
#include "generation/records/records.hpp"
#include "generation/results_file/results_change.hpp"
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

}  // namespace

ResultsWriter::ResultsWriter(JobFiles& files, WriterPlan plan, WriterReport& report)
    : files_(files), plan_(std::move(plan)), report_(report) {}

bool ResultsWriter::open() {
    // Opened for writing as it stands, so that a job that cannot write it touches nothing.
    int openError = 0;
    sink_ = files_.openResults(plan_.resultsPath, true, openError);
    if (!sink_) {
        // Nothing was touched: the checkpoint still describes the files as they are.
        report_.error = fileCreateFailure(plan_.resultsPath, systemReason(openError));
        return false;
    }
    return plan_.append || startFresh();
}

// Before the old records go, the checkpoint says that this job was stopped at its start, so that
// whatever a kill leaves from here on (the old file, the seeds over its start), a resume starts
// the job again. The seeds, which show the job's form, follow the new line at once, before the
// wait for the disk.
bool ResultsWriter::startFresh() {
    bool replaced = false;
    int error = 0;
    try {
        const std::string reason = files_.saveCheckpoint(
            plan_.checkpointPath, checkpointAt(kTurnEndResidue, plan_.limit), kEndWait, [&] {
                replaced = true;
                error = writeSeeds(*sink_, plan_.enumerated);
            });
        if (error == 0) {
            // Not replaced, nothing was touched; not durable, the job may not go on.
            if (!reason.empty()) report_.error = fileWriteFailure(plan_.checkpointPath, reason);
            return reason.empty();
        }
        report_.error = fileWriteFailure(plan_.resultsPath, systemReason(error));
    } catch (...) {
        if (!replaced) throw;  // nothing was touched
        report_.error = unexpectedFailure(describeCurrentException());
    }
    // Not even the seeds are on the disk: there is no job to continue.
    if (sink_->truncate(0) == 0) saveLast(checkpointAt(0, plan_.limit));
    return false;
}

void ResultsWriter::consume(RecordStream& stream, const StopSignal& stop, JobProgress* progress) {
    // The file holds every prime before the first turn: a fresh one its seeds.
    const FileMark start{sink_->size(), plan_.turnEndBefore, plan_.recordsBefore};
    if (progress) progress->primeCount.store(start.primeCount, std::memory_order_relaxed);
    FileMark written, durable;
    {
        OrderedChunks chunks(stream.bufferCount());
        WritePipeline pipeline(*sink_, chunks, files_,
                               {plan_.checkpointPath, plan_.limit, plan_.checkpointInterval}, start,
                               progress);
        try {
            pipeline.start();
            stream.start(chunks, stop, progress);
        } catch (...) {
            // What was handed over is written or not; the rest is dropped.
            pipeline.fail({PipelineFailure::Kind::Internal, 0, describeCurrentException()});
        }
        stream.join();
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
    if (finish(written, durable, stream.end()) && progress)
        progress->primeCount.store(written.primeCount, std::memory_order_relaxed);
}

// The last flush, the look at the file and the checkpoint of the outcome; false when the file
// failed the job and a recovery ran instead.
bool ResultsWriter::finish(FileMark written, FileMark durable, std::int64_t streamEnd) {
    // The file ends after the last whole turn written; short of the end, the job was stopped.
    const bool stopped = written.turnEnd + kLastToNextTurn < streamEnd;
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
    report_.primeCount = written.primeCount;
    const Checkpoint checkpoint =
        stopped ? checkpointAt(written.turnEnd, plan_.limit) : finishedCheckpoint(plan_.limit);
    report_.candidate = checkpoint.candidate;
    report_.status = stopped ? WriterReport::Status::Stopped : WriterReport::Status::Completed;
    if (std::string reason = saveLast(checkpoint); !reason.empty()) {
        report_.status = WriterReport::Status::Failed;
        report_.error = fileWriteFailure(plan_.checkpointPath, reason);
    } else if (closing != 0) {
        report_.status = WriterReport::Status::Failed;
        report_.error = fileWriteFailure(plan_.resultsPath, systemReason(closing));
    }
    return true;
}

// After a failure: keeps `keep` (what is surely in the file), cuts anything after it, and writes
// the checkpoint that lets a resume continue from there. Falls back to what the last checkpoint
// during the job saw on the disk when the file cannot be cut or flushed.
void ResultsWriter::recover(FileMark keep, FileMark durable, const PipelineFailure& failure) {
    report_.status = WriterReport::Status::Failed;
    report_.error = failureMessage(failure, plan_.resultsPath);
    if (const int cut = sink_->truncate(keep.bytes); cut != 0) {
        keep = durable;
        report_.error.append(" ").append(
            incompleteRecordNote(plan_.resultsPath, systemReason(cut)));
    } else if (keep.bytes > durable.bytes && sink_->sync() != 0) {
        keep = durable;
    }
    sink_->close();
    const Checkpoint checkpoint = checkpointAt(keep.turnEnd, plan_.limit);
    report_.candidate = checkpoint.candidate;
    report_.primeCount = keep.primeCount;
    if (std::string reason = saveLast(checkpoint); !reason.empty())
        report_.error.append(" ").append(fileWriteFailure(plan_.checkpointPath, reason));
}

// The file at the path is not what the job wrote. Deleted or replaced, nothing there is the job's
// to touch or to continue. Cut or grown, the whole records among the bytes the sink vouches for
// are kept, and a resume continues after them.
void ResultsWriter::recoverChanged(FileCheck seen) {
    const std::uint64_t written = sink_->size();
    if (const FileCheck now = sink_->check(); now.change != FileCheck::Change::None) seen = now;
    report_.status = WriterReport::Status::Failed;
    Checkpoint checkpoint = checkpointAt(0, plan_.limit);
    std::string cutFailure;
    if (seen.change == FileCheck::Change::Resized) {
        if (const auto kept = keptRecords(plan_.resultsPath, seen.trusted, plan_.limit)) {
            checkpoint = checkpointAt(kept->turnEnd, plan_.limit);
            if (const int cut = sink_->truncate(kept->bytes); cut != 0)
                cutFailure.append(" ").append(
                    fileWriteFailure(plan_.resultsPath, systemReason(cut)));
        }
    }
    report_.error =
        resultsChangeMessage(plan_.resultsPath, seen, written, checkpoint.interrupted == 1);
    report_.error.append(cutFailure);
    sink_->close();
    report_.candidate = checkpoint.candidate;
    if (std::string reason = saveLast(checkpoint); !reason.empty())
        report_.error.append(" ").append(fileWriteFailure(plan_.checkpointPath, reason));
}

std::string ResultsWriter::saveLast(const Checkpoint& checkpoint) {
    return files_.saveCheckpoint(plan_.checkpointPath, checkpoint, kEndWait);
}

}  // namespace tarn
