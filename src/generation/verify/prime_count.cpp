// small[v] and large[i] start as the count of numbers from 2 to v and to n / i; each prime p up
// to sqrt(n), in increasing order, removes from every count of at least p^2 the numbers whose
// smallest prime factor is p. What is left is the count of primes.
#include "generation/verify/prime_count.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tarn {
namespace {

std::int64_t floorRoot(std::int64_t n) {
    auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
    while (r * r > n) --r;
    while ((r + 1) * (r + 1) <= n) ++r;
    return r;
}

}  // namespace

std::uint64_t primeCountBytes(std::int64_t n) {
    return 2 * static_cast<std::uint64_t>(floorRoot(std::max<std::int64_t>(n, 0)) + 1) *
           sizeof(std::int64_t);
}

std::optional<std::int64_t> countPrimesUpTo(std::int64_t n, const StopSignal& stop) {
    if (n < 2) return 0;
    const std::int64_t r = floorRoot(n);
    std::vector<std::int64_t> small(static_cast<std::size_t>(r + 1));
    std::vector<std::int64_t> large(static_cast<std::size_t>(r + 1));
    for (std::int64_t v = 1; v <= r; ++v) small[v] = v - 1;
    for (std::int64_t i = 1; i <= r; ++i) large[i] = n / i - 1;
    for (std::int64_t p = 2; p <= r; ++p) {
        if (small[p] == small[p - 1]) continue;  // p is not prime
        if (stop.requested()) return std::nullopt;
        const std::int64_t below = small[p - 1];
        const std::int64_t square = p * p;
        const std::int64_t last = std::min(r, n / square);
        for (std::int64_t i = 1; i <= last; ++i) {
            const std::int64_t d = i * p;
            large[i] -= (d <= r ? large[d] : small[n / d]) - below;
        }
        for (std::int64_t v = r; v >= square; --v) small[v] -= small[v / p] - below;
    }
    return large[1];
}

}  // namespace tarn
