// Every text of the core that no other test reads word for word.
#include "core/texts.hpp"

#include <gtest/gtest.h>

#include <cerrno>

using namespace tarn;

TEST(CoreTexts, WordForWord) {
    const std::pair<std::string, std::string> texts[] = {
        {std::string(kOutOfRangeMessage),
         "Value out of range. Value must be between 2 and 922 337 203 685 277."},
        {testVerdictMessage(7, true), "Number 7 is prime."},
        {fileWriteFailure("/d/primes.txt", systemReason(ENOSPC)),
         "The file /d/primes.txt could not be written: No space left on device."},
        {fileCreateFailure("/d/primes.ini", systemReason(0)),
         "The file /d/primes.ini could not be opened for writing: Input/output error."},
        {fileReadFailure("/d/primes.ini", systemReason(EISDIR)),
         "The file /d/primes.ini could not be read: Is a directory."},
        {unexpectedFailure(std::string(kNoMemoryReason)),
         "The job stopped on an unexpected error: not enough memory."},
        {folderBusyMessage("/"),
         "Another Tarn job is working on the files in /. Wait until it ends, then try again."},
        {lockFailureMessage("/d/primes.lock", systemReason(EISDIR)),
         "The lock file /d/primes.lock could not be taken: Is a directory. Without it another "
         "job could write the same files at once, so this one did not start."},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
}
