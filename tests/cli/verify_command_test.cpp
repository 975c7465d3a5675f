// tarn-cli verify as a user runs it: the summary or the first fault on stdout with the exit
// codes 0 (correct), 4 (wrong) and 2 (no such file); early_stop_posix_test.cpp stops a check. The
// words are the engine's, tested with the generation tests.
#include <gtest/gtest.h>

#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"
#include "support/child_process.hpp"

namespace tarn {
namespace {

using namespace test;

TEST(VerifyCommand, ExitCodes) {
    TempFolder folder, output;
    writeFile(folder.path() + "primes.txt", oracleResults(1000, true));
    writeFile(folder.path() + "primes.ini", completeCheckpoint(1000));
    writeFile(folder.path() + "piece.txt", "2\r\n3\r\n7\r\n");
    const std::string piece = folder.path() + "piece.txt";
    EXPECT_EQ(
        runCli({"--folder", folder.path(), "verify"}, output.path()),
        (CliRun{0, verifySummary("primes.txt", 168, 2, 1000) + checkpointAgreement(false, 0) + "\n",
                ""}));
    EXPECT_EQ(runCli({"--folder", folder.path(), "verify", piece}, output.path()),
              (CliRun{4, verifyFault(piece, 3, 6, "5", "7", kPrimeMissingFault) + "\n", ""}));
    EXPECT_EQ(runCli({"--folder", folder.path(), "verify", piece + "x"}, output.path()).code, 2);
}

}  // namespace
}  // namespace tarn
