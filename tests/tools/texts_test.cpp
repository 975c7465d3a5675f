// Every text of the tools that no other test reads word for word.
#include "tools/texts.hpp"

#include <gtest/gtest.h>

using namespace tarn;

// Each pair holds a text the tools build and its exact wording, so a change in punctuation,
// spacing or number layout fails here. For example, largeFileQuestion(11.99) must show the size as
// "11.99 MB".
TEST(ToolsTexts, WordForWord) {
    const std::pair<std::string, std::string> texts[] = {
        {std::string(kRecordsOutOfRangeMessage),
         "Value out of range. Value must be between 1000 and 922 337 203 685 477."},
        {splitOverwritesInput("/p/primes2.txt", "/d/primes.txt"),
         "The file /p/primes2.txt is /d/primes.txt itself: the split would overwrite its input, so "
         "it stopped without writing to it."},
        {cutPieceNote("/p/primes2.txt"),
         "The file /p/primes2.txt was cut back to its last whole record."},
        {incompletePieceNote("/p/primes2.txt", "why"),
         "The file /p/primes2.txt may end with an incomplete record: why."},
        {largeFileQuestion(11.99),
         "The file is bigger than 10 MB (11.99 MB). Do you still want to open it with Notepad? If "
         "you cancel, you may choose the program to open it."},
    };
    // Compared one pair at a time, so each mismatch is reported with its own text.
    for (const auto& [text, expected] : texts) EXPECT_EQ(text, expected);
}
