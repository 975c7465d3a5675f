// TestPrime2 and isPrime against a plain sieve, against each other across the whole entry
// range, on strong pseudoprimes and the top of the range, and with stop requests.
#include "core/trial_division.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "core/miller_rabin.hpp"
#include "support/plain_sieve.hpp"

using namespace tarn;

constexpr std::int64_t kUpper = 922337203685277;

TEST(IsPrime, AgreesWithAPlainSieveBelowOneMillionAndAtTheTopOfTheRange) {
    // At the top, where the pseudoprimes of the strong tests would live, the trial division of
    // TestPrime2 would take too long.
    StopSignal stop;
    for (const auto& [low, high] :
         {std::pair<std::int64_t, std::int64_t>{1, 999999}, {kUpper - 200000, kUpper}}) {
        const std::vector<std::int64_t> primes = test::plainSegment(low, high);
        for (std::int64_t n = low; n <= high; ++n) {
            const bool prime = std::binary_search(primes.begin(), primes.end(), n);
            ASSERT_EQ(isPrime(n), prime) << "n = " << n;
            // 1 and the primes from 3 up pass, 2 does not.
            if (high < kUpper) {
                ASSERT_EQ(TestPrime2(n, stop), n == 1 || (n != 2 && prime) ? kPrime : kComposite)
                    << "n = " << n;
            }
        }
    }
}

TEST(TestPrime2, StrongPseudoprimesAndTheTopOfTheRange) {
    // Beyond the sieve: strong pseudoprimes to the first several prime bases, the upper bound
    // (composite) and a prime just below it.
    StopSignal stop;
    for (const std::int64_t n :
         std::initializer_list<std::int64_t>{kUpper, 1373653, 25326001, 3215031751, 2152302898747,
                                             3474749660383, 341550071728321}) {
        EXPECT_EQ(TestPrime2(n, stop), kComposite) << n;
        EXPECT_FALSE(isPrime(n)) << n;
    }
    EXPECT_EQ(TestPrime2(922337203685123, stop), kPrime);
}

TEST(TestPrime2, StopsAtAWheelTurnOnceAsked) {
    StopSignal stop;
    stop.request();
    EXPECT_EQ(TestPrime2(97, stop), kPrime);  // decided without a turn
    EXPECT_EQ(TestPrime2(1000003, stop), kStopped);
    EXPECT_TRUE(stop.requested());
    // A prime near the upper bound keeps the wheel busy for a million turns, and the stop is
    // asked a moment after the call begins; should the call end first, it is made again.
    int code = kPrime;
    for (int calls = 0; calls < 20 && code == kPrime; ++calls) {
        stop.clear();
        std::thread asker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stop.request();
        });
        code = TestPrime2(922337203685123, stop);
        asker.join();
    }
    EXPECT_EQ(code, kStopped);
}
