#include "forms/windows_shell.hpp"
#include "ui/shell/desktop_shell.hpp"
#include "ui/shell/native_window.hpp"

namespace tarn::ui {
namespace {

// The Windows shell both Windows front ends share; the owner of its dialogs is the window's
// handle.
class WindowsShell final : public DesktopShell {
public:
    void setOwner(QWidget& window) override { shell_.setOwner(nativeWindow(window)); }

    std::string openInTextEditor(const std::string& path) override {
        return shell_.openInTextEditor(path);
    }
    std::string showOpenWith(const std::string& path) override { return shell_.showOpenWith(path); }
    std::string openUrl(const std::string& url) override { return shell_.openUrl(url); }
    std::string documentsFolder() override { return shell_.documentsFolder(); }

private:
    forms::WindowsShell shell_;
};

}  // namespace

std::unique_ptr<DesktopShell> makeDesktopShell() { return std::make_unique<WindowsShell>(); }

}  // namespace tarn::ui
