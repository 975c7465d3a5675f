/*
 * Integer square root, the odd primes from 7 up to a bound by a sieve of Eratosthenes over odd
 * numbers, and the first multiple of a sieving prime at or after a start whose cofactor lies on
 * the wheel, together with that cofactor's wheel position.
 */
#include "generation/sieve/sieving_primes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tarn {

std::uint64_t wholeSqrt(std::uint64_t n) {
    // Rounding in the double square root can be off by one for large n; the two loops correct it
    // in either direction.
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

std::vector<std::uint32_t> sievingPrimes(std::uint32_t from, std::uint32_t bound) {
    std::vector<std::uint32_t> primes;
    if (bound < 7) return primes;
    // Index i stands for 2i + 1.
    std::vector<std::uint8_t> composite(bound / 2 + 1, 0);
    for (std::uint64_t i = 1; (2 * i + 1) * (2 * i + 1) <= bound; ++i) {
        if (composite[i]) continue;
        const std::uint64_t p = 2 * i + 1;
        // p * p is odd, so p * p / 2 is its index. A step of p in index is 2p in value, so even
        // multiples are skipped.
        for (std::uint64_t j = p * p / 2; j < composite.size(); j += p) composite[j] = 1;
    }
    // No prime below 7 is ever listed.
    for (std::uint64_t i = std::max<std::uint32_t>(from, 7) / 2; 2 * i + 1 <= bound; ++i)
        if (!composite[i] && 2 * i + 1 >= from)
            primes.push_back(static_cast<std::uint32_t>(2 * i + 1));
    return primes;
}

std::uint64_t firstMultiple(std::uint32_t p, std::uint64_t start, std::uint32_t& wheel) {
    // From any number, the distance to the next one prime to 30 and its position.
    static constexpr auto kAhead = [] {
        std::array<std::pair<std::uint8_t, std::uint8_t>, kWheelPeriod> ahead{};
        for (std::uint32_t r = 0; r < kWheelPeriod; ++r)
            for (std::uint32_t d = 0;; ++d)
                if (const auto* at = std::find(kWheelNumbers.begin(), kWheelNumbers.end(),
                                               (r + d) % kWheelPeriod);
                    at != kWheelNumbers.end()) {
                    ahead[r] = {static_cast<std::uint8_t>(d),
                                static_cast<std::uint8_t>(at - kWheelNumbers.begin())};
                    break;
                }
        return ahead;
    }();
    // Cofactors below p are skipped: such a multiple has a smaller factor, so a smaller prime
    // crosses it off.
    const std::uint64_t q = std::max<std::uint64_t>(p, (start + p - 1) / p);
    const auto [distance, position] = kAhead[q % kWheelPeriod];
    wheel = position;
    // For example, p = 7 and start 100 give q = max(7, 15) = 15; if the next wheel residue from 15
    // is 17, the result is 7 * 17 = 119, with wheel at 17's position.
    return p * (q + distance);
}

}  // namespace tarn
