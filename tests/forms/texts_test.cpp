// The elapsed time has no bound on its hours.
#include "forms/texts.hpp"

#include <gtest/gtest.h>

TEST(WindowTexts, ElapsedTime) {
    EXPECT_EQ(tarn::forms::elapsedTimeText(std::chrono::seconds(75)), "Elapsed Time: 0:01:15");
    EXPECT_EQ(tarn::forms::elapsedTimeText(std::chrono::seconds(100LL * 24 * 3600)),
              "Elapsed Time: 2400:00:00");
}
