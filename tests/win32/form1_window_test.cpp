// The main window's wiring: its controls reach the presenter, and what the presenter decides
// reaches the files, the controls and the message boxes.
#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/windows_api.hpp"
// commctrl.h builds on windows.h.
#include <commctrl.h>

#include "forms/config.hpp"
#include "forms/texts.hpp"
#include "win32/form1_ids.h"
#include "win32/window_fixture.hpp"

namespace tarn::test {
namespace {

using Form1Window = Win32WindowTest;

// Meanwhile another program (here a thread with a handle of its own) holds the checkpoint without
// delete sharing for 300 ms of every 500, as a virus scanner does: the job rides it out.
TEST_F(Form1Window, GenerateWritesThePrimesAndTellsInAnInfoBox) {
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
    type(form, IDC_Form1_Text1, L"1000");
    click(form, IDC_Form1_Check2);  // not opened in the text editor afterwards
    click(form, IDC_Form1_Command1);
    const bool ended = pumpUntil([&] { return !window_->presenter().jobRunning(); });
    done = true;
    holder.join();
    ASSERT_TRUE(ended && held > 0);

    const std::string primes = read(folder_ / L"primes.txt");
    EXPECT_EQ(std::count(primes.begin(), primes.end(), '\n'), 168);
    EXPECT_TRUE(primes.starts_with("2\r\n3\r\n5\r\n")) << primes.substr(0, 20);
    EXPECT_TRUE(primes.ends_with("991\r\n997\r\n"));
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].title, forms::kInfoTitle);
    EXPECT_TRUE(shell_.edited.empty());
    EXPECT_EQ(SendDlgItemMessageW(form, IDC_Form1_ProgressBar1, PBM_GETPOS, 0, 0),
              forms::kBarSteps);
}

TEST_F(Form1Window, TestAndFactorizeAnswerInTheirBoxAndLines) {
    const HWND form = window_->dialog();
    type(form, IDC_Form1_Text2, L"97");
    click(form, IDC_Form1_Command2);
    ASSERT_TRUE(pumpUntil([&] { return !messages_.shown.empty(); }));
    EXPECT_EQ(messages_.shown[0].title, forms::kResultsTitle);
    EXPECT_NE(messages_.shown[0].text.find("97"), std::string::npos);

    type(form, IDC_Form1_Text2, L"360");
    click(form, IDC_Form1_Command6);
    ASSERT_TRUE(pumpUntil([&] { return !window_->presenter().numberCommandRunning(); }));
    const std::string factors = text(form, IDC_Form1_Text4);
    EXPECT_NE(factors.find('2'), std::string::npos) << factors;
    EXPECT_NE(factors.find('5'), std::string::npos) << factors;
}

TEST_F(Form1Window, CancelAllCalculationsLeavesAResumableCheckpoint) {
    startLongJob();
    click(window_->dialog(), IDC_Form1_Command5);
    ASSERT_TRUE(pumpUntil([&] { return !window_->presenter().jobRunning(); }));

    EXPECT_TRUE(stoppedLongJob());
    EXPECT_FALSE(messages_.shown.empty());
}

TEST_F(Form1Window, ClosingDuringAJobHidesTheWindowAndEndsWithACheckpoint) {
    startLongJob();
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
    EXPECT_FALSE(window_->presenter().jobRunning());
    EXPECT_TRUE(stoppedLongJob());
}

}  // namespace
}  // namespace tarn::test
