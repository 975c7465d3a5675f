/*
 * Formats elapsed seconds as the timer line.
 */
#include "forms/texts.hpp"

#include <cstdio>

namespace tarn::forms {

std::string elapsedTimeText(std::chrono::seconds elapsed) {
    // Negative spans show as zero.
    const long long total = elapsed.count() < 0 ? 0 : elapsed.count();
    char text[64];
    // 3705 seconds gives 1, 1 and 45: "1:01:45", hours unpadded.
    std::snprintf(text, sizeof text, "Elapsed Time: %lld:%02lld:%02lld", total / 3600,
                  total / 60 % 60, total % 60);
    return text;
}

}  // namespace tarn::forms
