// Every text of the windows that the designed forms do not hold and no other test reads word for
// word.
#include "forms/texts.hpp"

#include <gtest/gtest.h>

using namespace tarn::forms;

TEST(WindowTexts, WordForWord) {
    const std::pair<std::string_view, std::string_view> texts[] = {
        {kStatusWorking, "Working..."},
        {kStatusTestStopped, "Test stopped..."},
        {kCommandTitle, "Command"},
        {kNumberCommandBusy,
         "A test or factorization is still running. Wait for its result, or stop it with \"Cancel "
         "all calculations\"."},
        {kJobBusy,
         "A calculation is already running. Stop it with \"Cancel all calculations\" first."},
        {kSplitAlreadyRunningMessage,
         "A split is already running. Wait until it has finished, or press Cancel."},
        {kMakerWebAddress, "https://brindle.example"},
        {kSplitCancelCaption, "Cancel"},
    };
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
    // Hours without a bound.
    EXPECT_EQ(elapsedTimeText(std::chrono::seconds(75)), "Elapsed Time: 0:01:15");
    EXPECT_EQ(elapsedTimeText(std::chrono::seconds(100LL * 24 * 3600)), "Elapsed Time: 2400:00:00");
}
