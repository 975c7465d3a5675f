/*
 * Implements the split window as a view of forms::Form2Presenter over the modeless dialog
 * IDD_Form2, built in the same order as the main window: dialog, folder list, colours, presenter,
 * taskbar, then registration with the message loop. The folder list wraps the dialog's Dir1 list
 * box and converts paths between the presenter's narrow strings and its wide ones. Button clicks,
 * a double-click or Enter in the folder list, and the title bar's close all end in presenter
 * handlers; opening a folder reports Dir1_Change only when the current folder changed.
 */
#include "win32/form2_window.hpp"

#include <array>

#include "platform/windows_text.hpp"
#include "win32/form2_ids.h"
#include "win32/message_loop.hpp"

namespace tarn::win32 {
namespace {

constexpr std::array kLooks = std::to_array<DesignedLook>({
#include "win32/form2_looks.inc"
});

}  // namespace

Form2Window::Form2Window(forms::MessageBox& messages, forms::Shell& shell, std::string dataFolder) {
    // No owner: the split window stands on its own beside the main window.
    dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_Form2), nullptr,
                                 &dialogProcOf<Form2Window>, reinterpret_cast<LPARAM>(this));
    // folders_ is optional because the list box handle exists only once the dialog has been
    // created.
    folders_.emplace(GetDlgItem(dialog_, IDC_Form2_Dir1));
    looks_ = std::make_unique<DesignedLooks>(dialog_, kLooks);
    presenter_ = std::make_unique<forms::Form2Presenter>(*this, messages, shell, thread_,
                                                         std::move(dataFolder));
    taskbar_ = std::make_unique<Win32Taskbar>(dialog_);
    presenter_->setTaskbar(*taskbar_);
    addDialog(dialog_);
}

Form2Window::~Form2Window() {
    presenter_.reset();  // stops a running split and waits for it while its state lives
    removeDialog(dialog_);
    SetWindowLongPtrW(dialog_, GWLP_USERDATA, 0);
    DestroyWindow(dialog_);
}

std::string Form2Window::folderListPath() const { return platform::narrow(folders_->path()); }

void Form2Window::setFolderListPath(const std::string& path) {
    // A path that is no folder leaves the list as it was; setPath's false is not passed on.
    folders_->setPath(platform::widen(path));
}

std::string Form2Window::chosenFolderLine() const { return controlText(dialog_, IDC_Form2_Label1); }

void Form2Window::setChosenFolderLine(const std::string& text) {
    setControlText(dialog_, IDC_Form2_Label1, text);
}

std::string Form2Window::recordsText() const { return controlText(dialog_, IDC_Form2_Text1); }

std::string Form2Window::closeButtonCaption() const {
    return controlText(dialog_, IDC_Form2_Command2);
}

void Form2Window::setCloseButtonCaption(const std::string& text) {
    setControlText(dialog_, IDC_Form2_Command2, text);
}

void Form2Window::hideWindow() { ShowWindow(dialog_, SW_HIDE); }

void Form2Window::openFolder() {
    // Dir1_Change fires only when openSelected() reports that the current folder changed.
    if (folders_->openSelected()) presenter_->Dir1_Change();
}

void Form2Window::command(int id, int code) {
    switch (id) {
        case IDC_Form2_Command1:
            if (code == BN_CLICKED) presenter_->Command1_Click();
            break;
        case IDC_Form2_Command2:
            if (code == BN_CLICKED) presenter_->Command2_Click();
            break;
        case IDC_Form2_Dir1:
            if (code == LBN_DBLCLK) openFolder();
            break;
        case IDOK:  // Enter: opens the folder list's line; no button is a default one
            // Enter anywhere else in the dialog does nothing.
            if (GetFocus() == GetDlgItem(dialog_, IDC_Form2_Dir1)) openFolder();
            break;
        default:
            break;
    }
}

bool Form2Window::handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    // With no presenter, during creation or destruction, messages go to the dialog's defaults.
    if (!presenter_) return false;
    switch (message) {
        case WM_COMMAND:
            command(LOWORD(wParam), HIWORD(wParam));
            return true;
        case WM_CLOSE:  // the title bar closes like Command2
            presenter_->Command2_Click();
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return looks_ && looks_->colour(wParam, lParam, result);
        default:
            return false;
    }
}

}  // namespace tarn::win32
