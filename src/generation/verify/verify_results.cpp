// The records before the first whole wheel turn of a file (the seeds 2, 3, 5 and 7, or the rest
// of the turn a split piece starts in) are formatted here, one number at a time; the engine
// formats every turn after them, in the job's own chunks on every core, and the comparison
// stands in for its results file.
#include "generation/verify/verify_results.hpp"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/entry.hpp"
#include "core/exception_text.hpp"
#include "core/file_names.hpp"
#include "core/miller_rabin.hpp"
#include "core/texts.hpp"
#include "core/wheel.hpp"
#include "generation/config.hpp"
#include "generation/records/record_formatter.hpp"
#include "generation/records/records.hpp"
#include "generation/results_file/checkpoint_file.hpp"
#include "generation/scan/results_scan.hpp"
#include "generation/sieve/record_stream.hpp"
#include "generation/texts.hpp"
#include "generation/verify/fault_words.hpp"
#include "generation/verify/file_ends.hpp"
#include "generation/verify/prime_count.hpp"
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

std::int64_t firstTurnStartAfter(std::int64_t n) {
    return n < kFirstTurnStart ? kFirstTurnStart : turnStart(turnIndex(n) + 1);
}

JobOptions engineOptions(const VerifyOptions& options) {
    JobOptions job;
    job.threads = options.threads;
    job.turnsPerChunk = options.turnsPerChunk;
    job.turnsPerBatch = options.turnsPerBatch;
    return job;
}

// How a stream that verify consumed ended.
struct StreamEnd {
    std::int64_t primeCount = 0;  // records up to the last chunk taken
    bool complete = false;        // it reached its limit: neither stopped nor refused
    std::string failure;          // the whole message when it could not run
};

// Runs the record stream of `spec`, each chunk in file order to `take`, which says false to
// want no more.
StreamEnd consumeStream(const StreamSpec& spec, const StopSignal& stop, JobProgress* progress,
                        const VerifyOptions& options,
                        const std::function<bool(const RecordBuffer&)>& take) {
    if (options.onSieving) options.onSieving(spec.firstTurnStart, spec.limit);
    StreamEnd end{spec.recordsBefore, false, {}};
    RecordStream stream(spec, engineOptions(options));
    if (!stream.error().empty()) {
        end.failure = stream.error();
        return end;
    }
    OrderedChunks chunks(stream.bufferCount());
    stream.start(chunks, stop, progress);
    std::int64_t reached = spec.firstTurnStart - kLastToNextTurn;
    while (RecordBuffer* b = chunks.next()) {
        if (take(*b)) {
            end.primeCount = b->primeCount;
            reached = b->turnEnd;
            if (progress) progress->primeCount.store(b->primeCount, std::memory_order_relaxed);
        } else {
            chunks.close();
        }
        chunks.release(b);
    }
    stream.join();
    end.complete = reached + kLastToNextTurn >= stream.end();
    if (!chunks.failure().empty()) end.failure = unexpectedFailure(chunks.failure());
    return end;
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
    const std::int64_t firstTurnStart = firstTurnStartAfter(x.first);
    // The seeds, or the rest of a turn: at most eight records.
    char head[(records::kSeedCount + 8) * RecordFormatter::kMaxRecord];
    char* out = head;
    RecordFormatter formatter(0, static_cast<std::uint64_t>(x.serialBefore), x.enumerated);
    records = 0;
    for (std::int64_t n = x.first; n < firstTurnStart && n <= x.last; ++n) {
        if (!isPrime(static_cast<std::uint64_t>(n))) continue;
        out = formatter.put(out, static_cast<std::uint64_t>(n));
        ++records;
    }
    comparison.compare(head, static_cast<std::size_t>(out - head));
    if (x.last >= firstTurnStart && !comparison.mismatch() && comparison.error() == 0) {
        const StreamSpec spec{.firstTurnStart = firstTurnStart,
                              .limit = x.last,
                              .enumerated = x.enumerated,
                              .recordsBefore = x.serialBefore + records};
        const StreamEnd end = consumeStream(
            spec, stop, progress, options,
            [&](const RecordBuffer& b) { return comparison.compare(b.data.get(), b.size); });
        if (!comparison.mismatch() && comparison.error() == 0) {
            if (!end.failure.empty()) return report(Outcome::Unreadable, end.failure);
            if (!end.complete) return report(Outcome::Stopped, {});
        }
        records = end.primeCount - x.serialBefore;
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

// The count of primes below `n`: by the formula where its tables fit the sieve's memory (up to
// about 10^13), else from a stream that counts them without formatting a record.
std::int64_t primesBelow(std::int64_t n, const StopSignal& stop, JobProgress* progress,
                         const VerifyOptions& options, bool& stopped) {
    if (primeCountBytes(n - 1) <= kSieveBudget) {
        const std::optional<std::int64_t> count = countPrimesUpTo(n - 1, stop);
        stopped = !count;
        return count.value_or(0);
    }
    std::int64_t count = 0;
    for (const std::int64_t seed : records::kSeeds) count += seed < n ? 1 : 0;
    const StreamSpec spec{.limit = n - 1, .countOnly = true, .recordsBefore = count};
    const StreamEnd end =
        consumeStream(spec, stop, progress, options, [](const RecordBuffer&) { return true; });
    stopped = !end.complete;
    return end.primeCount;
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
