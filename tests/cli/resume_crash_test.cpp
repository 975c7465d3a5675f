// Kill tests: tarn-cli generate, then resume, each killed after a delay swept across a job (most
// of them in its first 150 ms, where it replaces an older job's files), then resumed to its end.
// Each kill leaves the older job as it was, or a job that resumes to the file of one
// uninterrupted run, byte for byte (a plain sieve's): a fresh job saves a checkpoint that says it
// stopped at its start before it replaces the older records with its seeds.
#include <gtest/gtest.h>

#include "generation/results_file/checkpoint_file.hpp"
#include "generation/results_oracle.hpp"
#include "support/child_process.hpp"

namespace tarn {
namespace {

using namespace test;

TEST(ResumeCrash, KilledJobsResumeToTheUninterruptedFile) {
    TempFolder output;
    // The delays count from the moment the program has started (slower under an emulator).
    const auto launch = std::chrono::steady_clock::now();
    ASSERT_EQ(runCli({"--version"}, output.path()).code, 0);
    const auto startup = std::chrono::steady_clock::now() - launch;
    const std::string expected = oracleResults(30000000, true);
    const std::string older[] = {oracleResults(97, true), oracleCheckpoint(97, 1000, 1)};
    for (const int ms : {0, 2, 4, 7, 12, 20, 35, 60, 100, 150, 300}) {
        TempFolder folder;
        const std::string txt = folder.path() + "primes.txt", ini = folder.path() + "primes.ini";
        writeFile(txt, older[0]);
        writeFile(ini, older[1]);
        // The job and a resume are killed (on one, two or three sieving threads), a last resume
        // runs to the end.
        for (int run = 0; run < 3 && (run == 0 || readFile(ini) != older[1]); ++run) {
            const auto checkpoint = readCheckpoint(ini).checkpoint;
            if (run > 0 && checkpoint && checkpoint->interrupted == 0) break;  // it had ended
            std::vector<std::string> args{"--folder", folder.path(),
                                          run == 0 ? "generate" : "resume",
                                          "--threads=" + std::to_string(ms % 3 + 1)};
            if (run == 0) args.insert(args.end(), {"30000000", "--enumerate"});
            ChildProcess child(args, output.path());
            if (run < 2) std::this_thread::sleep_for(startup + std::chrono::milliseconds(ms));
            if (run < 2) child.kill();
            const int code = child.wait();
            EXPECT_TRUE(code == 0 || (run < 2 && code == kKilledExitCode)) << ms << child.err();
        }
        if (readFile(ini) == older[1]) {
            EXPECT_EQ(readFile(txt), older[0]) << ms << " ms";
            continue;
        }
        EXPECT_TRUE(sameText(readFile(txt), expected)) << ms << " ms";
        EXPECT_EQ(readFile(ini), completeCheckpoint(30000000)) << ms << " ms";
    }
}

}  // namespace
}  // namespace tarn
