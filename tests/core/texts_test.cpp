// Every text of the core that no other test reads word for word.
#include "core/texts.hpp"

#include <gtest/gtest.h>

#include <cerrno>

using namespace tarn;

TEST(CoreTexts, WordForWord) {
    const std::pair<std::string, std::string> texts[] = {
        {std::string(kOutOfRangeMessage),
         "Value out of range. Value must be between 2 and 922 337 203 685 277."},
        {fileCreateFailure("/d/primes.ini", systemReason(0)),
         "The file /d/primes.ini could not be opened for writing: Input/output error."},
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
