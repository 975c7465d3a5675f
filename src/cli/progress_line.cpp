/*
 * Draws the progress line from a background thread that wakes every kProgressInterval, samples the
 * work through the callback and rewrites one stderr line; the destructor stops and joins that
 * thread, then erases the line.
 */
#include "cli/progress_line.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "cli/config.hpp"
#include "cli/texts.hpp"
#include "platform/process.hpp"

namespace tarn::cli {
namespace {

// h:mm:ss
std::string clockText(double seconds) {
    // Rounds to the nearest second and clamps negatives to zero: 3725.6 s becomes 3726, shown as
    // "1:02:06".
    const auto whole = static_cast<long long>(std::max(0.0, seconds) + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60,
                  whole % 60);
    return text;
}

}  // namespace

ProgressLine::ProgressLine(std::function<ProgressSample()> sample) : sample_(std::move(sample)) {
    // Without a terminal no thread starts, so the destructor returns at once.
    if (platform::isTerminal(platform::Stream::Error)) thread_ = std::thread([this] { run(); });
}

ProgressLine::~ProgressLine() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so the wait's predicate cannot miss it between its check and its
        // sleep.
        done_ = true;
    }
    wake_.notify_all();
    thread_.join();
    std::fputs("\r\033[K", stderr);
}

void ProgressLine::run() {
    const auto started = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    // The lock is held while drawing, so the destructor waits for a line in progress to finish.
    while (!wake_.wait_for(lock, kProgressInterval, [this] { return done_; })) {
        const ProgressSample now = sample_();
        const double share = std::clamp(now.share, 0.0, 1.0);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // The pace so far, over what is left; nothing to say until the work has moved.
        const std::string left =
            share > 0 ? clockText(seconds * (1 - share) / share) : std::string(kUnknownTimeLeft);
        const std::string text = progressText(100.0 * share, now.counts, clockText(seconds), left);
        std::fprintf(stderr, "\r\033[K%s", text.c_str());
        std::fflush(stderr);
    }
}

std::function<ProgressSample()> jobSample(const JobProgress& progress, std::int64_t from,
                                          std::int64_t limit) {
    // The progress is held by reference and must outlive the returned function.
    return [&progress, from, limit] {
        const std::int64_t at = progress.currentTurnStart.load(std::memory_order_relaxed);
        const std::int64_t primes = progress.primeCount.load(std::memory_order_relaxed);
        return ProgressSample{jobShare(at, from, limit), primesCount(primes)};
    };
}

}  // namespace tarn::cli
