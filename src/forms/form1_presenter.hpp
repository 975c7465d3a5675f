// Everything the main window decides, free of any toolkit: the entry checks and which message
// says what, the generation job's start, progress, stop, report and failure, the results file
// handed to the text editor after a job, start-up and closing, Test and Factorize, the read-me
// and the web link. A toolkit's window forwards its controls' events to the handlers, named
// after the form's own, and implements Form1View.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "core/folder_lock.hpp"
#include "core/outcome.hpp"
#include "core/stop_signal.hpp"
#include "forms/form1_view.hpp"
#include "forms/form2_presenter.hpp"
#include "forms/message_box.hpp"
#include "forms/shell.hpp"
#include "forms/taskbar.hpp"
#include "forms/window_thread.hpp"
#include "generation/jobs/generation_job.hpp"

namespace tarn::forms {

class Form1Presenter {
public:
    // `folder` holds primes.txt, primes.ini and README.txt (one trailing separator). Everything
    // given must outlive the presenter; the window thread's callbacks must not outlive it.
    Form1Presenter(Form1View& view, MessageBox& messages, Shell& shell, WindowThread& thread,
                   std::string folder);
    // Stops whatever still runs and waits for it.
    ~Form1Presenter();
    Form1Presenter(const Form1Presenter&) = delete;
    Form1Presenter& operator=(const Form1Presenter&) = delete;

    // Where the window shows a job's progress and calls for attention outside itself; none until
    // given. It must outlive the presenter.
    void setTaskbar(Taskbar& taskbar) { taskbar_ = &taskbar; }

    // Where "Readme" looks instead of `folder`: an installed copy reads the installed one.
    void setReadmePath(std::string path) { readmePath_ = std::move(path); }

    // Start-up, before the window is first shown: the checkpoint is made sure of and the user
    // told about a stopped job.
    void Form_Load();

    void Command1_Click();  // Generate
    void Command2_Click();  // Test
    void Command3_Click();  // Resume
    void Command4_Click();  // the web link
    void Command5_Click();  // Cancel all calculations
    void Command6_Click();  // Factorize
    void show_Click();      // Main > Show results
    void verify_Click();    // Main > Verify results
    void spllit_Click();    // Main > Split Result File
    void exit_Click();      // Main > Exit
    void readme_Click();    // Help > Readme

    // The user or the system asks the window to close. Every running worker, the split window's
    // too, is stopped through its stop path, and the split window closes. True: the window may
    // close now. False: the presenter has hidden it, and calls closeWindow() once the workers
    // have finished.
    bool Form_QueryUnload();
    // The session ends: as Form_QueryUnload, then blocks until every worker has returned, its
    // checkpoint written and its files whole. The window then closes for good without asking
    // again, and the process may end.
    void endSession();

    const std::string& folder() const { return folder_; }
    bool jobRunning() const { return jobRunning_; }
    bool numberCommandRunning() const { return numberRunning_; }

private:
    enum class OpenMode { OnRequest, AfterJob };
    void OpenResultsFile(OpenMode mode, const std::string& path);
    void say(const std::string& text, std::string_view title);
    void reportLaunch(const std::string& failure);
    void closeIfAsked();
    bool busy() const { return jobRunning_ || numberRunning_ || split_ != nullptr; }
    void splitWindowClosed();

    // Test and Factorize.
    bool refuseWhileNumberCommandRuns();
    void finishTest(std::int64_t number, int code);
    void finishFactorize(const std::string& line, bool stopped);

    // Generation and resume jobs.
    bool refuseWhileJobRuns();
    bool lockJobFolder(FolderLock::Kind kind = FolderLock::Kind::Exclusive);
    void startJobDisplay(std::int64_t limit, std::int64_t position);
    void refreshJobDisplay();
    // The job's display stops and its files are free again, before any message is shown.
    void releaseJob();
    void finishJob(const JobResult& job, const Outcome& outcome);
    // The one place an outcome of a job, resume or check becomes a message and
    // the taskbar's last look.
    void showOutcome(const Outcome& outcome);
    void endJob();

    Form1View& view_;
    MessageBox& messages_;
    Shell& shell_;
    WindowThread& thread_;
    std::string folder_;
    std::string readmePath_;  // empty: README.txt in folder_
    NoTaskbar noTaskbar_;
    Taskbar* taskbar_ = &noTaskbar_;

    // Test/Factorize and the jobs have stop requests of their own, so that a test started
    // while a job runs cannot swallow the job's pending stop; "Cancel all calculations"
    // and closing the window raise both.
    StopSignal numberStop_;
    StopSignal jobStop_;
    bool closingRequested_ = false;
    bool waitingToClose_ = false;      // hidden until the workers have ended
    Form2Presenter* split_ = nullptr;  // the open split window's logic
    bool numberRunning_ = false;
    bool jobRunning_ = false;
    // Held from the start of a job or resume until its worker has finished.
    FolderLock jobLock_;

    JobProgress jobProgress_;
    std::int64_t jobLimit_ = 0;
    int jobSteps_ = 0;  // of kBarSteps, as last shown
    std::chrono::steady_clock::time_point jobStart_;
};

}  // namespace tarn::forms
