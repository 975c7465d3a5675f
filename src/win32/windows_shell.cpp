/*
 * Routes the forms' Shell calls to platform helpers, passing the owner window to the Open With
 * dialog, and reads the user's decimal separator from the locale.
 */
#include "win32/windows_shell.hpp"

#include "platform/desktop_windows.hpp"
#include "platform/windows_api.hpp"
#include "platform/windows_text.hpp"

namespace tarn::win32 {

std::string WindowsShell::openInTextEditor(const std::string& path) {
    return platform::startNotepad(path);
}

std::string WindowsShell::showOpenWith(const std::string& path) {
    return platform::showOpenWithDialog(path, owner_);
}

std::string WindowsShell::openUrl(const std::string& url) { return platform::openInBrowser(url); }

std::string WindowsShell::documentsFolder() { return platform::documentsFolder(); }

std::string WindowsShell::decimalPoint() {
    wchar_t point[8] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, 8);
    // n counts the terminating null: a comma gives n = 2 and one character; a failed call (0) or
    // an empty answer falls back to ".".
    return n > 1 ? platform::narrow(std::wstring(point, static_cast<size_t>(n - 1))) : ".";
}

}  // namespace tarn::win32
