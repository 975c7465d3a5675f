// The sieving threads step back for the rest of the process: the thread that asks runs lower,
// and the thread that started it (the results file's writer, the window) keeps its priority.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <thread>

#include "platform/platform.hpp"

namespace {
int ownNice() { return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); }
}  // namespace

TEST(ThreadPriority, LowersTheCallingThreadAlone) {
    const int before = ownNice();
    int lowered = before;
    std::thread([&] {
        tarn::platform::lowerThreadPriority();
        lowered = ownNice();
    }).join();
    EXPECT_GT(lowered, before);
    EXPECT_EQ(ownNice(), before);
}
