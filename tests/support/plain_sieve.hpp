// The simplest sieve of Eratosthenes: the oracle the fast engines are checked against, and the
// results file of every prime up to a bound it gives, in either form.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

// The primes from `from` to `to`: the primes up to the square root of `to`, found the same way,
// cross off their multiples in the interval alone.
inline std::vector<std::int64_t> plainSegment(std::int64_t from, std::int64_t to) {
    if (to < std::max<std::int64_t>(from, 2)) return {};
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(to))) + 1;
    while (root * root > to) --root;  // the double's root is off by one at most
    std::vector<bool> prime(static_cast<std::size_t>(to - from + 1), true);
    for (const std::int64_t p : root < 2 ? std::vector<std::int64_t>{} : plainSegment(2, root))
        for (std::int64_t m = std::max(p * p, (from + p - 1) / p * p); m <= to; m += p)
            prime[static_cast<std::size_t>(m - from)] = false;
    std::vector<std::int64_t> primes;
    for (std::int64_t n = std::max<std::int64_t>(from, 2); n <= to; ++n)
        if (prime[static_cast<std::size_t>(n - from)]) primes.push_back(n);
    return primes;
}

inline std::int64_t primeCount(std::int64_t upTo) {
    return static_cast<std::int64_t>(plainSegment(0, upTo).size());
}

// The records of a job that has written every prime up to `upTo` (its limit, or its stop); of
// one that began at `from`, with `before` records in the file, for a continued job.
inline std::string oracleResults(std::int64_t upTo, bool enumerated, std::int64_t from = 0,
                                 std::int64_t before = 0) {
    std::string text;
    for (const std::int64_t p : plainSegment(from, upTo)) {
        if (enumerated) text += std::to_string(++before) + ";";
        text += std::to_string(p) + "\r\n";
    }
    return text;
}

}  // namespace tarn::test
