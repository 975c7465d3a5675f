/*
 * Keeps the open modeless dialogs in one function-local list and offers each message to every one
 * of them through IsDialogMessageW before translating and dispatching it.
 */
#include "win32/message_loop.hpp"

#include <algorithm>
#include <vector>

namespace tarn::win32 {
namespace {

std::vector<HWND>& dialogs() {
    static std::vector<HWND> list;
    return list;
}

}  // namespace

void addDialog(HWND dialog) { dialogs().push_back(dialog); }

void removeDialog(HWND dialog) { std::erase(dialogs(), dialog); }

bool pumpMessage(MSG& message) {
    // GetMessageW gives 0 for WM_QUIT and -1 on failure; both end the loop.
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) return false;
    // A copy: a dialog may close while it handles the message.
    const std::vector<HWND> open = dialogs();
    for (const HWND dialog : open)
        if (IsDialogMessageW(dialog, &message)) return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

int runMessageLoop() {
    MSG message{};
    while (pumpMessage(message)) {
    }
    // WM_QUIT's wParam carries the code given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}

}  // namespace tarn::win32
