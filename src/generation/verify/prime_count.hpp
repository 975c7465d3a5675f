// The count of primes up to n without sieving to n: Lucy Hedgehog's form of Legendre's count,
// O(n^(3/4)) time and two tables of sqrt(n) counts. For a split piece high up, verify needs the
// count of every prime below the piece's first record; this gives it in well under a second at
// 10^11, where sieving to it takes many seconds on every core.
#pragma once

#include <cstdint>
#include <optional>

#include "core/stop_signal.hpp"

namespace tarn {

// The bytes the count of primes up to `n` keeps in memory.
std::uint64_t primeCountBytes(std::int64_t n);

// The number of primes from 2 to `n`; nothing when a stop was requested first.
std::optional<std::int64_t> countPrimesUpTo(std::int64_t n, const StopSignal& stop);

}  // namespace tarn
