// The split window: the dialog IDD_Form2 built from form2.ui, a view of forms::Form2Presenter.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "forms/form2_presenter.hpp"
#include "platform/windows_api.hpp"
#include "win32/dialog_controls.hpp"
#include "win32/folder_list.hpp"
#include "win32/message_queue_thread.hpp"
#include "win32/win32_taskbar.hpp"

namespace tarn::win32 {

class Form2Window final : public forms::Form2View {
public:
    // Created hidden; the main window's logic loads and closes it.
    Form2Window(forms::MessageBox& messages, forms::Shell& shell, std::string dataFolder);
    ~Form2Window() override;

    HWND dialog() const { return dialog_; }
    forms::Form2Presenter& presenter() { return *presenter_; }

    std::string folderListPath() const override;
    void setFolderListPath(const std::string& path) override;
    std::string chosenFolderLine() const override;
    void setChosenFolderLine(const std::string& text) override;
    std::string recordsText() const override;
    std::string closeButtonCaption() const override;
    void setCloseButtonCaption(const std::string& text) override;
    void hideWindow() override;

    // The dialog's messages (dialogProcOf); false for those the dialog handles itself.
    bool handle(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    void command(int id, int code);
    void openFolder();

    HWND dialog_ = nullptr;
    MessageQueueThread thread_;
    std::optional<FolderList> folders_;
    std::unique_ptr<DesignedLooks> looks_;
    std::unique_ptr<Win32Taskbar> taskbar_;  // outlives the presenter
    std::unique_ptr<forms::Form2Presenter> presenter_;
};

}  // namespace tarn::win32
