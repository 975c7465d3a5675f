// What the main window hands to the shell: the results file (a large one after a question;
// results_size_test.cpp has the figure's boundary), the read-me, the web link and the split
// window.
#include <filesystem>

#include "core/folder_lock.hpp"
#include "forms/form1_fixture.hpp"
#include "generation/results_oracle.hpp"
#include "support/records.hpp"
#include "tools/texts.hpp"

using namespace tarn;
using namespace tarn::test;

TEST_F(Form1Test, ResultsReadmeAndWebLinkGoToTheShell) {
    const std::string path = dir.path() + "primes.txt";
    form.show_Click();  // no file: nothing at all
    EXPECT_TRUE(messages.shown.empty() && shell.edited.empty());

    writeFile(path, "2\r\n");
    form.show_Click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(shell.edited, std::vector<std::string>{path});

    std::filesystem::resize_file(path, 10496246);
    messages.nextAnswer = forms::MessageBox::Answer::Cancel;
    form.show_Click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, largeFileQuestion(10.01)));
    EXPECT_EQ(messages.last().buttons, forms::MessageBox::Buttons::OkCancel);
    EXPECT_EQ(shell.openedWith, std::vector<std::string>{path});
    form.show_Click();  // OK opens the text editor after all
    EXPECT_EQ(shell.edited.size(), 2u);

    shell.failure = "The program could not be started.";
    form.show_Click();
    EXPECT_EQ(messages.last().text, shell.failure);

    // The read-me (none: nothing at all), the installed one, and the web link.
    messages.shown.clear(), shell.edited.clear();
    form.readme_Click();
    EXPECT_TRUE(shell.edited.empty() && messages.shown.empty());
    writeFile(dir.path() + "README.txt", "Tarn\r\n");
    form.readme_Click();
    form.setReadmePath(path);
    form.readme_Click();
    EXPECT_EQ(shell.edited, (std::vector<std::string>{dir.path() + "README.txt", path}));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, shell.failure));

    shell.failure.clear();
    form.Command4_Click();
    EXPECT_EQ(shell.urls, std::vector<std::string>{std::string(forms::kMakerWebAddress)});
    EXPECT_EQ(messages.shown.size(), 2u);
    form.exit_Click();
    EXPECT_EQ(view.closed, 1);
}

TEST_F(Form1Test, OneSplitWindowThatStopsAndGoesWithTheMainWindowAndTheSession) {
    writeFile(dir.path() + "primes.txt", enumeratedRecords(300000));
    shell.documents = dir.path().substr(0, dir.path().size() - 1);
    const auto openSplitWindow = [&] {
        form.spllit_Click();
        form.spllit_Click();  // the same window, to the front
        ASSERT_TRUE(split && view.splitShown == 2);
        EXPECT_EQ(splitView.line, shell.documents) << "loaded afresh";
        view.splitShown = 0;
    };
    openSplitWindow();
    split->Command1_Click();
    EXPECT_FALSE(form.Form_QueryUnload());
    EXPECT_TRUE(view.hidden && splitView.hidden && view.closed == 0);
    ASSERT_TRUE(thread.work([&] { return view.closed == 1; }));
    EXPECT_EQ(view.splitDestroyed, 1);
    EXPECT_TRUE(messages.shown.empty()) << "a window that closes shows nothing";
    EXPECT_FALSE(FolderLock::tryTake(dir.path()).busy()) << "the split has ended";

    // The session ends during a job: it has stopped with its checkpoint when the call returns,
    // and the split window has gone.
    form.Form_Load();
    openSplitWindow();
    view.limit = "900000000000";
    form.Command1_Click();
    form.endSession();
    EXPECT_EQ(view.splitDestroyed, 2);
    EXPECT_TRUE(stoppedJob(dir.path(), 900000000000));
}
