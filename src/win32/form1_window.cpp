/*
 * Implements the main window as a view of forms::Form1Presenter over the modeless dialog
 * IDD_Form1. The constructor creates the dialog first, then its colours, progress range, presenter
 * and taskbar, and only then registers it with the message loop. The view methods read and write
 * dialog controls, and handle() routes clicks and menu entries through command() to the
 * presenter's handlers. The split window is owned through split_ and, after destroySplitWindow(),
 * held in retired_ until a posted message destroys it. Closing is one-way: closeForGood() hides
 * the window and ends the message loop, and the destructor tears everything down afterwards.
 */
#include "win32/form1_window.hpp"
// commctrl.h builds on the windows.h the header brings.
#include <commctrl.h>

#include <array>
#include <utility>

#include "forms/config.hpp"
#include "platform/windows_text.hpp"
#include "win32/form1_ids.h"
#include "win32/message_loop.hpp"

namespace tarn::win32 {
namespace {

constexpr std::array kLooks = std::to_array<DesignedLook>({
#include "win32/form1_looks.inc"
});

// Private messages: the window closes for good, and the split window is done with. Both are
// posted, so that nothing is destroyed inside a call of its own.
constexpr UINT kCloseForGood = WM_APP + 1;
constexpr UINT kDestroySplitWindow = WM_APP + 2;

}  // namespace

Form1Window::Form1Window(forms::MessageBox& messages, forms::Shell& shell, std::string folder)
    : messages_(messages), shell_(shell) {
    // Messages that arrive while the dialog is being created reach handle() before presenter_
    // exists, and its null check leaves them to the dialog's defaults.
    dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_Form1), nullptr,
                                 &dialogProcOf<Form1Window>, reinterpret_cast<LPARAM>(this));
    looks_ = std::make_unique<DesignedLooks>(dialog_, kLooks);
    // The bar runs from 0 to forms::kBarSteps, the same total the taskbar's progress uses, so the
    // steps given to setProgress() look alike on both.
    SendDlgItemMessageW(dialog_, IDC_Form1_ProgressBar1, PBM_SETRANGE32, 0, forms::kBarSteps);
    presenter_ =
        std::make_unique<forms::Form1Presenter>(*this, messages, shell, thread_, std::move(folder));
    taskbar_ = std::make_unique<Win32Taskbar>(dialog_);
    presenter_->setTaskbar(*taskbar_);
    addDialog(dialog_);
}

Form1Window::~Form1Window() {
    // The split windows go first; presenter_ is then reset before the dialog is destroyed, so any
    // message reaching handle() during DestroyWindow finds no presenter and is left to the
    // dialog's defaults.
    split_.reset();
    retired_.reset();
    presenter_.reset();  // stops the workers and waits for them while its state lives
    removeDialog(dialog_);
    // The dialog is destroyed only while IsWindow still reports that it exists.
    if (IsWindow(dialog_)) {
        SetWindowLongPtrW(dialog_, GWLP_USERDATA, 0);
        DestroyWindow(dialog_);
    }
}

void Form1Window::show() {
    ShowWindow(dialog_, SW_SHOWNORMAL);
    SetForegroundWindow(dialog_);
}

std::string Form1Window::limitText() const { return controlText(dialog_, IDC_Form1_Text1); }

void Form1Window::setLimitText(const std::string& text) {
    setControlText(dialog_, IDC_Form1_Text1, text);
}

bool Form1Window::enumerate() const { return isChecked(dialog_, IDC_Form1_Check1); }

void Form1Window::setEnumerate(bool on) {
    CheckDlgButton(dialog_, IDC_Form1_Check1, on ? BST_CHECKED : BST_UNCHECKED);
}

bool Form1Window::openWhenFinished() const { return isChecked(dialog_, IDC_Form1_Check2); }

void Form1Window::setInfoLine(const std::string& text) {
    setControlText(dialog_, IDC_Form1_Label5, text);
}

void Form1Window::setElapsedLine(const std::string& text) {
    setControlText(dialog_, IDC_Form1_Label6, text);
}

void Form1Window::setProgress(int steps) {
    SendDlgItemMessageW(dialog_, IDC_Form1_ProgressBar1, PBM_SETPOS, static_cast<WPARAM>(steps), 0);
}

std::string Form1Window::numberText() const { return controlText(dialog_, IDC_Form1_Text2); }

void Form1Window::setFactorization(const std::string& text) {
    setControlText(dialog_, IDC_Form1_Text4, text);
}

void Form1Window::setStatusLine(const std::string& text) {
    setControlText(dialog_, IDC_Form1_Label7, text);
}

forms::Form2Presenter& Form1Window::openSplitWindow() {
    // Assigning to split_ destroys any split window still held there; the new one shares the
    // message box and shell and gets the presenter's folder as its data folder.
    split_ = std::make_unique<Form2Window>(messages_, shell_, presenter_->folder());
    return split_->presenter();
}

void Form1Window::showSplitWindow() {
    // Requires split_ to hold a window, so openSplitWindow() must come first.
    ShowWindow(split_->dialog(), SW_SHOWNORMAL);
    SetForegroundWindow(split_->dialog());
}

void Form1Window::destroySplitWindow() {
    // split_ empties at once, so splitWindow() answers null, while the window lives on in retired_
    // until the posted message resets it from the loop; a window still waiting in retired_ is
    // destroyed by this assignment.
    retired_ = std::move(split_);
    PostMessageW(dialog_, kDestroySplitWindow, 0, 0);
}

void Form1Window::hideWindow() { ShowWindow(dialog_, SW_HIDE); }

void Form1Window::closeWindow() { PostMessageW(dialog_, kCloseForGood, 0, 0); }

void Form1Window::closeForGood() {
    // closed_ makes this run once, though WM_CLOSE, the posted kCloseForGood and the session's end
    // can each reach it.
    if (closed_) return;
    closed_ = true;
    split_.reset();
    retired_.reset();
    // The dialog is only hidden here; main destroys it with the window object once
    // runMessageLoop() has returned the quit code 0.
    ShowWindow(dialog_, SW_HIDE);
    PostQuitMessage(0);
}

// The process may end once this returns.
void Form1Window::endSession() {
    // The presenter's end of session runs first, then the same teardown as a normal close.
    presenter_->endSession();
    closeForGood();
}

void Form1Window::command(int id) {
    // Each id forwards to exactly one presenter handler; any other id is ignored.
    switch (id) {
        case IDC_Form1_Command1:
            presenter_->Command1_Click();
            break;
        case IDC_Form1_Command2:
            presenter_->Command2_Click();
            break;
        case IDC_Form1_Command3:
            presenter_->Command3_Click();
            break;
        case IDC_Form1_Command4:
            presenter_->Command4_Click();
            break;
        case IDC_Form1_Command5:
            presenter_->Command5_Click();
            break;
        case IDC_Form1_Command6:
            presenter_->Command6_Click();
            break;
        case IDM_Form1_show:
            presenter_->show_Click();
            break;
        case IDM_Form1_verify:
            presenter_->verify_Click();
            break;
        case IDM_Form1_spllit:
            presenter_->spllit_Click();
            break;
        case IDM_Form1_exit:
            presenter_->exit_Click();
            break;
        case IDM_Form1_readme:
            presenter_->readme_Click();
            break;
        default:
            break;
    }
}

bool Form1Window::handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    if (!presenter_) return false;
    switch (message) {
        case WM_COMMAND:
            // Buttons click; menu entries come with code 0 too. Enter and Escape (IDOK,
            // IDCANCEL) do nothing: the window has no default button and does not close on a key.
            if (HIWORD(wParam) == BN_CLICKED) command(LOWORD(wParam));
            return true;
        case WM_CLOSE:  // the title bar, Alt+F4, the window manager
            // Form_QueryUnload() decides: when it answers false the window stays open, since
            // nothing else closes it here.
            if (presenter_->Form_QueryUnload()) closeForGood();
            return true;
        case WM_QUERYENDSESSION:
            // TRUE in DWLP_MSGRESULT, together with the handled return, lets the session end
            // without asking the user.
            SetWindowLongPtrW(dialog_, DWLP_MSGRESULT, TRUE);
            return true;
        case WM_ENDSESSION:
            // A zero wParam means the session goes on, and nothing happens.
            if (wParam) endSession();
            return true;
        case kCloseForGood:
            closeForGood();
            return true;
        case kDestroySplitWindow:
            retired_.reset();
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            // When looks_ gives no colour, false hands the control back to the dialog's default
            // colouring.
            return looks_ && looks_->colour(wParam, lParam, result);
        default:
            return false;
    }
}

}  // namespace tarn::win32
