// The checkpoint file: one line " Candidate  Limit  Interrupted " ended by CR LF, saying where
// the last job stood, its limit, and whether it was stopped (1) or ran to its end (0).
// It is always written to a temporary file that is then renamed over the real one, so a
// crash at any moment leaves either the old line or the new one, never a torn file.
// The checkpoints a job leaves are built here from where its records reach, and the one rule of
// what a checkpoint means, which resume and verify both apply, lives here too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/wheel.hpp"
#include "platform/files.hpp"

namespace tarn {

struct Checkpoint {
    std::int64_t candidate = 101;
    std::int64_t limit = 100;
    int interrupted = 0;  // a 16-bit field: readers accept -32768 to 32767

    bool operator==(const Checkpoint&) const = default;
};

// A job that ran to `limit`: the first number of the turn after it (101 for the limit 100).
constexpr Checkpoint finishedCheckpoint(std::int64_t limit) {
    const std::int64_t next = limit < kFirstTurnStart ? 0 : turnIndex(limit) + 1;
    return {turnStart(next), limit, 0};
}

// A job whose records in the file reach `turnEnd`, the last number of its last whole turn
// (7 after the seeds): resume goes on after it. With no record to vouch for (0), that of a new
// job: a finished line with the first turn's start, which nothing continues.
constexpr Checkpoint checkpointAt(std::int64_t turnEnd, std::int64_t limit) {
    if (turnEnd < kTurnEndResidue) return {kFirstTurnStart, limit, 0};
    return {turnEnd, limit, 1};
}

// What start-up writes when there is no checkpoint: a finished job with the smallest limit.
inline constexpr Checkpoint kStartupCheckpoint = finishedCheckpoint(100);
static_assert(kStartupCheckpoint == Checkpoint{101, 100, 0});

// The exact bytes of the line: " 101  100  0 \r\n".
std::string checkpointLine(const Checkpoint& checkpoint);

// What reading the checkpoint found. Only a missing or malformed file may be replaced: one that
// could not be read may still hold a job that can be resumed.
struct CheckpointRead {
    enum class Status {
        Read,        // `checkpoint` holds the three numbers
        Missing,     // no file of that name
        Malformed,   // fewer than three numbers, or a number too large for its field
        Unreadable,  // the file is there but could not be read: `error` says why
    };
    Status status = Status::Missing;
    std::optional<Checkpoint> checkpoint{};  // set exactly when Read
    bool moreFields = false;                 // Read, and more than three numbers on the line
    int error = 0;                           // the system's error number when Unreadable
};

// What a checkpoint that was read means, by the rule resume and verify both apply.
enum class CheckpointMeaning {
    Finished,         // a job ran to its limit, or a new job vouches for no record yet
    Stopped,          // a stopped job: resume goes on after its candidate
    Impossible,       // stopped, with its candidate above its limit
    Misaligned,       // stopped, with a candidate that ends no wheel turn
    LimitOutOfRange,  // a limit above the top of the range
    Foreign,          // a line no job writes: a flag other than 0 or 1, a finished candidate
                      // other than the turn after the limit, or more than three numbers
};
CheckpointMeaning meaningOf(const Checkpoint& checkpoint, bool moreFields);

// A checkpoint line is a few dozen bytes. Only this much of a file is read, so a damaged one of
// any size costs no more; three numbers that do not stand within it make the file malformed.
inline constexpr std::size_t kCheckpointReadLimit = 4096;
CheckpointRead readCheckpoint(const std::string& path);

// The three numbers at the start of `text`, or nothing when they are not there; `cut` when the
// file goes on beyond `text`. `moreFields`, when given, says whether anything but blanks and line
// ends follows them.
std::optional<Checkpoint> parseCheckpoint(std::string_view text, bool cut = false,
                                          bool* moreFields = nullptr);

// Writes the line durably through a temporary file and a rename, waiting out another program
// that holds the file as `wait` says. Returns an empty text on success, otherwise the system's
// reason. `afterRename` runs once the new line is in place (see replaceFileDurably).
std::string writeCheckpoint(const std::string& path, const Checkpoint& checkpoint,
                            platform::HoldWait wait = platform::HoldWait::Usual,
                            const std::function<void()>& afterRename = {});

}  // namespace tarn
