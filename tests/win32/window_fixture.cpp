/*
 * Builds the real Win32 main window for each test over a fresh scratch folder, drives its message
 * queue and reads its controls' text. The constructor sets up the common controls and COM before
 * creating the window, points the shell's documents folder at the folder's "docs", and passes the
 * folder with a trailing backslash. The destructor destroys the window before draining the queue
 * and deleting the folder.
 */
#include "win32/window_fixture.hpp"

#include "platform/windows_text.hpp"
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
    // Clears what an earlier run of the same test left behind.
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
    // A file still held must not make the destructor throw.
    std::filesystem::remove_all(folder_, ignored);
}

bool Win32WindowTest::pumpUntil(const std::function<bool()>& done,
                                std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        // The deadline is checked only once `done` has failed, so a condition already met returns
        // true.
        if (std::chrono::steady_clock::now() > end) return false;
        // Waking at least every 20 ms re-checks `done` even when no message comes, as a worker
        // thread finishing posts none.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A quit is dropped rather than dispatched, so the pump keeps going until `done`.
            if (message.message == WM_QUIT) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

std::string Win32WindowTest::text(HWND dialog, int id) {
    // Zeroed so a failed read gives an empty string; longer text is cut at 4095 characters.
    wchar_t buffer[4096] = {};
    GetDlgItemTextW(dialog, id, buffer, 4096);
    return platform::narrow(buffer);
}

}  // namespace tarn::test
