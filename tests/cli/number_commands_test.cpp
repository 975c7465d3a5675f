// tarn-cli test and factorize, run as a program: numbers as arguments and on standard input,
// refused entries, exit codes (3, stopped: split_command_posix_test.cpp); a full disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.hpp"

using namespace tarn::test;

// Arguments and standard input (Windows line ends, blank lines, a refused line, a line too long
// to be held and a last line without its newline): one line each on stdout, refusals on stderr,
// exit code 2 after a refusal.
TEST(CliNumbers, OneLineEachOnStdoutRefusalsOnStderr) {
    TempFolder scratch;
    const auto run = [&](const std::vector<std::string>& args, const std::string& input = "") {
        return runCli(args, scratch.path(), input);
    };
    EXPECT_EQ(run({"test", "2.7", "abc", "9"}),
              (CliRun{2, "Number 2 is prime.\nNumber 9 is not prime.\n", "Invalid entry.\n"}));
    EXPECT_EQ(run({"factorize", "360", "2.9"}), (CliRun{0, "360 = 2^3 * 3^2 * 5\n2 = 2\n", ""}));
    EXPECT_EQ(run({"test"}, "127\r\n\nx\n9\n" + std::string(5000, '7') + "\n922337203685277"),
              (CliRun{2,
                      "Number 127 is prime.\nNumber 9 is not prime.\nNumber 922337203685277 is "
                      "not prime.\n",
                      "Invalid entry.\nLine 5 is longer than 1024 characters: passed over.\n"}));
}

// Standard output on a full disk: every way of printing there (a batch of entries, the help, the
// version, the one report every command's outcome goes through) ends with exit code 1 and the
// system's reason, told once; a batch ends at the first block that could not be written, before
// the refusal that follows it. A job's results file on a full disk, and standard input that
// cannot be read (no end of input): exit code 1 and the failure.
TEST(CliNumbers, AFailedReadOrWriteExitsWithOne) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    std::string manyLines;  // more output than one block of the batch
    for (int i = 0; i < 5000; ++i) manyLines += "97\n";
    TempFolder files;
    const std::pair<std::vector<std::string>, std::string> runs[] = {
        {{"test", "97", "x"}, ""},
        {{"test"}, manyLines + "x\n"},
        {{}, ""},
        {{"--version"}, ""},
        {{"--folder", files.path(), "generate", "100"}, ""}};
    for (const auto& [args, input] : runs)
        EXPECT_EQ(runCli(args, files.path(), input, "/dev/full"),
                  (CliRun{1, "",
                          "The file standard output could not be written: No space left on "
                          "device.\n"}))
            << ::testing::PrintToString(args);
    std::filesystem::remove(files.path() + "primes.txt");
    std::filesystem::create_symlink("/dev/full", files.path() + "primes.txt");
    const CliRun run = runCli({"--folder", files.path(), "generate", "1000"}, files.path());
    EXPECT_TRUE(run.code == 1 && run.out.empty() &&
                run.err.starts_with("The file " + files.path() + "primes.txt could not be written"))
        << ::testing::PrintToString(run);
    ChildProcess batch({"factorize"}, files.path(), files.path());
    EXPECT_EQ((CliRun{batch.wait(), batch.out(), batch.err()}),
              (CliRun{1, "", "The file standard input could not be read: Is a directory.\n"}));
}
