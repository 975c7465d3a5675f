// The records before the first whole wheel turn of a file (the seeds 2, 3, 5 and 7, or the rest
// of the turn a split piece starts in) are formatted here, one number at a time; the engine
// formats every turn after them, in the job's own chunks on every core, and the comparison
// stands in for its results file.
#include "generation/verify/verify_results.hpp"

#include <algorithm>

#include "core/entry.hpp"
#include "core/file_names.hpp"
#include "core/miller_rabin.hpp"
#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/checkpoint_file.hpp"
#include "generation/generation_job.hpp"
#include "generation/record_formatter.hpp"
#include "generation/records/records.hpp"
#include "generation/scan/results_scan.hpp"
#include "generation/texts.hpp"
#include "generation/verify/fault_words.hpp"
#include "generation/verify/file_ends.hpp"
#include "generation/verify/record_comparison.hpp"

namespace tarn {
namespace {

using Outcome = VerifyReport::Outcome;

// What a correct file holds: every prime from `first` to `last`, the first with the serial
// number serialBefore + 1 when enumerated.
struct Expectation {
    std::int64_t first = 2;
    std::int64_t serialBefore = 0;
    std::int64_t last = 0;
    bool enumerated = false;
};

// A damaged last record could claim any number; the primes of a file's bytes reach no further.
constexpr std::int64_t kReachPerByte = 500;

std::int64_t firstTurnAfter(std::int64_t n) {
    return n < kFirstTurnStart ? kFirstTurnStart : turnStart(turnIndex(n) + 1);
}

JobOptions engineOptions(const VerifyOptions& options, JobFiles& files) {
    JobOptions job;
    job.threads = options.threads;
    job.turnsPerChunk = options.turnsPerChunk;
    job.turnsPerBatch = options.turnsPerBatch;
    job.files = &files;
    return job;
}

// Runs the engine over the turns from `firstTurn` up to x.last into `comparison`.
JobResult runEngine(const Expectation& x, std::int64_t firstTurn, std::int64_t before,
                    RecordComparison& comparison, const StopSignal& stop, JobProgress* progress,
                    const VerifyOptions& options) {
    if (options.onSieving) options.onSieving(firstTurn, x.last);
    JobSpec spec;
    spec.limit = x.last;
    spec.enumerated = x.enumerated;
    spec.append = true;
    spec.firstTurn = firstTurn;
    spec.primeCountBefore = before;
    return runJob(spec, stop, progress, engineOptions(options, comparison.files()));
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    return out.append(text).append("\"");
}

VerifyReport report(Outcome outcome, std::string text) { return {outcome, std::move(text)}; }

// Compares the file with the expectation; Correct with `records` set, or the first fault.
VerifyReport compareWith(const std::string& path, const std::string& name, const Expectation& x,
                         std::int64_t& records, const StopSignal& stop, JobProgress* progress,
                         const VerifyOptions& options) {
    RecordComparison comparison(path);
    if (comparison.error() != 0)
        return report(Outcome::Unreadable, fileReadFailure(path, systemReason(comparison.error())));
    const std::int64_t firstTurn = firstTurnAfter(x.first);
    // The seeds, or the rest of a turn: at most eight records.
    char head[(records::kSeedCount + 8) * RecordFormatter::kMaxRecord];
    char* out = head;
    RecordFormatter formatter(0, static_cast<std::uint64_t>(x.serialBefore), x.enumerated);
    records = 0;
    for (std::int64_t n = x.first; n < firstTurn && n <= x.last; ++n) {
        if (!isPrime(static_cast<std::uint64_t>(n))) continue;
        out = formatter.put(out, static_cast<std::uint64_t>(n));
        ++records;
    }
    comparison.compare(head, static_cast<std::size_t>(out - head));
    if (x.last >= firstTurn && !comparison.mismatch() && comparison.error() == 0) {
        const JobResult job =
            runEngine(x, firstTurn, x.serialBefore + records, comparison, stop, progress, options);
        if (!comparison.mismatch() && comparison.error() == 0) {
            if (job.status == JobResult::Status::Stopped) return report(Outcome::Stopped, {});
            if (job.status == JobResult::Status::Failed)
                return report(Outcome::Unreadable, job.error);
        }
        records = job.primeCount - x.serialBefore;
    }
    if (comparison.error() == 0) comparison.atEnd();
    if (comparison.error() != 0)
        return report(Outcome::Unreadable, fileReadFailure(path, systemReason(comparison.error())));
    if (const auto& m = comparison.mismatch()) {
        const FaultWords words = describeMismatch(*m);
        return report(Outcome::Wrong,
                      verifyFault(name, lineAt(path, m->recordStart), m->recordStart,
                                  words.expected, words.found, words.reason));
    }
    return report(Outcome::Correct, {});
}

// The count of primes below `n`, sieved by the engine without formatting a file's worth.
std::int64_t primesBelow(std::int64_t n, const StopSignal& stop, JobProgress* progress,
                         const VerifyOptions& options, bool& stopped) {
    std::int64_t count = 0;
    for (std::int64_t k = 2; k < std::min<std::int64_t>(n, kFirstTurnStart); ++k)
        count += isPrime(static_cast<std::uint64_t>(k)) ? 1 : 0;
    if (n <= kFirstTurnStart) return count;
    RecordComparison counter({}, true);
    const Expectation all{2, 0, n - 1, false};
    const JobResult job = runEngine(all, kFirstTurnStart, count, counter, stop, progress, options);
    stopped = job.status != JobResult::Status::Completed;
    return job.primeCount;
}

}  // namespace

VerifyReport verifyFile(const std::string& path, const std::string& name, const StopSignal& stop,
                        JobProgress* progress, const VerifyOptions& options) {
    const FileEnds ends = readFileEnds(path);
    if (ends.error != 0)
        return report(Outcome::Unreadable, fileReadFailure(path, systemReason(ends.error)));
    if (ends.bytes == 0) return report(Outcome::Wrong, name + ": " + std::string(kNoRecordFault));
    if (!ends.firstReadable)
        return report(Outcome::Wrong,
                      verifyFault(name, 1, 0, "a record",
                                  quoted(records::printable(ends.firstLine)), kNotARecordFault));
    Expectation x;
    x.enumerated = ends.enumerated;
    x.first = std::max<std::int64_t>(ends.firstValue, 2);
    while (!isPrime(static_cast<std::uint64_t>(x.first))) ++x.first;
    const auto reach = static_cast<std::int64_t>(
        std::min<std::uint64_t>(ends.bytes, kUpperEntryWhole / kReachPerByte) * kReachPerByte);
    x.last = std::clamp(ends.lastValue, x.first, x.first + reach);
    if (x.enumerated) {
        bool stopped = false;
        x.serialBefore = primesBelow(x.first, stop, progress, options, stopped);
        if (stopped) return report(Outcome::Stopped, {});
    }
    std::int64_t records = 0;
    VerifyReport result = compareWith(path, name, x, records, stop, progress, options);
    if (result.outcome == Outcome::Correct)
        result.text = verifySummary(name, records, x.first, ends.lastValue);
    return result;
}

VerifyReport verifyFolder(const std::string& folder, const StopSignal& stop, JobProgress* progress,
                          const VerifyOptions& options) {
    const std::string checkpointPath = checkpointFilePath(folder);
    const std::string resultsPath = resultsFilePath(folder);
    const CheckpointRead read = readCheckpoint(checkpointPath);
    switch (read.status) {
        case CheckpointRead::Status::Missing:
            return report(Outcome::Wrong, missingCheckpointFault(checkpointPath));
        case CheckpointRead::Status::Unreadable:
            return report(Outcome::Unreadable,
                          fileReadFailure(checkpointPath, systemReason(read.error)));
        case CheckpointRead::Status::Malformed:
            return report(Outcome::Wrong, unreadableCheckpointRefusal(checkpointPath));
        case CheckpointRead::Status::Read:
            break;
    }
    const Checkpoint& checkpoint = *read.checkpoint;
    // The checkpoints resume refuses, in its words.
    switch (meaningOf(checkpoint, read.moreFields)) {
        case CheckpointMeaning::Impossible:
            return report(Outcome::Wrong, std::string(kImpossibleToResumeMessage));
        case CheckpointMeaning::Misaligned:
            return report(Outcome::Wrong,
                          misalignedCheckpointRefusal(checkpointPath, checkpoint.candidate));
        case CheckpointMeaning::LimitOutOfRange:
            return report(Outcome::Wrong, limitOutOfRangeRefusal(checkpointPath, checkpoint.limit));
        case CheckpointMeaning::Foreign:
            return report(Outcome::Wrong, foreignCheckpointFault(checkpointPath));
        case CheckpointMeaning::Finished:
        case CheckpointMeaning::Stopped:
            break;
    }
    const bool interrupted = checkpoint.interrupted == 1;

    const FileEnds ends = readFileEnds(resultsPath);
    if (ends.error != 0)
        return report(Outcome::Unreadable, fileReadFailure(resultsPath, systemReason(ends.error)));
    const Expectation x{2, 0, interrupted ? checkpoint.candidate : checkpoint.limit,
                        ends.firstReadable && ends.enumerated};
    std::int64_t records = 0;
    VerifyReport result =
        compareWith(resultsPath, kResultsFileName, x, records, stop, progress, options);
    if (result.outcome == Outcome::Correct)
        result.text = verifySummary(kResultsFileName, records, 2, x.last) +
                      checkpointAgreement(interrupted, checkpoint.candidate);
    if (result.outcome != Outcome::Wrong || !interrupted) return result;
    // What the resume of this stopped job would make of the file.
    const ResultsScan scan = scanResults(resultsPath, checkpoint.candidate, stop);
    if (scan.outcome == ResultsScan::Outcome::Damaged)
        result.text.append("\n").append(damagedResultsRefusal(resultsPath, scan.problem));
    else if (scan.outcome == ResultsScan::Outcome::Sound && scan.keptBytes < scan.fileBytes)
        result.text.append("\n").append(resumeMendNote(scan.records));
    return result;
}

}  // namespace tarn
