// The shell of Windows behind the forms' Shell seam: the real Notepad, the shell's Open With
// dialog, the default browser (maximized) and the known Documents folder. Both Windows front ends
// use it; it is compiled on Windows only.
#pragma once

#include "forms/shell.hpp"

namespace tarn::forms {

class WindowsShell final : public Shell {
public:
    // The window (a HWND) that owns the Open With dialog; none until it is set.
    void setOwner(void* window) { owner_ = window; }

    std::string openInTextEditor(const std::string& path) override;
    std::string showOpenWith(const std::string& path) override;
    std::string openUrl(const std::string& url) override;
    std::string documentsFolder() override;

private:
    void* owner_ = nullptr;
};

}  // namespace tarn::forms
