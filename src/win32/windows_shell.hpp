// The shell of Windows behind the forms' Shell seam for tarn.exe: the real Notepad, the shell's
// Open With dialog, the default browser (maximized) and the known Documents folder.
#pragma once

#include "forms/shell.hpp"

namespace tarn::win32 {

class WindowsShell final : public forms::Shell {
public:
    // The window (a HWND) that owns the Open With dialog; none until it is set.
    void setOwner(void* window) { owner_ = window; }

    std::string openInTextEditor(const std::string& path) override;
    std::string showOpenWith(const std::string& path) override;
    std::string openUrl(const std::string& url) override;
    std::string documentsFolder() override;
    std::string decimalPoint() override;

private:
    void* owner_ = nullptr;
};

}  // namespace tarn::win32
