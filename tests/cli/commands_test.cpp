// tarn-cli generate, resume, split and verify as a user runs them: the arguments, the report on
// stdout, refusals and notes on stderr, the exit codes 0 (done), 1 (failure), 2 (refused),
// 4 (a wrong file), and the files each leaves (3, stopped: early_stop_posix_test.cpp). What the
// jobs write, and the texts, are the engine's, tested with the generation and tools tests; one
// refusal of each command shows the way out. While another holder has the folder's lock every
// command is refused and leaves the files as they were (a killed holder leaves no stale lock: the
// kill-and-resume test resumes after kills).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/folder_lock.hpp"
#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"
#include "support/child_process.hpp"
#include "support/records.hpp"

namespace tarn {
namespace {

using namespace test;
namespace fs = std::filesystem;

// "@/" in a row stands for the folder with its separator, "@" for its name.
std::string fill(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find('@')) != std::string::npos;) {
        const bool path = text.compare(at, 2, "@/") == 0;
        text.replace(at, path ? 2 : 1, path ? folder : folder.substr(0, folder.size() - 1));
    }
    return text;
}

TEST(Commands, ExitCodesStreamsAndTheFilesLeft) {
    const std::string done = "Done!!! The results were saved in the file @/primes.txt. ",
                      save = "... Save the file to other location.\n",
                      cut = enumeratedRecords(2500) + "2501;25", stopped = oracleResults(97, true);
    const CliRun made{0, done + "25 primes found up to number 100" + save, ""},
        resumed{0, done + "168 primes found up to number 1000" + save,
                std::string(kGatheringInfoLine) + "\n" + std::string(kDoingResumeInfoLine) + "\n"},
        splitCut{0, "Done!!! 3 files were created.\n",
                 "The last 7 bytes of @/primes.txt were left out: they end without CR LF, so they "
                 "are part of a record cut short.\n"},
        refused{2, "",
                "Another Tarn job is working on the files in @. Wait until it ends, then try "
                "again.\n"},
        checked{0, verifySummary("primes.txt", 25, 2, 97) + checkpointAgreement(true, 97) + "\n",
                ""},
        wrong{4, verifyFault("@/primes.txt", 3, 6, "5", "7", kPrimeMissingFault) + "\n", ""};
    const auto split = [](const char* count) {
        return std::vector<std::string>{"split", "--records", count, "--into", "@/into"};
    };
    const struct {
        std::vector<std::string> args;  // after --folder
        std::string records;            // primes.txt before ("": none), with a checkpoint at 97
        bool busy;                      // another holder has the folder's lock
        CliRun run;
        std::string after;  // primes.txt, or the files split wrote joined
    } cases[] = {
        {{"generate", "100.9", "--enumerate"}, "", false, made, oracleResults(100, true)},
        {{"resume"}, stopped, false, resumed, oracleResults(1000, true)},
        {{"generate", "99.9"}, "", false, {2, "", std::string(kMinimumMessage) + "\n"}, ""},
        {{"resume"}, "", false, {2, "", "Nothing to resume.\n"}, ""},
        {split("1000"), "", false, {1, "", "The results file @/primes.txt was not found.\n"}, ""},
        {split("999.9"), cut, false, {2, "", "Minimum value is 1000 records.\n"}, ""},
        {split("1000.9"), cut, false, splitCut, enumeratedRecords(2500)},
        {{"generate", "1000"}, stopped, true, refused, stopped},
        {{"resume"}, stopped, true, refused, stopped},
        {split("1000"), stopped, true, refused, ""},
        {{"verify"}, stopped, false, checked, stopped},
        // A file named is checked alone, under its own name.
        {{"verify", "@/primes.txt"}, "2\r\n3\r\n7\r\n", false, wrong, "2\r\n3\r\n7\r\n"},
        {{"verify", "@/piece.txt"}, "", false, {2, "", "No such file: @/piece.txt\n"}, ""},
    };
    for (const auto& c : cases) {
        TempFolder folder, output;
        const std::string at = folder.path();
        fs::create_directory(at + "into");
        if (!c.records.empty()) writeFile(at + "primes.txt", c.records);
        if (!c.records.empty()) writeFile(at + "primes.ini", oracleCheckpoint(97, 1000, 1));
        std::vector<std::string> args{"--folder", at};
        for (const std::string& arg : c.args) args.push_back(fill(arg, at));
        FolderLock held = c.busy ? FolderLock::tryTake(at) : FolderLock();
        EXPECT_EQ(runCli(args, output.path()),
                  (CliRun{c.run.code, fill(c.run.out, at), fill(c.run.err, at)}))
            << c.args[0];
        const std::string part = at + "into/primes";
        std::string after = c.args[0] == "split" ? "" : readFile(at + "primes.txt");
        for (int n = 1; fs::exists(part + std::to_string(n) + ".txt"); ++n)
            after += readFile(part + std::to_string(n) + ".txt");
        EXPECT_EQ(after, c.after) << c.args[0];
        if (!c.busy) continue;
        EXPECT_EQ(readFile(at + "primes.ini"), oracleCheckpoint(97, 1000, 1));
        // primes.txt, primes.ini, the lock file and the folder "into".
        EXPECT_EQ(std::distance(fs::recursive_directory_iterator(at), {}), 4);
        // A program started by the holder does not keep the lock (close-on-exec, no inherited
        // handle), so an editor opened on the results leaves the folder free.
        ChildProcess child({"--folder", output.path(), "generate", "100000000000"}, output.path());
        held.release();
        EXPECT_TRUE(FolderLock::tryTake(at).held());
        EXPECT_EQ((child.kill(), child.wait()), kKilledExitCode) << "it ended too soon";
        EXPECT_EQ(runCli(args, output.path()).code, 0) << c.args[0];
    }
}

}  // namespace
}  // namespace tarn
