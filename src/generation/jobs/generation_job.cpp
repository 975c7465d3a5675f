// The generation job is the record stream (record_stream) with the results file's writer as its
// consumer (results_writer), so that every core and the disk work at once. The stop request is
// looked at after every segment (well under a millisecond of work), and a stop leaves the job at
// the end of a whole turn; the first segment is a single turn, so a stop asked before the job
// began ends it after the turn 11 to 37. The writer keeps the files right whatever fails; the job
// plans the stream, wires it into the writer and reports what the writer left.
#include "generation/jobs/generation_job.hpp"

#include "core/exception_text.hpp"
#include "core/file_names.hpp"
#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/records/records.hpp"
#include "generation/results_file/results_writer.hpp"
#include "generation/sieve/record_stream.hpp"

namespace tarn {
namespace {

JobFiles& realFiles() {
    static JobFiles files;
    return files;
}

void runStream(const JobSpec& spec, std::int64_t firstTurnStart, const StopSignal& stop,
               JobProgress* progress, const JobOptions& options, JobResult& result) {
    StreamSpec stream;
    stream.firstTurnStart = firstTurnStart;
    stream.limit = spec.limit;
    stream.enumerated = spec.enumerated;
    stream.recordsBefore = spec.append ? spec.primeCountBefore : records::kSeedCount;
    stream.firstSequence = 0;
    // The buckets are built before any file is touched.
    RecordStream records(stream, options);
    if (!records.error().empty()) {
        result.error = records.error();
        return;
    }
    WriterPlan plan;
    plan.resultsPath = result.resultsPath;
    plan.checkpointPath = checkpointFilePath(spec.folder);
    plan.limit = spec.limit;
    plan.enumerated = spec.enumerated;
    plan.append = spec.append;
    plan.turnEndBefore = firstTurnStart - kLastToNextTurn;
    plan.recordsBefore = stream.recordsBefore;
    plan.checkpointInterval = options.checkpointInterval;
    ResultsWriter writer(options.files ? *options.files : realFiles(), std::move(plan), result);
    if (writer.open()) writer.consume(records, stop, progress);
}

}  // namespace

JobResult runJob(const JobSpec& spec, const StopSignal& stop, JobProgress* progress,
                 const JobOptions& options) {
    JobResult result;
    result.limit = spec.limit;
    result.resultsPath = resultsFilePath(spec.folder);
    // A fresh job starts with the first turn, whatever turn its request names; until the writer
    // reports, the job stands where it began.
    const std::int64_t firstTurnStart = spec.append ? spec.firstTurnStart : kFirstTurnStart;
    result.candidate = firstTurnStart - kLastToNextTurn;
    result.primeCount = spec.append ? spec.primeCountBefore : 0;
    try {
        runStream(spec, firstTurnStart, stop, progress, options, result);
    } catch (...) {
        result.status = JobResult::Status::Failed;
        result.error = unexpectedFailure(describeCurrentException());
    }
    return result;
}

}  // namespace tarn
