// Stops that come before a command has begun its work, and standard input that cannot be read.
// The child sends itself the signal while it has it blocked, then becomes tarn-cli: the signal
// waits until the program installs its handler, so it lands in the first instant the program can
// see a stop, every time. A command that cleared its stop request after that instant would run to
// its end. The same stop raised while the program sets its commands up must not end it by the
// signal's default action.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"
#include "support/child_process.hpp"
#include "support/records.hpp"

namespace tarn {
namespace {

using namespace test;
namespace fs = std::filesystem;

// `inSetUp`: the stop is raised instead while the program sets its commands up, before it has
// parsed a word (the sanitizers must then let the preloaded library come first).
CliRun runWithStopWaiting(std::vector<std::string> args, const std::string& output, bool inSetUp) {
    args.insert(args.begin(), TARN_CLI_PATH);
    std::vector<char*> argv, env;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string preload = std::string("LD_PRELOAD=") + TARN_STOP_IN_SETUP,
                sanitizer = "ASAN_OPTIONS=verify_asan_link_order=0";
    for (char** e = environ; *e; ++e) env.push_back(*e);
    if (inSetUp) env.push_back(preload.data()), env.push_back(sanitizer.data());
    env.push_back(nullptr);
    const std::string out = output + "cli.out", err = output + "cli.err";
    const pid_t pid = fork();
    if (pid == 0) {
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        sigprocmask(inSetUp ? SIG_UNBLOCK : SIG_BLOCK, &term, nullptr);
        if (!inSetUp) raise(SIGTERM);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        execve(argv[0], argv.data(), env.data());
        _exit(127);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(out),
            readFile(err)};
}

// Each command stops with exit code 3 and leaves what its stop path leaves: a fresh job its first
// turn and a checkpoint there, a resume and a check the files as they were, a split no file.
TEST(EarlyStop, EveryCommandStopsWithExitCodeThree) {
    const std::string stopped = std::string(kAllStoppedMessage) + "\n";
    const std::string records = oracleResults(97, true), checkpoint = oracleCheckpoint(97, 1000, 1);
    const struct {
        std::vector<std::string> args;
        std::string err, results, checkpoint;
    } cases[] = {
        {{"generate", "300000000"},
         stopped,
         oracleResults(37, false),
         oracleCheckpoint(37, 300000000, 1)},
        {{"resume"}, std::string(kGatheringInfoLine) + "\n" + stopped, records, checkpoint},
        {{"split", "--records", "1000", "--into", "@into"},
         "The split was stopped: no file was written.\n",
         records,
         checkpoint},
        // A piece high up: verify would first count every prime below it.
        {{"verify", "@piece.txt"}, stopped, records, checkpoint},  //
    };
    for (const auto& c : cases)
        for (const bool inSetUp : {false, true}) {
            TempFolder folder, output;
            const std::string at = folder.path();
            fs::create_directory(at + "into");
            if (c.args[0] != "generate") writeFile(at + "primes.txt", records);
            if (c.args[0] != "generate") writeFile(at + "primes.ini", checkpoint);
            std::vector<std::string> args{"--folder", at};
            writeFile(at + "piece.txt", "1;1000000000039\r\n");
            for (const std::string& arg : c.args)
                args.push_back(arg[0] == '@' ? at + arg.substr(1) : arg);
            EXPECT_EQ(runWithStopWaiting(args, output.path(), inSetUp), (CliRun{3, "", c.err}))
                << c.args[0] << (inSetUp ? " in set-up" : "");
            EXPECT_TRUE(sameText(readFile(at + "primes.txt"), c.results)) << c.args[0];
            EXPECT_EQ(readFile(at + "primes.ini"), c.checkpoint) << c.args[0];
            EXPECT_TRUE(fs::is_empty(at + "into")) << c.args[0];
        }
}

// A read that fails is no end of input: the batch says why and exits with 1.
TEST(EarlyStop, UnreadableStandardInputExitsWithOne) {
    TempFolder scratch;
    ChildProcess child({"factorize"}, scratch.path(), scratch.path());
    EXPECT_EQ((CliRun{child.wait(), child.out(), child.err()}),
              (CliRun{1, "", "The file standard input could not be read: Is a directory.\n"}));
}

}  // namespace
}  // namespace tarn
