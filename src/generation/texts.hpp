// Every text the generation layer shows, word for word: the job's lower bound, its reports and
// failures, the resume's notes and refusals. Kept in one place so that the window, the command
// line and the tests show the same words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generation/results_file/results_sink.hpp"

namespace tarn {

inline constexpr std::int64_t kGenerationMinimum = 100;
inline constexpr std::string_view kMinimumMessage = "Minimum value is 100";
// Told when the user stops a job (or the Test command, which shares the window's stop).
inline constexpr std::string_view kAllStoppedMessage = "All calculations were stopped!";

struct JobResult;
// "Done!!! The results were saved in the file <path>. 25 primes found up to number 100...
// Save the file to other location."
std::string completionReport(const JobResult& result);
// "INFO: 25 primes found up to number 100..."
std::string completionInfoLine(const JobResult& result);
// A job that cannot begin: its first turn is misplaced, or its sieve does not fit in memory.
std::string misplacedStartFailure(std::int64_t firstTurnStart);
std::string memoryFailure(std::int64_t limit);
// "The file <path> was deleted while the job was writing it. ..." and the like; `written` is
// what the job had written when it looked.
std::string resultsChangeMessage(const std::string& path, const FileCheck& check,
                                 std::uint64_t written);

// Shown when the checkpoint's candidate lies above its limit (a job stopped in its last turn).
inline constexpr std::string_view kImpossibleToResumeMessage =
    "Impossible to resume! Some error must have ocuured. To Resume you must Cancel the "
    "Calculations.";

// Shown at start-up when the checkpoint records a job stopped below its limit.
inline constexpr std::string_view kInterruptedPrompt =
    "You've interrupted the calculations the last time you used the program. If you wish, you "
    "can continue by pressing Resume.";

// The information line while the resume reads the results file, then while it generates.
inline constexpr std::string_view kGatheringInfoLine = "INFO: Gathering information...";
inline constexpr std::string_view kDoingResumeInfoLine = "INFO: Doing resume...";

// Refusals of files that cannot be continued. Every one ends by saying that nothing changed.
// A checkpoint without its three numbers, then one that could not be read at all.
std::string unreadableCheckpointRefusal(const std::string& path);
std::string checkpointReadRefusal(const std::string& path, const std::string& reason);
std::string misalignedCheckpointRefusal(const std::string& path, std::int64_t resumePoint);
std::string limitOutOfRangeRefusal(const std::string& path, std::int64_t limit);
std::string foreignCheckpointRefusal(const std::string& path);
std::string unreadableResultsRefusal(const std::string& path, const std::string& reason);
// `problem` completes "the results file <path> ..." (for instance "holds no records").
std::string damagedResultsRefusal(const std::string& path, const std::string& problem);
std::string truncationFailure(const std::string& path, const std::string& reason);

// Verify. Counts and numbers a person reads are grouped by thousands: "50 847 534".
std::string groupedNumber(std::int64_t n);
// Stands for a record where the file ends or should end.
inline constexpr std::string_view kEndOfFileWords = "the end of the file";
// Why the record verify found where it expected another is wrong.
inline constexpr std::string_view kPrimeMissingFault = "a prime is missing";
inline constexpr std::string_view kCompositeFault = "not a prime";
inline constexpr std::string_view kSwappedFault = "two primes are swapped";
inline constexpr std::string_view kRepeatedFault = "a prime is repeated";
inline constexpr std::string_view kOrderFault = "out of order";
inline constexpr std::string_view kSerialFault = "a wrong serial number";
inline constexpr std::string_view kMixedFormFault = "plain and enumerated records are mixed";
inline constexpr std::string_view kNotARecordFault = "not a record";
inline constexpr std::string_view kBareLineEndFault = "the line does not end with CR LF";
inline constexpr std::string_view kCutRecordFault = "the last record is cut short";
inline constexpr std::string_view kShortFileFault = "the file ends too early";
inline constexpr std::string_view kLongFileFault = "the file goes on past its last prime";
inline constexpr std::string_view kNoRecordFault = "the file holds no records";
// "primes2.txt: line 3, byte 12: expected 7, found 9: not a prime"
std::string verifyFault(const std::string& name, std::int64_t line, std::uint64_t byte,
                        const std::string& expected, const std::string& found,
                        std::string_view reason);
// "primes2.txt: 1 000 records, every prime from 7 927 to 17 389"
std::string verifySummary(const std::string& name, std::int64_t records, std::int64_t from,
                          std::int64_t to);
// Ends the summary of the folder's results file: "; primes.ini agrees", and for a stopped job
// where its resume goes on.
std::string checkpointAgreement(bool interrupted, std::int64_t candidate);
// The folder's checkpoint is missing: nothing says which primes the file should hold.
std::string missingCheckpointFault(const std::string& path);
// The folder's checkpoint holds a line that no job writes.
std::string foreignCheckpointFault(const std::string& path);
// Follows the fault of a stopped job's file that resume would mend by cutting it back.
std::string resumeMendNote(std::int64_t records);

}  // namespace tarn
