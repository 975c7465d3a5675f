// The program's message loop: messages for the modeless dialogs go through their keyboard
// handling (Tab, Shift+Tab, Space, Enter), everything else is dispatched.
#pragma once

#include <functional>

#include "platform/windows_api.hpp"

namespace tarn::win32 {

// The dialogs whose keyboard the loop handles.
void addDialog(HWND dialog);
void removeDialog(HWND dialog);

// Handles one message, waiting for it; false when it was WM_QUIT.
bool pumpMessage(MSG& message);
// Handles messages until WM_QUIT; answers its exit code.
int runMessageLoop();
// Handles messages while `keepGoing` holds; a WM_QUIT on the way is kept for the outer loop.
void pumpMessagesWhile(const std::function<bool()>& keepGoing);

}  // namespace tarn::win32
