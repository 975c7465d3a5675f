/*
 * Builds every message the generation layer shows, from the job's completion report and start-up
 * failures to the resume's refusals and verify's faults and summaries. Most resume refusals end
 * with the shared kNothingChanged sentence. Verify texts pass counts, lines and bytes through
 * groupedNumber so that large numbers read in groups of three digits.
 */
#include "generation/texts.hpp"

#include <algorithm>

#include "core/texts.hpp"
#include "generation/jobs/generation_job.hpp"

namespace tarn {

namespace {
// After a complete run the candidate stands above the limit; the report names the limit.
std::int64_t reportedBound(const JobResult& r) { return std::min(r.candidate, r.limit); }
}  // namespace

// reportedBound clamps the candidate to the limit, so a complete run whose candidate stands at 101
// above a limit of 100 reports "up to number 100", while a stopped run, whose candidate is below
// its limit, reports the candidate itself.
std::string completionReport(const JobResult& r) {
    return "Done!!! The results were saved in the file " + r.resultsPath + ". " +
           std::to_string(r.primeCount) + " primes found up to number " +
           std::to_string(reportedBound(r)) + "... Save the file to other location.";
}

std::string completionInfoLine(const JobResult& r) {
    return "INFO: " + std::to_string(r.primeCount) + " primes found up to number " +
           std::to_string(reportedBound(r)) + "...";
}

std::string misplacedStartFailure(std::int64_t firstTurnStart) {
    return "The job cannot start at " + std::to_string(firstTurnStart) +
           ", which is not the start of a wheel turn.";
}

std::string memoryFailure(std::int64_t limit) {
    return "There is not enough memory to generate the primes up to " + std::to_string(limit) + ".";
}
namespace {
// The leading space lets it follow a sentence's full stop directly; each use wraps it in
// std::string because operator+ does not join a std::string and a string_view.
constexpr std::string_view kNothingChanged = " Nothing was changed.";
}

std::string unreadableCheckpointRefusal(const std::string& path) {
    return "Impossible to resume: the checkpoint file " + path +
           " does not hold three readable numbers." + std::string(kNothingChanged);
}

std::string checkpointReadRefusal(const std::string& path, const std::string& reason) {
    return "Impossible to resume: the checkpoint file " + path + " cannot be read (" + reason +
           ")." + std::string(kNothingChanged);
}

std::string misalignedCheckpointRefusal(const std::string& path, std::int64_t resumePoint) {
    return "Impossible to resume: the checkpoint file " + path + " names " +
           std::to_string(resumePoint) +
           " as the last candidate of a wheel turn, but that is not a number of the form "
           "30k + 7." +
           std::string(kNothingChanged);
}

std::string limitOutOfRangeRefusal(const std::string& path, std::int64_t limit) {
    return "Impossible to resume: the checkpoint file " + path + " holds the limit " +
           std::to_string(limit) + ", which is above 922337203685277." +
           std::string(kNothingChanged);
}

std::string unreadableResultsRefusal(const std::string& path, const std::string& reason) {
    return "Impossible to resume: the results file " + path + " cannot be read (" + reason + ")." +
           std::string(kNothingChanged);
}

std::string damagedResultsRefusal(const std::string& path, const std::string& problem) {
    return "Impossible to resume: the results file " + path + " " + problem + "." +
           std::string(kNothingChanged);
}

// Unlike the refusals above, this text does not end with kNothingChanged.
std::string truncationFailure(const std::string& path, const std::string& reason) {
    return "Impossible to resume: the results file " + path +
           " cannot be cut back to its last complete record (" + reason + ").";
}

// Puts a space before each digit that has a multiple of three digits from it to the end, except
// the first digit and one right after a minus sign: 50847534 becomes "50 847 534", and -123456
// becomes "-123 456", not "- 123 456".
std::string groupedNumber(std::int64_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        if (i > 0 && left % 3 == 0 && digits[i - 1] != '-') grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

std::string verifyFault(const std::string& name, std::int64_t line, std::uint64_t byte,
                        const std::string& expected, const std::string& found,
                        std::string_view reason) {
    std::string text = name;
    // Line and byte are both grouped; expected and found are inserted exactly as the caller
    // formatted them.
    text.append(": line ").append(groupedNumber(line)).append(", byte ");
    text.append(groupedNumber(static_cast<std::int64_t>(byte))).append(": expected ");
    text.append(expected).append(", found ").append(found).append(": ").append(reason);
    return text;
}

std::string verifySummary(const std::string& name, std::int64_t records, std::int64_t from,
                          std::int64_t to) {
    std::string text = name;
    text.append(": ").append(groupedNumber(records));
    // Only exactly one record takes the singular, so zero reads "0 records".
    text.append(records == 1 ? " record" : " records").append(", every prime from ");
    text.append(groupedNumber(from)).append(" to ").append(groupedNumber(to));
    return text;
}

// A stopped job's checkpoint holds the last number of a wheel turn, 30k + 7, and the next turn
// starts at 30k + 11, four above it; for example, a candidate of 97 gives "resume goes on from
// 101".
std::string checkpointAgreement(bool interrupted, std::int64_t candidate) {
    std::string text = "; primes.ini agrees";
    if (interrupted)
        text.append(" (a stopped job: resume goes on from ")
            .append(groupedNumber(candidate + 4))
            .append(")");
    return text;
}

std::string foreignCheckpointRefusal(const std::string& path) {
    return "Impossible to resume: the checkpoint file " + path +
           " holds more than the three numbers a job writes." + std::string(kNothingChanged);
}

std::string foreignCheckpointFault(const std::string& path) {
    return "The checkpoint file " + path + " holds a line that no job writes: a finished job " +
           "leaves the first number 30k + 11 above its limit, the limit and 0, a stopped one " +
           "the last number of a wheel turn (30k + 7), its limit and 1.";
}

std::string missingCheckpointFault(const std::string& path) {
    std::string text = "There is no checkpoint file ";
    return text.append(path).append(": nothing says which primes the results file should hold.");
}

std::string resumeMendNote(std::int64_t records) {
    std::string text = "Resume would keep the first ";
    return text.append(groupedNumber(records))
        .append(" records, cut off the rest and generate it again.");
}

// The three change cases describe the file's disappearance, replacement or size change against
// what the job wrote; Change::None breaks out of the switch so that a check that found no change
// but still failed reports the system's reason for the read failure.
std::string resultsChangeMessage(const std::string& path, const FileCheck& check,
                                 std::uint64_t written) {
    const std::string file = "The file " + path;
    switch (check.change) {
        case FileCheck::Change::Gone:
            return file + " was deleted while the job was writing it. The job stopped; generate " +
                   "the primes again.";
        case FileCheck::Change::Replaced:
            return file + " was replaced by another file while the job was writing it. The job " +
                   "stopped; generate the primes again.";
        case FileCheck::Change::Resized:
            return file + " holds " + std::to_string(check.bytes) + " bytes, but the job had " +
                   "written " + std::to_string(written) + ": it was cut or changed while the " +
                   "job was writing it. The job stopped and kept the records it could vouch for.";
        case FileCheck::Change::None:
            break;
    }
    return fileReadFailure(path, systemReason(check.error));
}

}  // namespace tarn
