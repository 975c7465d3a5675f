// Says what is wrong where a file parts from the records it should hold: the record expected,
// the one found, and why the found one is wrong, in the words a person can act on.
#pragma once

#include <string>
#include <string_view>

#include "generation/verify/record_comparison.hpp"

namespace tarn {

struct FaultWords {
    std::string expected;
    std::string found;
    std::string_view reason;
};

FaultWords describeMismatch(const Mismatch& mismatch);

}  // namespace tarn
