// The taskbar of a Win32 window: the work's progress on its button through ITaskbarList3 (the
// paused and the error looks included), and FlashWindowEx until the user brings it forward. An
// owned window (the split window) has no button of its own: it shows on its owner's. A shell
// without a taskbar (Wine's) answers with errors that change nothing.
#pragma once

#include "forms/taskbar.hpp"
#include "platform/windows_api.hpp"
// After windows_api.hpp, which sets how windows.h is read.
#include <shobjidl.h>

namespace tarn::win32 {

class Win32Taskbar final : public forms::Taskbar {
public:
    explicit Win32Taskbar(HWND window);
    ~Win32Taskbar() override;
    Win32Taskbar(const Win32Taskbar&) = delete;
    Win32Taskbar& operator=(const Win32Taskbar&) = delete;

    void showProgress(int steps, Look look) override;
    void clearProgress() override;
    bool windowActive() const override;
    void callForAttention() override;

private:
    HWND button() const;
    HWND window_;
    ITaskbarList3* list_ = nullptr;
};

}  // namespace tarn::win32
