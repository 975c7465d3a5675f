// The read-back of a results file done the plain way, to check the scan's fast path against: the
// scan's own line check on one whole line after another, then the two checks after the last line
// (no record at all; a prime missing between the last record and the checkpoint's candidate).
#pragma once

#include <string_view>
#include <tuple>

#include "core/miller_rabin.hpp"
#include "generation/scan/line_check.hpp"

namespace tarn::test {

inline ResultsScan plainScan(std::string_view file, std::int64_t resumePoint) {
    ResultsScan scan;
    scan.outcome = ResultsScan::Outcome::Sound;
    scan.fileBytes = file.size();
    scan::LineCheck check(resumePoint, scan);
    for (std::size_t start = 0, end; (end = file.find('\n', start)) != file.npos; start = end + 1)
        if (!check.line(file.substr(start, end + 1 - start), start)) break;
    if (scan.outcome != ResultsScan::Outcome::Sound) return scan;
    if (scan.records == 0)
        scan.problem = "holds no records at or below " + std::to_string(resumePoint);
    for (std::int64_t n = scan.lastPrime + 1; scan.records > 0 && n <= resumePoint; ++n)
        if (isPrime(static_cast<std::uint64_t>(n))) {
            scan.problem = "ends with " + std::to_string(scan.lastPrime) + ", but the prime " +
                           std::to_string(n) + " is missing before the checkpoint's candidate " +
                           std::to_string(resumePoint);
            break;
        }
    if (!scan.problem.empty()) scan.outcome = ResultsScan::Outcome::Damaged;
    return scan;
}

// Every field the two ways must agree on.
inline auto scanFields(const ResultsScan& s) {
    return std::tuple(s.outcome, s.problem, s.records, s.lastPrime, s.enumerated, s.keptBytes,
                      s.fileBytes);
}

}  // namespace tarn::test
