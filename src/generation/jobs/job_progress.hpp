// What a running generation job shows; the window reads it a few times a second.
#pragma once

#include <atomic>
#include <cstdint>

namespace tarn {

struct JobProgress {
    std::atomic<std::int64_t> currentTurnStart{0};  // the first number of the turn in progress
    std::atomic<std::int64_t> primeCount{0};        // records written so far
};

// The share of a job done when its turn in progress starts at `turnStart`: 0 at `from`, 1 at the
// limit (and beyond it, or for a job with nothing to do).
inline double jobShare(std::int64_t turnStart, std::int64_t from, std::int64_t limit) {
    if (limit <= from) return 1.0;
    const double share = static_cast<double>(turnStart - from) / static_cast<double>(limit - from);
    return share < 0 ? 0.0 : share > 1 ? 1.0 : share;
}

}  // namespace tarn
