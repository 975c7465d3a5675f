// Ctrl-C while tarn-cli reads a pipe: split reading one in the results file's place, with its
// progress line on a terminal, and factorize reading standard input (POSIX: named pipes, signals,
// pseudo-terminals).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "support/child_process.hpp"
#include "support/records.hpp"

using namespace tarn::test;

// On a terminal a split fed through a pipe shows its progress line (a pipe has no size, so the
// share and the time left stay unknown), and Ctrl-C stops it between records with exit code 3
// and a note of the files written.
TEST(CtrlC, StopsASplitShowingItsProgressOnATerminalWithExitCodeThree) {
    TempFolder data, into;
    const std::string results = data.path() + "primes.txt";
    ASSERT_EQ(mkfifo(results.c_str(), 0600), 0);
    int terminal = -1;
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(TARN_CLI_PATH, TARN_CLI_PATH, "--folder", data.path().c_str(), "split", "--records",
              "1000", "--into", into.path().c_str(), nullptr);
        _exit(127);
    }
    const auto oldPipeAction = std::signal(SIGPIPE, SIG_IGN);
    std::FILE* feed = std::fopen(results.c_str(), "w");  // waits for the reader
    std::fputs(enumeratedRecords(1500).c_str(), feed);
    std::fflush(feed);
    usleep(700000);  // time for a progress line
    kill(pid, SIGINT);
    // The interrupt may meet the split just before it waits for the pipe again; more records
    // wake it up until it has seen the stop and left.
    int status = -1;
    for (int more = 0; waitpid(pid, &status, WNOHANG) == 0; ++more) {
        if (more == 1000) kill(pid, SIGKILL);  // it did not stop
        std::fputs("2;2\r\n", feed), std::fflush(feed), usleep(5000);
    }
    std::fclose(feed);
    std::signal(SIGPIPE, oldPipeAction);
    std::string shown;
    char buffer[256];
    for (ssize_t got; (got = read(terminal, buffer, sizeof buffer)) > 0;) shown.append(buffer, got);
    close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    EXPECT_THAT(shown,
                ::testing::MatchesRegex("\r\x1b\\[K.*  0\\.0%  [12] files?  0:00:0[0-9] "
                                        "elapsed  -:--:-- left.*\r\x1b\\[KThe split was stopped: "
                                        "[12] files? w[a-z]+ written, each ending with "
                                        "a whole record\\.\r\n"));
}

// Ctrl-C ends a factorize batch with exit code 3 and the answers so far in whole lines, whether
// it is at work (on far more hard numbers than a few seconds can factorize) or waits on a pipe
// for more (after answers that just fill a block of output, 64 KiB, so that all show first).
TEST(CtrlC, EndsABatchAtWorkOrWaitingForInputWithExitCodeThree) {
    for (const bool waiting : {false, true}) {
        TempFolder scratch;
        const std::string input = scratch.path() + "in";
        std::string lines, answers;
        for (int i = 0; i < (waiting ? 3277 : 400000); ++i) {
            lines += waiting ? "360\n" : "922335988900189\n";
            answers +=
                waiting ? "360 = 2^3 * 3^2 * 5\n" : "922335988900189 = 30369979 * 30369991\n";
        }
        // A pipe opened for both ends, so that neither this open nor the child's waits; closed,
        // it ends the input.
        if (waiting) {
            ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
        }
        const int feed = open(input.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(write(feed, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
        ChildProcess child({"factorize"}, scratch.path(), input);
        waitForGrowth(scratch.path() + "cli.out", waiting ? answers.size() - 1 : 0);
        // A stop that meets the batch just before it waits for the pipe again is asked again.
        for (int tries = 0; tries < 100 && !child.finished(); ++tries) {
            if (tries % 10 == 0) child.stop();
            usleep(10000);
        }
        close(feed);
        EXPECT_EQ(child.wait(), 3) << waiting;
        const std::string out = child.out();
        EXPECT_TRUE(answers.starts_with(out) && out.ends_with('\n')) << out.size();
        EXPECT_EQ(out.size() == answers.size(), waiting) << out.size();
    }
}
