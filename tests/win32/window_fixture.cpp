#include "win32/window_fixture.hpp"

#include "generation/results_oracle.hpp"
#include "platform/windows_text.hpp"
#include "support/temp_folder.hpp"
#include "win32/form1_ids.h"
// commctrl.h builds on the windows.h the fixture brings.
#include <commctrl.h>

namespace tarn::test {

Win32WindowTest::Win32WindowTest() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    // COM as the program has it, so that the windows reach the taskbar's ITaskbarList3.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              (L"tarn-win32-\u00e9t\u00e9-" + platform::widen(info->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / L"docs" / L"out");
    shell_.documents = platform::narrow((folder_ / L"docs").wstring());
    window_ = std::make_unique<win32::Form1Window>(messages_, shell_,
                                                   platform::narrow(folder_.wstring()) + "\\");
    window_->Form_Load();
    window_->show();
}

Win32WindowTest::~Win32WindowTest() {
    window_.reset();
    // A quit the window posted is for this test only.
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool Win32WindowTest::pumpUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

void Win32WindowTest::type(HWND dialog, int id, const std::wstring& text) {
    SetDlgItemTextW(dialog, id, text.c_str());
}

void Win32WindowTest::click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

std::string Win32WindowTest::text(HWND dialog, int id) {
    wchar_t buffer[4096] = {};
    GetDlgItemTextW(dialog, id, buffer, 4096);
    return platform::narrow(buffer);
}

std::string Win32WindowTest::read(const std::filesystem::path& file) const {
    return readFile(platform::narrow(file.wstring()));
}

bool Win32WindowTest::stoppedLongJob() const {
    return stoppedJob(platform::narrow(folder_.wstring()) + "\\", 100'000'000'000);
}

void Win32WindowTest::startLongJob() {
    const HWND form = window_->dialog();
    type(form, IDC_Form1_Text1, L"100000000000");
    click(form, IDC_Form1_Command1);
    ASSERT_TRUE(window_->presenter().jobRunning());
    ASSERT_TRUE(pumpUntil([&] {
        std::error_code error;
        return std::filesystem::file_size(folder_ / L"primes.txt", error) > 100'000;
    }));
}

}  // namespace tarn::test
