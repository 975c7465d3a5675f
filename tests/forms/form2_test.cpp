// The split window's logic: the folder it writes into, the refusals, the worker and its final
// message, and closing while a split runs (the split's own stop at a record is the split's test).
#include <filesystem>

#include "core/folder_lock.hpp"
#include "forms/fakes.hpp"
#include "forms/form2_presenter.hpp"
#include "forms/texts.hpp"
#include "support/records.hpp"
#include "support/temp_folder.hpp"
#include "tools/texts.hpp"

using namespace tarn;
using namespace tarn::test;

TEST(Form2Presenter, RefusesThenSplitsOnTheWorkerAndClosesOnlyOnceItHasEnded) {
    TempFolder dir, documents;
    FakeMessageBox messages;
    FakeShell shell;
    FakeForm2View view;
    TestWindowThread thread;
    forms::Form2Presenter form(view, messages, shell, thread, dir.path());
    int closed = 0;
    form.whenClosed([&] { ++closed; });
    FakeTaskbar taskbar(messages);
    form.setTaskbar(taskbar);
    taskbar.active = false;
    // The documents folder as the shell gives it: no trailing separator.
    shell.documents = documents.path().substr(0, documents.path().size() - 1);
    form.Form_Load();
    EXPECT_TRUE(view.folder == shell.documents && view.line == shell.documents);

    // A killed job left part of a last record.
    writeFile(dir.path() + "primes.txt", enumeratedRecords(2500) + "2501;25");
    {
        const FolderLock other = FolderLock::tryTake(dir.path());
        form.Command1_Click();
        EXPECT_EQ(messages.last().text, folderBusyMessage(dir.path()));
    }
    view.records = "999.9";
    form.Command1_Click();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.lastSaid(), messages.said(forms::kInfoTitle, kMinimumRecordsMessage));
    EXPECT_FALSE(form.running());

    const std::string pictures = documents.path() + "Pictures";
    std::filesystem::create_directory(pictures);
    view.folder = pictures;
    form.Dir1_Change();
    EXPECT_EQ(view.line, pictures);
    view.records = "1000.9";
    form.Command1_Click();
    EXPECT_EQ(view.closeCaption, forms::kSplitCancelCaption);
    form.Command1_Click();
    EXPECT_EQ(messages.last().text, forms::kSplitAlreadyRunningMessage);
    // The split holds the folder, so that no job of any window or of tarn-cli starts on it.
    EXPECT_TRUE(FolderLock::tryTake(dir.path()).busy());
    ASSERT_TRUE(thread.work());
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.last().text,
              splitDoneMessage(3) + ' ' + cutRecordNote(dir.path() + "primes.txt", 7));
    EXPECT_EQ(view.closeCaption, "Close");
    EXPECT_TRUE(view.finished == 1 && closed == 0 && splitPieces(pictures) == 3);
    // Its progress from the start; the end called a user who looked elsewhere.
    EXPECT_TRUE(taskbar.calls.starts_with("|progress 0 N;")) << taskbar.calls;
    EXPECT_TRUE(taskbar.calls.ends_with("progress 1000000 N;attention;|clear;")) << taskbar.calls;

    // Closed while a split runs: hidden, and closed for good after its final message.
    const std::size_t before = taskbar.calls.size() - 1;
    form.Command1_Click();
    form.Command2_Click();
    EXPECT_TRUE(view.hidden && closed == 0);
    ASSERT_TRUE(thread.work());
    EXPECT_EQ(messages.shown.size(), 5u);
    EXPECT_EQ(closed, 1);
    const std::string closing = taskbar.calls.substr(taskbar.calls.rfind("|clear;", before));
    EXPECT_EQ(closing.find("attention"), std::string::npos) << closing;
    form.Command2_Click();  // nothing runs: it closes at once
    EXPECT_EQ(closed, 2);
}
