/*
 * Forwards each Shell request to the matching Windows platform call and returns that call's text
 * unchanged; only Open With also passes the owner window given to setOwner.
 */
#include "forms/windows_shell.hpp"

#include "platform/desktop_windows.hpp"

namespace tarn::forms {

std::string WindowsShell::openInTextEditor(const std::string& path) {
    return platform::startNotepad(path);
}

std::string WindowsShell::showOpenWith(const std::string& path) {
    return platform::showOpenWithDialog(path, owner_);
}

std::string WindowsShell::openUrl(const std::string& url) { return platform::openInBrowser(url); }

std::string WindowsShell::documentsFolder() { return platform::documentsFolder(); }

}  // namespace tarn::forms
