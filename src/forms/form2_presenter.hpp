// Everything the split window decides, free of any toolkit: the folder it starts in, the count's
// entry rule, the lock of the results file's folder, the split on a worker, "Cancel" and the
// final message. A toolkit's split window forwards its events to the handlers and implements
// Form2View.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/folder_lock.hpp"
#include "core/stop_signal.hpp"
#include "forms/form2_view.hpp"
#include "forms/message_box.hpp"
#include "forms/shell.hpp"
#include "forms/taskbar.hpp"
#include "forms/window_thread.hpp"
#include "tools/split_results.hpp"

namespace tarn::forms {

class Form2Presenter {
public:
    // `dataFolder` holds the results file (one trailing separator).
    Form2Presenter(Form2View& view, MessageBox& messages, Shell& shell, WindowThread& thread,
                   std::string dataFolder);

    // Where the window shows a split's progress and calls for attention outside itself; none
    // until given. It must outlive the presenter.
    void setTaskbar(Taskbar& taskbar) { taskbar_ = &taskbar; }

    void Form_Load();       // the documents folder in the list and the line
    void Dir1_Change();     // the list's current folder changed
    void Command1_Click();  // Split
    void Command2_Click();  // Close / Cancel

    // The window is asked to close (Command2 or its title bar). True: it may close now. False:
    // a split runs; it is stopped and the window hides until its final message was shown.
    bool Form_QueryUnload();
    // The main window closes: the window closes at once, or hides and closes once its split,
    // stopped, has ended; no final message is shown then.
    void closeWithOwner();
    // Called once the window has closed for good (hidden), so that its owner lets it go.
    void whenClosed(std::function<void()> closed) { closed_ = std::move(closed); }
    // Blocks until a running split's worker has returned, every file it wrote whole.
    void waitForSplit() { thread_.waitForWorkers(); }

    bool running() const { return running_; }

    // Stops a split that still runs and waits for it.
    ~Form2Presenter();
    Form2Presenter(const Form2Presenter&) = delete;
    Form2Presenter& operator=(const Form2Presenter&) = delete;

private:
    void splitEnded(const SplitResult& result);
    void close();
    void showSplitProgress();

    Form2View& view_;
    MessageBox& messages_;
    Shell& shell_;
    WindowThread& thread_;
    std::string dataFolder_;
    std::string closeCaption_;  // the designed caption of Command2
    bool running_ = false;
    bool closeWhenDone_ = false;
    bool quiet_ = false;  // closed with the main window: no final message
    std::function<void()> closed_;
    // SplitStopRequested: shared with the worker, which may outlive a press of "Cancel".
    std::shared_ptr<StopSignal> splitStopRequested_;
    // The results file's folder, held from the start of a split until its worker has finished.
    FolderLock splitLock_;
    NoTaskbar noTaskbar_;
    Taskbar* taskbar_ = &noTaskbar_;
    // Shared with the worker, like the stop request; the share read of the file's length.
    std::shared_ptr<SplitProgress> splitProgress_;
    std::uint64_t splitInputBytes_ = 0;
    int splitSteps_ = 0;  // of kBarSteps, as last shown
};

}  // namespace tarn::forms
