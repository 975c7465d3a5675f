// The core's sentences that shape what they are given: a path shown without its trailing
// separator (but the root as it is), and a missing reason read as an I/O error.
#include "core/texts.hpp"

#include <gtest/gtest.h>

using namespace tarn;

TEST(CoreTexts, PathsAndReasons) {
    EXPECT_EQ(folderBusyMessage("/"),
              "Another Tarn job is working on the files in /. Wait until it ends, then try again.");
    EXPECT_EQ(fileCreateFailure("/d/primes.ini", systemReason(0)),
              "The file /d/primes.ini could not be opened for writing: Input/output error.");
}
