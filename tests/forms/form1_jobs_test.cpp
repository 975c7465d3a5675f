// Generate, Resume, start-up and closing: the reports, the refusals, the progress shown, the
// results handed to the text editor, and the checkpoints left by stops and by closing.
#include <filesystem>
#include <functional>

#include "core/folder_lock.hpp"
#include "forms/config.hpp"
#include "forms/form1_fixture.hpp"
#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"

using namespace tarn;
using namespace tarn::test;
using P = forms::Form1Presenter;

namespace {

class Form1JobTest : public Form1Test {
protected:
    void generate(const char* limit) {
        view.limit = limit;
        press(&P::Command1_Click);
    }
    std::string file(const char* name) { return readFile(dir.path() + name); }
    std::string reportFor(int primes, int limit) {
        return "Done!!! The results were saved in the file " + dir.path() + "primes.txt. " +
               std::to_string(primes) + " primes found up to number " + std::to_string(limit) +
               "... Save the file to other location.";
    }
    FakeTaskbar taskbar{messages};
};

}  // namespace

TEST_F(Form1JobTest, GenerateRefusesBadLimitsThenReportsAndOpensTheResults) {
    generate("99.9");
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, kMinimumMessage));

    generate("100.9");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, reportFor(25, 100)));
    EXPECT_EQ(view.info, "INFO: 25 primes found up to number 100...");
    EXPECT_TRUE(view.elapsed.starts_with("Elapsed Time: 0:00:0"));
    EXPECT_EQ(view.progress, forms::kBarSteps);
    EXPECT_EQ(shell.edited, std::vector<std::string>{dir.path() + "primes.txt"});
    EXPECT_EQ(view.jobsFinished, 1);

    // Enumerated, and an unchecked "Open results when finished" opens nothing at all.
    view.enumerated = true;
    view.openAfterJob = false;
    generate("110");
    EXPECT_EQ(messages.last().text, reportFor(29, 110));
    EXPECT_EQ(file("primes.txt").substr(0, 8), "1;2\r\n2;3");
    EXPECT_TRUE(shell.edited.size() == 1 && shell.openedWith.empty());
}

TEST_F(Form1JobTest, StopOrClosingLeavesAResumableCheckpoint) {
    view.limit = "900000000000";
    form.Command1_Click();
    // A second job, or a resume, while one runs is refused; Test still works.
    form.Command1_Click();
    form.Command3_Click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, forms::kJobBusy);
    view.number = "97";
    form.Command2_Click();
    ASSERT_TRUE(thread.work([&] { return !form.numberCommandRunning(); }));
    press(&P::Command5_Click);
    EXPECT_EQ(messages.shown[2].text, testVerdictMessage(97, true));
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kCommandTitle, kAllStoppedMessage));
    EXPECT_EQ(view.info, "INFO:");
    EXPECT_TRUE(stoppedJob(dir.path(), 900000000000));

    // Closing during the resume: quietly, hidden until the worker is done, with a checkpoint.
    form.Command3_Click();
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_TRUE(view.hidden && view.closed == 0);
    ASSERT_TRUE(thread.work());
    EXPECT_EQ(view.closed, 1);
    EXPECT_FALSE(form.jobRunning());
    EXPECT_EQ(messages.shown.size(), 4u);
    EXPECT_TRUE(stoppedJob(dir.path(), 900000000000));
    EXPECT_TRUE(form.Form_QueryUnload()) << "nothing runs: the window may close at once";

    // A window that goes while its job runs (the program ending): the job stops through its stop
    // path and has ended when the presenter is gone, since the worker uses the presenter's state.
    TestWindowThread other;
    auto going = std::make_unique<P>(view, messages, shell, other, dir.path());
    going->Command1_Click();
    going.reset();
    EXPECT_TRUE(stoppedJob(dir.path(), 900000000000) && other.running() == 1);
}

TEST_F(Form1JobTest, StartUpTellsAboutAStoppedJobThatResumeContinuesOnceTheFolderIsFree) {
    const std::string ini = dir.path() + "primes.ini";
    form.Form_Load();
    press(&P::Command3_Click);  // nothing to resume
    EXPECT_TRUE(messages.shown.empty());

    // A job with limit 1000 stopped after its first turn, in the enumerated form.
    const std::string records = oracleResults(37, true);
    writeFile(dir.path() + "primes.txt", records);
    writeCheckpoint(ini, {37, 1000, 1});
    form.Form_Load();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, kInterruptedPrompt);
    EXPECT_EQ(view.limit, "100");  // start-up changes no control
    const std::string stopped = file("primes.ini");
    {
        // A split of this program, another window or tarn-cli holds the folder: Generate and
        // Resume leave the files alone.
        const FolderLock other = FolderLock::tryTake(dir.path());
        for (Handler command : {&P::Command1_Click, &P::Command3_Click}) {
            press(command);
            EXPECT_EQ(messages.last().text, folderBusyMessage(dir.path()));
        }
        EXPECT_EQ(messages.shown.size(), 3u);
        EXPECT_TRUE(file("primes.txt") == records && file("primes.ini") == stopped);
    }
    press(&P::Command3_Click);
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.last().text, reportFor(168, 1000));
    EXPECT_TRUE(view.enumerated);
    EXPECT_EQ(view.limit, "1000");
    EXPECT_EQ(view.info, "INFO: 168 primes found up to number 1000...");

    writeCheckpoint(ini, {127, 105, 1});
    writeFile(dir.path() + "primes.txt", "2\r\n");
    press(&P::Command3_Click);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, kImpossibleToResumeMessage));
}

// Main > Verify results proves the folder's file like a job: under the folder's lock, with its
// progress, and a message with the summary or the first fault.
TEST_F(Form1JobTest, VerifyReportsTheSummaryOrTheFirstFault) {
    generate("1000");
    press(&P::verify_Click);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle,
                                                 "primes.txt: 168 records, every prime from 2 to "
                                                 "1 000; primes.ini agrees"));
    EXPECT_EQ(view.progress, forms::kBarSteps);
    {
        const FolderLock other = FolderLock::tryTake(dir.path());
        press(&P::verify_Click);
        EXPECT_EQ(messages.last().text, folderBusyMessage(dir.path()));
    }
    std::string damaged = file("primes.txt");
    damaged[6] = '7';  // 5 becomes 7
    writeFile(dir.path() + "primes.txt", damaged);
    press(&P::verify_Click);
    EXPECT_TRUE(messages.last().text.starts_with("primes.txt: line 3, byte 6: "))
        << messages.last().text;
}

// The taskbar follows a job or a check from its start, keeps the outcome's look while its message
// is up, is cleared after it, and calls a user who looks at another window.
TEST_F(Form1JobTest, TheTaskbarShowsTheWorkAndCallsWhenItEndsUnseen) {
    form.setTaskbar(taskbar);
    const auto stop = [&] { form.Command1_Click(), form.Command5_Click(), thread.work(); };
    const auto fail = [&] {
        std::filesystem::remove(dir.path() + "primes.txt");
        std::filesystem::create_directory(dir.path() + "primes.txt");
        generate("100");
        std::filesystem::remove(dir.path() + "primes.txt");
    };
    const struct {
        std::function<void()> run;
        bool active;
        const char* ending;
    } rows[] = {
        {[&] { generate("100"); }, true, " 1000000 N;|clear;"},
        {[&] { generate("100"); }, false, " 1000000 N;attention;|clear;"},
        {[&] { press(&P::verify_Click); }, false, " 1000000 N;attention;|clear;"},
        {[&] { view.limit = "900000000000", stop(); }, false, " P;attention;|clear;"},
        {fail, false, " F;attention;|clear;"},
    };
    for (const auto& row : rows) {
        taskbar.calls.clear();
        taskbar.active = row.active;
        row.run();
        EXPECT_TRUE(taskbar.calls.starts_with("progress ")) << taskbar.calls;
        EXPECT_TRUE(taskbar.calls.ends_with(row.ending)) << taskbar.calls;
    }
}
