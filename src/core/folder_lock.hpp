// The lock that keeps two jobs off one folder's files: a generation job, a resume and a split
// each hold it for their whole length, so that no two of them (in this program, in another
// window or on the command line) write or read primes.txt and primes.ini at once.
#pragma once

#include <optional>
#include <string>

#include "core/texts.hpp"
#include "platform/folder_hold.hpp"

namespace tarn {

// A lock on the folder's lock file, taken without waiting, that every build of the program
// honours on every system: exclusive for work that writes, shared for a check that only reads. The
// system drops it with the holder's handle, so a crashed holder never leaves a stale lock behind;
// the lock file stays, empty, and is used again.
class FolderLock {
public:
    // Takes the lock of `folder` (with or without a trailing separator; a link or another path to
    // the same folder is the same folder). Every attempt stands on its own, so a second one fails
    // while the first is held, even within one process.
    using Kind = platform::FolderHold::Kind;
    static FolderLock tryTake(const std::string& folder, Kind kind = Kind::Exclusive);

    bool held() const { return hold_.held(); }
    // Why the attempt failed (errno); 0 when the lock is held.
    int error() const { return error_; }
    // The attempt failed because another holder has the lock; any other failure (a folder that
    // cannot be opened, a read-only folder without a lock file, a file system without locks)
    // says nothing about other jobs.
    bool busy() const;

    void release() { hold_.release(); }

private:
    platform::FolderHold hold_;
    int error_ = 0;
};

// The lock a job, a resume or a split (exclusive) or a check (shared) takes before it touches
// the folder's files, or nothing with the reason in `refusal`: another holder has it, or, for
// work that writes, the lock file cannot be taken at all (a folder or a file it may not write
// there), since a job without the lock could write beside another. A check goes on without a
// lock that cannot be taken: no job that writes can hold one there either.
std::optional<FolderLock> lockForWork(const std::string& folder, std::string& refusal,
                                      FolderLock::Kind kind = FolderLock::Kind::Exclusive);

}  // namespace tarn
