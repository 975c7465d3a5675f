// The resume itself only reads and checks; the generation job does the work. Nothing is written
// until every check has passed, so a refusal leaves both files as they were.
#include "generation/jobs/resume_job.hpp"

#include "core/entry.hpp"
#include "core/exception_text.hpp"
#include "core/file_names.hpp"
#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/results_file/checkpoint_file.hpp"
#include "generation/scan/results_scan.hpp"
#include "generation/texts.hpp"
#include "platform/files.hpp"

namespace tarn {
namespace {

ResumeResult refused(std::string message) {
    ResumeResult result;
    result.status = ResumeResult::Status::Refused;
    result.message = std::move(message);
    return result;
}

// A failure of the resume itself, before the job ran; `message` is the whole "Info" text.
ResumeResult failed(std::string message, const std::string& resultsPath) {
    ResumeResult result;
    result.status = ResumeResult::Status::Failed;
    result.message = std::move(message);
    result.job.status = JobResult::Status::Failed;
    result.job.error = result.message;
    result.job.resultsPath = resultsPath;
    return result;
}

// The files are as they were; the checkpoint still says where the job stands.
ResumeResult stoppedWhileGathering(const std::string& resultsPath, std::int64_t resumePoint,
                                   std::int64_t limit) {
    ResumeResult result;
    result.status = ResumeResult::Status::Stopped;
    result.job.status = JobResult::Status::Stopped;
    result.job.candidate = resumePoint;
    result.job.limit = limit;
    result.job.resultsPath = resultsPath;
    return result;
}

ResumeResult resume(const std::string& folder, const StopSignal& stop, JobProgress* progress,
                    const ResumeEvents& events, const JobOptions& options);

// The resume's outcome is the job's.
ResumeResult continued(JobResult job) {
    ResumeResult result;
    result.job = std::move(job);
    switch (result.job.status) {
        case JobResult::Status::Completed:
            result.status = ResumeResult::Status::Completed;
            break;
        case JobResult::Status::Stopped:
            result.status = ResumeResult::Status::Stopped;
            break;
        case JobResult::Status::Failed:
            result.status = ResumeResult::Status::Failed;
            result.message = result.job.error;
            break;
    }
    return result;
}

// Whether the file's first record is enumerated ("1;2"): all a job stopped at its start shows.
bool startsEnumerated(const std::string& path) {
    int error = 0;
    platform::File file = platform::File::open(path, platform::File::Mode::Read, error);
    char first = 0;
    if (error == 0) file.read(&first, 1, error);
    return first == '1';
}

}  // namespace

ResumeResult runResume(const std::string& folder, const StopSignal& stop, JobProgress* progress,
                       const ResumeEvents& events, const JobOptions& options) {
    try {
        return resume(folder, stop, progress, events, options);
    } catch (...) {
        // Reading and checking change no file, and the job guards its own writes.
        return failed(unexpectedFailure(describeCurrentException()), resultsFilePath(folder));
    }
}

namespace {

ResumeResult resume(const std::string& folder, const StopSignal& stop, JobProgress* progress,
                    const ResumeEvents& events, const JobOptions& options) {
    const std::string checkpointPath = checkpointFilePath(folder);
    const std::string resultsPath = resultsFilePath(folder);

    const CheckpointRead read = readCheckpoint(checkpointPath);
    if (read.status == CheckpointRead::Status::Missing) return {};
    if (read.status == CheckpointRead::Status::Unreadable)
        return refused(checkpointReadRefusal(checkpointPath, systemReason(read.error)));
    const auto& checkpoint = read.checkpoint;
    if (!checkpoint) return refused(unreadableCheckpointRefusal(checkpointPath));
    // Only a stopped job is resumed; any other flag is no job to continue.
    if (checkpoint->interrupted != 1) return {};
    const std::int64_t resumePoint = checkpoint->candidate;
    const std::int64_t limit = checkpoint->limit;
    switch (meaningOf(*checkpoint, read.moreFields)) {
        case CheckpointMeaning::Impossible:
            return refused(std::string(kImpossibleToResumeMessage));
        case CheckpointMeaning::Misaligned:
            return refused(misalignedCheckpointRefusal(checkpointPath, resumePoint));
        case CheckpointMeaning::LimitOutOfRange:
            return refused(limitOutOfRangeRefusal(checkpointPath, limit));
        case CheckpointMeaning::Foreign:
            return refused(foreignCheckpointRefusal(checkpointPath));
        case CheckpointMeaning::Finished:
        case CheckpointMeaning::Stopped:
            break;
    }

    if (events.onGathering) events.onGathering();
    JobSpec spec;
    spec.folder = folder;
    spec.limit = limit;
    if (resumePoint == kTurnEndResidue) {
        // Stopped at its start, the job vouches for no record: whatever a kill left there (the
        // old file, an emptied one, some of the seeds), it starts again in the form it had.
        spec.enumerated = startsEnumerated(resultsPath);
        if (events.onContinuing) events.onContinuing({limit, resumePoint, 0, spec.enumerated});
        return continued(runJob(spec, stop, progress, options));
    }

    const ResultsScan scan = scanResults(resultsPath, resumePoint, stop);
    switch (scan.outcome) {
        case ResultsScan::Outcome::Unreadable:
            return refused(unreadableResultsRefusal(resultsPath, scan.problem));
        case ResultsScan::Outcome::Damaged:
            return refused(damagedResultsRefusal(resultsPath, scan.problem));
        case ResultsScan::Outcome::Stopped:
            return stoppedWhileGathering(resultsPath, resumePoint, limit);
        case ResultsScan::Outcome::Sound:
            break;
    }
    // The last block may have been read after the stop: leave before anything is written.
    if (stop.requested()) return stoppedWhileGathering(resultsPath, resumePoint, limit);

    // Records past the checkpoint and a torn last line were written after the last checkpoint
    // of a killed job; the turns that wrote them run again.
    if (scan.keptBytes < scan.fileBytes) {
        if (const int error = platform::truncateFile(resultsPath, scan.keptBytes); error != 0)
            return failed(truncationFailure(resultsPath, systemReason(error)), resultsPath);
    }

    const ResumeStart start{limit, resumePoint, scan.records, scan.enumerated};
    if (events.onContinuing) events.onContinuing(start);

    spec.enumerated = scan.enumerated;
    spec.append = true;
    spec.firstTurnStart = resumePoint + kLastToNextTurn;
    spec.primeCountBefore = scan.records;
    return continued(runJob(spec, stop, progress, options));
}

}  // namespace

}  // namespace tarn
