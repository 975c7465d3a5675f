// Stops that come before a command has begun its work.
// A SIGTERM raised blocked before the program starts waits until the program installs its
// handler, so it lands in the first instant the program can see a stop, every time: a command
// that cleared its stop request after that instant would run to its end. A SIGHUP raised while
// the program sets its commands up must not end it by the signal's default action.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"
#include "support/child_process.hpp"

namespace tarn {
namespace {

using namespace test;
namespace fs = std::filesystem;

// The program, preloaded with the library that raises a stop where `stop` (one of its variables)
// says; the sanitizers must then let the library come first.
CliRun runStopped(const char* stop, const std::vector<std::string>& args,
                  const std::string& output) {
    setenv(stop, "1", 1);
    setenv("LD_PRELOAD", TARN_STOP_IN_SETUP, 1);
    setenv("ASAN_OPTIONS", "verify_asan_link_order=0", 0);
    ChildProcess child(args, output);
    unsetenv("LD_PRELOAD");
    unsetenv(stop);
    const int code = child.wait();
    return {code, child.out(), child.err()};
}

// Each command stops with exit code 3 and leaves what its stop path leaves (a split no file).
TEST(EarlyStop, EveryCommandStopsWithExitCodeThree) {
    const std::string stopped = std::string(kAllStoppedMessage) + "\n";
    const std::string records = oracleResults(97, true), checkpoint = oracleCheckpoint(97, 1000, 1);
    // A fresh job leaves its first turn and a checkpoint there; the others, the files as they were.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"generate", "300000000"}, stopped},
        {{"resume"}, std::string(kGatheringInfoLine) + "\n" + stopped},
        {{"split", "--records", "1000", "--into", "@into"},
         "The split was stopped: no file was written.\n"},
        // A piece high up: verify would first count every prime below it.
        {{"verify", "@piece.txt"}, stopped},
    };
    for (const auto& c : cases)
        for (const char* stop : {"TARN_TEST_STOP_AT_START", "TARN_TEST_STOP_IN_SET_UP"}) {
            TempFolder folder, output;
            const std::string at = folder.path();
            const bool fresh = c.args[0] == "generate";
            const std::string txt = fresh ? oracleResults(37, false) : records,
                              ini = fresh ? oracleCheckpoint(37, 300000000, 1) : checkpoint;
            fs::create_directory(at + "into");
            if (!fresh) writeFile(at + "primes.txt", txt);
            if (!fresh) writeFile(at + "primes.ini", ini);
            std::vector<std::string> args{"--folder", at};
            writeFile(at + "piece.txt", "1;1000000000039\r\n");
            for (const std::string& arg : c.args)
                args.push_back(arg[0] == '@' ? at + arg.substr(1) : arg);
            EXPECT_EQ(runStopped(stop, args, output.path()), (CliRun{3, "", c.err}))
                << c.args[0] << " " << stop;
            EXPECT_TRUE(sameText(readFile(at + "primes.txt"), txt)) << c.args[0];
            EXPECT_EQ(readFile(at + "primes.ini"), ini) << c.args[0];
            EXPECT_TRUE(fs::is_empty(at + "into")) << c.args[0];
        }
}

}  // namespace
}  // namespace tarn
