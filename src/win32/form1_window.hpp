// The main window: the dialog IDD_Form1 built from form1.ui with its menu, a view of
// forms::Form1Presenter. It owns the split window while one is open.
#pragma once

#include <memory>
#include <string>

#include "forms/form1_presenter.hpp"
#include "platform/windows_api.hpp"
#include "win32/dialog_controls.hpp"
#include "win32/form2_window.hpp"
#include "win32/message_queue_thread.hpp"
#include "win32/win32_taskbar.hpp"

namespace tarn::win32 {

class Form1Window final : public forms::Form1View {
public:
    // `folder` holds the results, the checkpoint and README.txt (one trailing separator). The
    // window is created hidden: Form_Load, then show().
    Form1Window(forms::MessageBox& messages, forms::Shell& shell, std::string folder);
    ~Form1Window() override;

    HWND dialog() const { return dialog_; }
    forms::Form1Presenter& presenter() { return *presenter_; }
    // The split window while it is open, else null.
    Form2Window* splitWindow() { return split_.get(); }
    // The window has closed for good and the program may end.
    bool closed() const { return closed_; }

    void Form_Load() { presenter_->Form_Load(); }
    void show();

    std::string limitText() const override;
    void setLimitText(const std::string& text) override;
    bool enumerate() const override;
    void setEnumerate(bool on) override;
    bool openWhenFinished() const override;
    void setInfoLine(const std::string& text) override;
    void setElapsedLine(const std::string& text) override;
    void setProgress(int steps) override;
    std::string numberText() const override;
    void setFactorization(const std::string& text) override;
    void setStatusLine(const std::string& text) override;
    forms::Form2Presenter& openSplitWindow() override;
    void showSplitWindow() override;
    void destroySplitWindow() override;
    void hideWindow() override;
    void closeWindow() override;

    // The dialog's messages (dialogProcOf); false for those the dialog handles itself.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    void command(int id);
    void endSession();
    void closeForGood();

    forms::MessageBox& messages_;
    forms::Shell& shell_;
    HWND dialog_ = nullptr;
    MessageQueueThread thread_;
    std::unique_ptr<DesignedLooks> looks_;
    std::unique_ptr<Win32Taskbar> taskbar_;  // outlives the presenter
    std::unique_ptr<forms::Form1Presenter> presenter_;
    std::unique_ptr<Form2Window> split_;
    std::unique_ptr<Form2Window> retired_;  // closed, destroyed from the message loop
    bool closed_ = false;
};

}  // namespace tarn::win32
