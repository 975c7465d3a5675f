// Tuning of the platform layer.
#pragma once

#include <chrono>

namespace tarn::platform {

// Windows: how long an operation on one of our files waits out another program that holds it
// (a virus scanner, an indexer, a sync tool), with pauses growing by the first one up to the
// largest, as SQLite does. The usual wait covers a scanner's look at a new file; the long one is
// for a write that nothing will try again (a job's last checkpoint).
inline constexpr std::chrono::milliseconds kHeldFilePauseStep{25};
inline constexpr std::chrono::milliseconds kHeldFileLargestPause{250};
inline constexpr std::chrono::milliseconds kHeldFileUsualWait{2000};
inline constexpr std::chrono::milliseconds kHeldFileLongWait{10000};

// Linux: how many nice steps a thread that lowers its priority goes down; at 10 it gets about a
// tenth of a core that a thread of the usual priority wants too.
inline constexpr int kLoweredNiceSteps = 10;

}  // namespace tarn::platform
