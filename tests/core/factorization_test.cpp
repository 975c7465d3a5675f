// FactorizeNumber on every number below 200 000, on random numbers over the whole range and on
// the hard kinds (prime squares and cubes, balanced semiprimes, powers of 2, the top of the
// range), and stop requests. The result lines are checked where tarn-cli and the window show
// them.
#include "core/factorization.hpp"

#include <gtest/gtest.h>

#include <random>

#include "core/miller_rabin.hpp"
#include "support/plain_sieve.hpp"

using namespace tarn;
using test::plainSegment;

namespace {

constexpr std::int64_t kUpper = 922337203685277;

// The list is the factorization of n: ascending primes, each once, multiplying back to n (there
// is no other, so this is the whole check).
void expectSound(std::int64_t n) {
    const auto factors = FactorizeNumber(n, StopSignal{});
    ASSERT_TRUE(factors.has_value()) << n;
    std::uint64_t product = 1, previous = 1;
    for (const auto& [prime, exponent] : *factors) {
        ASSERT_TRUE(prime > previous && isPrime(prime) && exponent >= 1) << n;
        for (unsigned i = 0; i < exponent; ++i) product *= prime;
        previous = prime;
    }
    EXPECT_EQ(product, static_cast<std::uint64_t>(n));
}

}  // namespace

TEST(FactorizeNumber, EveryNumberBelow200000AndRandomNumbersAcrossTheRange) {
    for (std::int64_t n = 2; n < 200000 && !HasFailure(); ++n) expectSound(n);
    std::mt19937_64 random(11);
    std::uniform_int_distribution<std::int64_t> pick(2, kUpper);
    for (int i = 0; i < 3000; ++i) expectSound(pick(random));
}

TEST(FactorizeNumber, HardCases) {
    // Squares of the largest primes whose square fits, and of primes just past the trial
    // divisors; cubes; a square times a prime; products of two primes near 3e7 and of three near
    // the cube root; powers of 2; the top of the range.
    for (std::int64_t p : plainSegment(30369800, 30370004)) expectSound(p * p);
    for (std::int64_t p : plainSegment(2040, 2090)) expectSound(p * p), expectSound(p * p * p);
    for (std::int64_t p : plainSegment(97000, 97050)) expectSound(p * p * p);
    const auto a = plainSegment(100000, 100020), b = plainSegment(96000, 96030);
    expectSound(a[0] * a[0] * a[1]);
    expectSound(b[0] * b[1] * b[2]);
    const auto low = plainSegment(29000000, 29000200), high = plainSegment(30000000, 30000200);
    for (std::size_t i = 0; i < low.size(); ++i) expectSound(low[i] * high[i]);
    for (int k = 1; k < 50; ++k) expectSound(std::int64_t{1} << k);
    for (std::int64_t n = kUpper; n > kUpper - 300; --n) expectSound(n);
}

TEST(FactorizeNumber, StopRequestGivesNothing) {
    StopSignal stop;
    stop.request();
    EXPECT_FALSE(FactorizeNumber(360, stop).has_value());  // before any trial division
}
