/*
 * Helpers for Win32 dialogs. They read and write control texts as UTF-8, set Tarn's icon, read
 * check boxes and find the user's decimal separator. DesignedLooks applies bold fonts, check marks
 * and colours when a dialog starts, then answers the colour messages. Its bold font lives exactly
 * as long as the object.
 */
#include "win32/dialog_controls.hpp"

#include <utility>

#include "platform/windows_text.hpp"
#include "win32/resources.h"
// uxtheme.h builds on the windows.h the header brings.
#include <uxtheme.h>

namespace tarn::win32 {

std::string controlText(HWND dialog, int id) {
    const HWND control = GetDlgItem(dialog, id);
    // Room for the length plus the terminator. The string is then cut to the count actually
    // copied, so no trailing zeros remain.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return platform::narrow(text);
}

void setControlText(HWND dialog, int id, const std::string& text) {
    std::wstring wide;
    for (const wchar_t c : platform::widen(text)) {
        // A LF already preceded by CR is kept as it is, so "a\nb" becomes "a\r\nb" and "a\r\nb"
        // stays unchanged.
        if (c == L'\n' && (wide.empty() || wide.back() != L'\r')) wide += L'\r';
        wide += c;
    }
    SetDlgItemTextW(dialog, id, wide.c_str());
}

void giveTarnIcon(HWND window) {
    // Shared icons need no freeing.
    for (const auto& [which, size] : {std::pair{ICON_BIG, SM_CXICON}, {ICON_SMALL, SM_CXSMICON}}) {
        // Each icon is loaded at the system size for its kind: large for ICON_BIG, small for
        // ICON_SMALL.
        const int pixels = GetSystemMetrics(size);
        if (HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_TARN),
                                     IMAGE_ICON, pixels, pixels, LR_SHARED))
            SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

bool isChecked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

char userDecimalSeparator() {
    wchar_t separator[8] = {};
    // The first character of the locale's separator is used when it is ASCII. A failed call or a
    // non-ASCII character gives '.'.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0 &&
        separator[0] > 0 && separator[0] < 128)
        return static_cast<char>(separator[0]);
    return '.';
}

DesignedLooks::DesignedLooks(HWND dialog, std::span<const DesignedLook> looks)
    : looks_(looks.begin(), looks.end()) {
    LOGFONTW font{};
    const auto dialogFont = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    // The bold font copies the dialog's own font, or the default GUI font when the dialog has
    // none, so only the weight differs.
    GetObjectW(dialogFont ? static_cast<HGDIOBJ>(dialogFont) : GetStockObject(DEFAULT_GUI_FONT),
               sizeof font, &font);
    font.lfWeight = FW_BOLD;
    bold_ = CreateFontIndirectW(&font);
    for (const DesignedLook& look : looks_) {
        if (look.bold)
            SendDlgItemMessageW(dialog, look.id, WM_SETFONT, reinterpret_cast<WPARAM>(bold_),
                                FALSE);
        if (look.checked) CheckDlgButton(dialog, look.id, BST_CHECKED);
        // A themed frame draws its title in the theme's colour and font: this one keeps its own.
        if (look.colour != CLR_INVALID) SetWindowTheme(GetDlgItem(dialog, look.id), L" ", L" ");
    }
}

DesignedLooks::~DesignedLooks() { DeleteObject(bold_); }

bool DesignedLooks::colour(WPARAM wParam, LPARAM lParam, INT_PTR& result) const {
    const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    const auto context = reinterpret_cast<HDC>(wParam);
    for (const DesignedLook& look : looks_) {
        // Controls without a look, or whose look keeps the system colour, fall through so the
        // dialog paints them as usual.
        if (look.id != id || look.colour == CLR_INVALID) continue;
        SetTextColor(context, look.colour);
        SetBkMode(context, TRANSPARENT);
        // The button-face system brush paints the background behind the transparent text. It is a
        // system brush and is not freed.
        result = reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    return false;
}

}  // namespace tarn::win32
