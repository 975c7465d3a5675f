/*
 * Shows each message through MessageBoxW owned by the window set with setOwner(), passing wide
 * copies of the narrow text and title.
 */
#include "win32/win32_message_box.hpp"

#include "platform/windows_text.hpp"

namespace tarn::win32 {

forms::MessageBox::Answer Win32MessageBox::show(const std::string& text, const std::string& title,
                                                Buttons buttons) {
    const UINT type = buttons == Buttons::OkCancel ? MB_OKCANCEL : MB_OK;
    const int answer = MessageBoxW(owner_, platform::widen(text).c_str(),
                                   platform::widen(title).c_str(), type | MB_SETFOREGROUND);
    // Anything but OK, including closing the box or a failed call, counts as Cancel.
    return answer == IDOK ? Answer::Ok : Answer::Cancel;
}

}  // namespace tarn::win32
