// Start-up with every kind of checkpoint: the prompt only for a job stopped below its limit, a
// fresh checkpoint in place of a missing or malformed one, and one that cannot be read left as it
// is, since it may name a job to resume, with the reason told.
#include "generation/jobs/startup_check.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "core/texts.hpp"
#include "support/temp_folder.hpp"

namespace tarn {
namespace {

TEST(StartupCheck, EveryKindOfCheckpoint) {
    auto expect = [](const std::string& line, bool prompt, const std::string& after) {
        test::TempFolder folder;
        if (line != "<none>") test::writeFile(folder.path() + "primes.ini", line);
        const StartupCheck check = checkCheckpointAtStartup(folder.path());
        EXPECT_EQ(check.showInterruptedPrompt, prompt) << line;
        EXPECT_EQ(check.readFailure, "") << line;
        EXPECT_EQ(test::readFile(folder.path() + "primes.ini"), after) << line;
    };
    // Missing or malformed: replaced by the fresh checkpoint without a word.
    for (const std::string line :
         {"<none>", "", " 37  1000 \r\n", "garbage\r\n", " 99999999999999999999  1000  1 \r\n",
          " 37  1000  99999 \r\n", "37;1000;1\r\n", "\r\n\r\n"})
        expect(line, false, " 101  100  0 \r\n");
    // Readable: kept as it is.
    for (const auto& [line, prompt] : {std::pair{" 37  1000  1 \r\n", true},
                                       {" 127  127  1 \r\n", false},
                                       {" 127  105  1 \r\n", false},
                                       {" 37  1000  0 \r\n", false},
                                       {" 37  1000  2 \r\n", false}})
        expect(line, prompt, line);
    // Unreadable: a folder in the file's place.
    test::TempFolder folder;
    const std::string path = folder.path() + "primes.ini";
    std::filesystem::create_directory(path);
    test::writeFile(path + "/inside", " 37  1000  1 \r\n");
    const StartupCheck check = checkCheckpointAtStartup(folder.path());
    EXPECT_FALSE(check.showInterruptedPrompt);
    EXPECT_EQ(check.readFailure, fileReadFailure(path, systemReason(EISDIR)));
    EXPECT_EQ(test::readFile(path + "/inside"), " 37  1000  1 \r\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

}  // namespace
}  // namespace tarn
