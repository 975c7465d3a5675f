// The Qt windows' tuning: the worker threads and how often termination signals are looked at.
#pragma once

#include <chrono>

namespace tarn::ui {

// A job, a test and a split may all run at once; the job's own sieving threads come on top.
inline constexpr int kWorkerThreads = 6;
// How often the main thread looks whether a termination signal has come.
inline constexpr std::chrono::milliseconds kSignalPollInterval{100};
// The launcher entry's progress is sent again when it moved by this share.
inline constexpr double kLauncherProgressStep = 0.01;

}  // namespace tarn::ui
