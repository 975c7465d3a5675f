// The windows' tuning: how often a job's progress is shown and the progress bar's resolution.
#pragma once

#include <chrono>

namespace tarn::forms {

// The progress of a running job is drawn four times a second.
inline constexpr std::chrono::milliseconds kProgressInterval{250};
// The bar's own range is an int; the job's range is scaled onto it.
inline constexpr int kBarSteps = 1'000'000;

}  // namespace tarn::forms
