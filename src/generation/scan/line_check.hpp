// The plain check of one line of the results file, for the resume's read-back: it takes the line
// apart and applies the rules in order, and so decides every outcome and writes every message.
// The fast path of the scan only ever accepts lines this check would accept too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generation/records/records.hpp"
#include "generation/scan/scan_outcome.hpp"

namespace tarn::scan {

class LineCheck {
public:
    LineCheck(std::int64_t resumePoint, ResultsScan& scan)
        : resumePoint_(resumePoint), scan_(scan) {}

    // One complete line, terminator included, at file offset `lineStart`. False ends the scan
    // (damage, or past the candidate).
    bool line(std::string_view line, std::uint64_t lineStart) {
        const std::int64_t number = scan_.records + 1;
        if (line.size() < 2 || line[line.size() - 2] != '\r')
            return damaged("has a line that does not end with CR LF at line " +
                           std::to_string(number));
        const std::string_view text = line.substr(0, line.size() - 2);
        const std::optional<records::Record> record = records::parseRecord(text);
        if (!record)
            return damaged("holds a record that is not a number at line " + std::to_string(number) +
                           ": \"" + records::printable(text) + "\"");
        const auto [enumerated, serial, value] = *record;
        if (scan_.records > 0 && enumerated != scan_.enumerated)
            return damaged("mixes plain and enumerated records at line " + std::to_string(number));
        if (value > resumePoint_) return false;  // beyond the checkpoint: cut from here
        if (enumerated && serial != number)
            return damaged("has the serial number " + std::to_string(serial) + " at line " +
                           std::to_string(number));
        if (number <= records::kSeedCount && value != records::kSeeds[number - 1])
            return damaged("does not begin with the records 2, 3, 5 and 7 (line " +
                           std::to_string(number) + " holds " + std::to_string(value) + ")");
        if (scan_.records > 0 && value <= scan_.lastPrime)
            return damaged("is not in increasing order at line " + std::to_string(number) + " (" +
                           std::to_string(value) + " after " + std::to_string(scan_.lastPrime) +
                           ")");
        scan_.enumerated = enumerated;
        scan_.records = number;
        scan_.lastPrime = value;
        scan_.keptBytes = lineStart + line.size();
        return true;
    }

private:
    bool damaged(std::string problem) {
        scan_.outcome = ResultsScan::Outcome::Damaged;
        scan_.problem = std::move(problem);
        return false;
    }

    std::int64_t resumePoint_;
    ResultsScan& scan_;
};

}  // namespace tarn::scan
