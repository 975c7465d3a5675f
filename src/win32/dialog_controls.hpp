// The controls of a dialog as the views read and write them: UTF-8 texts, check boxes, and the
// looks a dialog template cannot hold (bold fonts, coloured texts, designed check marks), which
// the build takes from the Designer forms too.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/windows_api.hpp"

namespace tarn::win32 {

std::string controlText(HWND dialog, int id);
// Line ends become the CR LF an edit control shows as a line break.
void setControlText(HWND dialog, int id, const std::string& text);
bool isChecked(HWND dialog, int id);
// The decimal separator of the user's locale.
char userDecimalSeparator();

struct DesignedLook {
    int id;
    bool bold;
    COLORREF colour;  // CLR_INVALID: the system's
    bool checked;
};

// Applies the looks to a dialog's controls and keeps the bold font they share.
class DesignedLooks {
public:
    DesignedLooks(HWND dialog, std::span<const DesignedLook> looks);
    ~DesignedLooks();
    DesignedLooks(const DesignedLooks&) = delete;
    DesignedLooks& operator=(const DesignedLooks&) = delete;

    // For WM_CTLCOLORSTATIC and WM_CTLCOLORBTN (wParam the context, lParam the control): a
    // brush in `result` and true when the control has a colour of its own, else false (the
    // dialog's default).
    bool colour(WPARAM wParam, LPARAM lParam, INT_PTR& result) const;

private:
    std::vector<DesignedLook> looks_;
    HFONT bold_ = nullptr;
};

// Tarn's icon, large and small, on a window's title bar and task bar button (the program's own
// resource; nothing when the program carries none).
void giveTarnIcon(HWND window);

// The dialog procedure of a window that rides in its dialog's user data from WM_INITDIALOG on,
// where the focus goes to the first control of the tab order and the window takes Tarn's icon;
// the window's handle() answers every later message it takes, once the window is ready for it.
template <typename Window>
INT_PTR CALLBACK dialogProcOf(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(dialog, GWLP_USERDATA, lParam);
        giveTarnIcon(dialog);
        return TRUE;
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(dialog, GWLP_USERDATA));
    INT_PTR result = TRUE;
    return window && window->handle(message, wParam, lParam, result) ? result : FALSE;
}

}  // namespace tarn::win32
