// The main window's wiring: every control and menu entry reaches the presenter, and what the
// presenter decides reaches the files, the controls and the message boxes; closing, the end of
// the session, and a job's end that comes while a message box is up.
#include <filesystem>
#include <functional>

#include "platform/windows_api.hpp"
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include "core/texts.hpp"
#include "forms/config.hpp"
#include "forms/texts.hpp"
#include "generation/results_oracle.hpp"
#include "generation/texts.hpp"
#include "platform/windows_text.hpp"
#include "support/temp_folder.hpp"
#include "win32/form1_ids.h"
#include "win32/window_fixture.hpp"

namespace tarn::test {
namespace {

using Form1Window = Win32WindowTest;

// A job that rides out another program holding its checkpoint is windows_held_files_under_wine's;
// the split window's menu entry is form2_window_test's.
TEST_F(Form1Window, EveryButtonAndMenuEntryReachesTheLogic) {
    const HWND form = window_->dialog();
    const std::string primes = platform::narrow((folder_ / L"primes.txt").wstring());
    const std::string readme = platform::narrow((folder_ / L"README.txt").wstring());
    writeFile(readme, "Tarn\r\n");
    click(form, IDC_Form1_Check2);  // the results are not opened in the text editor
    // Each row: what is typed into an entry box, the button or menu entry, and what it did.
    const struct {
        int id, box;
        const wchar_t* entry;
        std::function<void()> check;
    } rows[] = {
        {IDC_Form1_Command1, IDC_Form1_Text1, L"1000",
         [&] {
             EXPECT_TRUE(readFile(primes).ends_with("\n997\r\n")) << "not numbered, up to 1000";
             EXPECT_TRUE(shell_.edited.empty());
             EXPECT_EQ(SendDlgItemMessageW(form, IDC_Form1_ProgressBar1, PBM_GETPOS, 0, 0),
                       forms::kBarSteps);
         }},
        {IDC_Form1_Command2, IDC_Form1_Text2, L"97",
         [&] {
             EXPECT_EQ(messages_.lastSaid(),
                       messages_.said(forms::kResultsTitle, testVerdictMessage(97, true)));
         }},
        {IDC_Form1_Command6, IDC_Form1_Text2, L"360",
         [&] { EXPECT_EQ(text(form, IDC_Form1_Text4), "360 = 2^3 * 3^2 * 5"); }},
        {IDC_Form1_Command4, 0, nullptr,
         [&] { EXPECT_EQ(shell_.urls, std::vector{std::string(forms::kMakerWebAddress)}); }},
        {IDM_Form1_show, 0, nullptr, [&] { EXPECT_EQ(shell_.edited, std::vector{primes}); }},
        {IDM_Form1_verify, 0, nullptr,
         [&] { EXPECT_TRUE(messages_.last().text.starts_with("primes.txt: 168 records")); }},
        {IDM_Form1_readme, 0, nullptr, [&] { EXPECT_EQ(shell_.edited.back(), readme); }},
        {IDM_Form1_exit, 0, nullptr,
         [&] {
             EXPECT_TRUE(pumpUntil([&] { return window_->closed(); }));
             EXPECT_FALSE(IsWindowVisible(form));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);  // as form1_ids.h numbers them
        if (row.entry) type(form, row.box, row.entry);
        if (GetDlgItem(form, row.id))
            click(form, row.id);
        else  // a menu entry
            SendMessageW(form, WM_COMMAND, MAKEWPARAM(row.id, 0), 0);
        ASSERT_TRUE(pumpUntil([&] {
            return !window_->presenter().jobRunning() &&
                   !window_->presenter().numberCommandRunning();
        }));
        row.check();
    }
}

// Closing while a worker runs is form2_window_test's, with a split.
TEST_F(Form1Window, AJobsEndWhileAMessageBoxIsUpIsShownAfterItAndTheSessionEndStopsAResume) {
    const HWND form = window_->dialog();
    type(form, IDC_Form1_Text1, L"100000000000");
    click(form, IDC_Form1_Command1);
    ASSERT_TRUE(pumpUntil([&] {
        std::error_code error;
        return std::filesystem::file_size(folder_ / L"primes.txt", error) > 100'000;
    }));
    // The verdict's box is up while "Cancel all calculations" stops the job and its end comes.
    messages_.whileShown = [&] {
        click(form, IDC_Form1_Command5);
        EXPECT_TRUE(pumpUntil([&] { return !window_->presenter().jobRunning(); }));
    };
    type(form, IDC_Form1_Text2, L"97");
    click(form, IDC_Form1_Command2);
    ASSERT_TRUE(pumpUntil([&] { return messages_.shown.size() == 2; }));
    EXPECT_EQ(messages_.shown[0].text, testVerdictMessage(97, true));
    EXPECT_EQ(messages_.lastSaid(), messages_.said(forms::kCommandTitle, kAllStoppedMessage));
    EXPECT_TRUE(stoppedJob(platform::narrow(folder_.wstring()) + "\\", 100'000'000'000));

    // The files are free again: a resume starts. The session ends: when the call returns the
    // process may end, so the job has ended already, without a message.
    messages_.shown.clear();
    click(form, IDC_Form1_Command3);
    ASSERT_TRUE(pumpUntil([&] { return text(form, IDC_Form1_Label5) == kDoingResumeInfoLine; }));
    EXPECT_TRUE(SendMessageW(form, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    SendMessageW(form, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_TRUE(window_->closed() && !IsWindowVisible(form));
    const auto size = std::filesystem::file_size(folder_ / L"primes.txt");
    Sleep(300);
    EXPECT_EQ(std::filesystem::file_size(folder_ / L"primes.txt"), size) << "the job still writes";
    EXPECT_TRUE(messages_.shown.empty());
}

}  // namespace
}  // namespace tarn::test
