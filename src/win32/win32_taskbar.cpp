/*
 * Drives one window's taskbar button through ITaskbarList3 when the shell provides it; every
 * progress call is skipped when the constructor could not get it.
 */
#include "win32/win32_taskbar.hpp"

#include "forms/config.hpp"

namespace tarn::win32 {

Win32Taskbar::Win32Taskbar(HWND window) : window_(window) {
    // Needs COM on this thread (main does it); without a taskbar the window simply shows none.
    if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&list_))) ||
        FAILED(list_->HrInit())) {
        // A failed HrInit leaves an object to release; afterwards list_ is null whenever the
        // taskbar is unusable.
        if (list_) list_->Release();
        list_ = nullptr;
    }
}

Win32Taskbar::~Win32Taskbar() {
    if (list_) list_->Release();
}

HWND Win32Taskbar::button() const {
    // GA_ROOTOWNER walks up the owner chain; a null answer falls back to the window itself.
    const HWND owner = GetAncestor(window_, GA_ROOTOWNER);
    return owner ? owner : window_;
}

void Win32Taskbar::showProgress(int steps, Look look) {
    if (!list_) return;
    const TBPFLAG state = look == Look::Paused   ? TBPF_PAUSED
                          : look == Look::Failed ? TBPF_ERROR
                                                 : TBPF_NORMAL;
    // The state is set again before each value, so a paused or failed look turns normal on the
    // next plain update; the total is forms::kBarSteps.
    list_->SetProgressState(button(), state);
    list_->SetProgressValue(button(), static_cast<ULONGLONG>(steps), forms::kBarSteps);
}

void Win32Taskbar::clearProgress() {
    if (list_) list_->SetProgressState(button(), TBPF_NOPROGRESS);
}

// Compares against the window itself, not the owner whose button shows the progress.
bool Win32Taskbar::windowActive() const { return GetForegroundWindow() == window_; }

void Win32Taskbar::callForAttention() {
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = button();
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;  // until the window comes to the foreground
    FlashWindowEx(&flash);
}

}  // namespace tarn::win32
