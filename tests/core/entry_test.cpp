// The Number type's conversions. The entry rule has its fuzz target, which reads each text the
// slow way and replays the edge cases in tests/fuzz/corpus/entry as an ordinary test; the
// conversion without the range is tested through its only caller (split_entry_test.cpp), the text
// forms where the texts show them.
#include "core/entry.hpp"

#include <gtest/gtest.h>

using namespace tarn;

TEST(NumberType, ConversionsAreExactAndOverflowIsRefused) {
    EXPECT_EQ(Number::fromDouble(922337203685277.0), Number::fromWhole(922337203685277));
    EXPECT_EQ(Number::fromDouble(1.23456).raw(), 12346);
    EXPECT_EQ(Number::fromDouble(-1.23454).raw(), -12345);
    EXPECT_EQ(Number::fromDouble(922337203685477.0).whole(), Number::kMaxWhole);
    EXPECT_THROW(Number::fromDouble(1e15), std::overflow_error);
    EXPECT_THROW(Number::fromWhole(Number::kMaxWhole + 1), std::overflow_error);
}
