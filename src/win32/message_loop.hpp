// The program's message loop: messages for the modeless dialogs go through their keyboard
// handling (Tab, Shift+Tab, Space, Enter), everything else is dispatched.
#pragma once

#include "platform/windows_api.hpp"

namespace tarn::win32 {

// The dialogs whose keyboard the loop handles.
void addDialog(HWND dialog);
void removeDialog(HWND dialog);

// Handles one message, waiting for it; false when it was WM_QUIT.
bool pumpMessage(MSG& message);
// Handles messages until WM_QUIT; answers its exit code.
int runMessageLoop();

}  // namespace tarn::win32
