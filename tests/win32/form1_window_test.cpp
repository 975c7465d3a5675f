// The main window's wiring: every control and menu entry reaches the presenter, and what the
// presenter decides reaches the files, the controls and the message boxes; closing, the end of
// the session, and a job's end that comes while a message box is up.
#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "platform/windows_api.hpp"
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include "core/texts.hpp"
#include "forms/config.hpp"
#include "forms/texts.hpp"
#include "generation/texts.hpp"
#include "platform/windows_text.hpp"
#include "support/temp_folder.hpp"
#include "win32/form1_ids.h"
#include "win32/window_fixture.hpp"

namespace tarn::test {
namespace {

using Form1Window = Win32WindowTest;

// Meanwhile another program (here a thread with a handle of its own) holds the checkpoint without
// delete sharing for 300 ms of every 500, as a virus scanner does: the job rides it out.
TEST_F(Form1Window, EveryButtonAndMenuEntryReachesTheLogic) {
    std::atomic<bool> done{false};
    std::atomic<int> held{0};
    std::thread holder([&, ini = (folder_ / L"primes.ini").wstring()] {
        for (; !done; Sleep(200)) {
            const HANDLE h =
                CreateFileW(ini.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE) ++held, Sleep(300), CloseHandle(h);
        }
    });
    for (int wait = 0; held == 0 && wait < 500; ++wait) Sleep(10);
    const HWND form = window_->dialog();
    const auto menu = [&](int id) { SendMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0); };
    const auto idle = [&] {
        return pumpUntil([&] {
            return !window_->presenter().jobRunning() &&
                   !window_->presenter().numberCommandRunning();
        });
    };
    const std::string primes = platform::narrow((folder_ / L"primes.txt").wstring());
    const std::string readme = platform::narrow((folder_ / L"README.txt").wstring());
    writeFile(readme, "Tarn\r\n");
    const struct {
        const char* control;
        std::function<void()> use;
        std::function<void()> check;
    } rows[] = {
        {"Command1 Generate",
         [&] {
             type(form, IDC_Form1_Text1, L"1000");
             click(form, IDC_Form1_Check2);  // not opened in the text editor afterwards
             click(form, IDC_Form1_Command1);
         },
         [&] {
             done = true;
             holder.join();
             EXPECT_GT(held, 0);
             const std::string text = read(folder_ / L"primes.txt");
             EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 168);
             EXPECT_TRUE(shell_.edited.empty());
             EXPECT_EQ(SendDlgItemMessageW(form, IDC_Form1_ProgressBar1, PBM_GETPOS, 0, 0),
                       forms::kBarSteps);
         }},
        {"Command2 Test",
         [&] {
             type(form, IDC_Form1_Text2, L"97");
             click(form, IDC_Form1_Command2);
         },
         [&] {
             EXPECT_EQ(messages_.lastSaid(),
                       messages_.said(forms::kResultsTitle, testVerdictMessage(97, true)));
         }},
        {"Command6 Factorize",
         [&] {
             type(form, IDC_Form1_Text2, L"360");
             click(form, IDC_Form1_Command6);
         },
         [&] { EXPECT_EQ(text(form, IDC_Form1_Text4), "360 = 2^3 * 3^2 * 5"); }},
        {"Command4 web link", [&] { click(form, IDC_Form1_Command4); },
         [&] { EXPECT_EQ(shell_.urls, std::vector{std::string(forms::kMakerWebAddress)}); }},
        {"show", [&] { menu(IDM_Form1_show); },
         [&] { EXPECT_EQ(shell_.edited, std::vector{primes}); }},
        {"verify", [&] { menu(IDM_Form1_verify); },
         [&] { EXPECT_TRUE(messages_.last().text.starts_with("primes.txt: 168 records")); }},
        {"readme", [&] { menu(IDM_Form1_readme); },
         [&] { EXPECT_EQ(shell_.edited.back(), readme); }},
        {"spllit",
         [&] {
             menu(IDM_Form1_spllit);
             menu(IDM_Form1_spllit);
         },
         [&] {
             ASSERT_NE(window_->splitWindow(), nullptr);
             EXPECT_TRUE(IsWindowVisible(window_->splitWindow()->dialog()));
         }},
        {"exit", [&] { menu(IDM_Form1_exit); },
         [&] {
             EXPECT_TRUE(pumpUntil([&] { return window_->closed(); }));
             EXPECT_FALSE(IsWindowVisible(form));
             EXPECT_EQ(window_->splitWindow(), nullptr) << "the split window goes with it";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.control);
        row.use();
        ASSERT_TRUE(idle());
        row.check();
    }
}

TEST_F(Form1Window, CancelAndClosingLeaveAResumableCheckpointAndNoMessage) {
    startLongJob();
    click(window_->dialog(), IDC_Form1_Command5);
    ASSERT_TRUE(pumpUntil([&] { return !window_->presenter().jobRunning(); }));
    EXPECT_TRUE(stoppedLongJob());
    EXPECT_EQ(messages_.lastSaid(), messages_.said(forms::kCommandTitle, kAllStoppedMessage));

    // Resume, then a close: hidden until the job has written its checkpoint, and silent.
    messages_.shown.clear();
    click(window_->dialog(), IDC_Form1_Command3);
    ASSERT_TRUE(pumpUntil(
        [&] { return text(window_->dialog(), IDC_Form1_Label5) == kDoingResumeInfoLine; }));
    SendMessageW(window_->dialog(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(window_->dialog()));
    ASSERT_TRUE(pumpUntil([&] { return window_->closed(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(stoppedLongJob());
    EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(Form1Window, TheEndOfTheSessionStopsTheJobBeforeItReturns) {
    startLongJob();
    EXPECT_TRUE(SendMessageW(window_->dialog(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF));
    SendMessageW(window_->dialog(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);

    // The process may end now: the job has written its checkpoint already.
    EXPECT_TRUE(stoppedLongJob());
    EXPECT_TRUE(window_->closed());
}

TEST_F(Form1Window, AJobsEndThatComesWhileAMessageBoxIsUpIsShownAfterIt) {
    startLongJob();
    // The verdict's box is up while "Cancel all calculations" stops the job and its end comes.
    messages_.whileShown = [&] {
        click(window_->dialog(), IDC_Form1_Command5);
        EXPECT_TRUE(pumpUntil([&] { return !window_->presenter().jobRunning(); }));
    };
    type(window_->dialog(), IDC_Form1_Text2, L"97");
    click(window_->dialog(), IDC_Form1_Command2);
    ASSERT_TRUE(pumpUntil([&] { return messages_.shown.size() == 2; }));
    EXPECT_EQ(messages_.shown[0].text, testVerdictMessage(97, true));
    EXPECT_EQ(messages_.lastSaid(), messages_.said(forms::kCommandTitle, kAllStoppedMessage));
    EXPECT_TRUE(stoppedLongJob());
    // The files are free again: a resume starts.
    click(window_->dialog(), IDC_Form1_Command3);
    EXPECT_TRUE(window_->presenter().jobRunning());
}

}  // namespace
}  // namespace tarn::test
