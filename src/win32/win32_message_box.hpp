// Every message of the Win32 window: MessageBoxW with the given title, OK or OK/Cancel, no icon,
// owned by the main window.
#pragma once

#include "forms/message_box.hpp"
#include "platform/windows_api.hpp"

namespace tarn::win32 {

class Win32MessageBox final : public forms::MessageBox {
public:
    void setOwner(HWND owner) { owner_ = owner; }
    Answer show(const std::string& text, const std::string& title, Buttons buttons) override;

private:
    HWND owner_ = nullptr;
};

}  // namespace tarn::win32
