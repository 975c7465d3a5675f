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
#include "core/stop_signal.hpp"
#include "forms/form1_view.hpp"
#include "forms/message_box.hpp"
#include "forms/shell.hpp"
#include "forms/window_thread.hpp"
#include "generation/generation_job.hpp"

namespace tarn::forms {

class Form1Presenter {
public:
    // `folder` holds primes.txt, primes.ini and README.txt (one trailing separator). Everything
    // given must outlive the presenter; the window thread's callbacks must not outlive it.
    Form1Presenter(Form1View& view, MessageBox& messages, Shell& shell, WindowThread& thread,
                   std::string folder);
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
    void spllit_Click();    // Main > Split Result File
    void exit_Click();      // Main > Exit
    void readme_Click();    // Help > Readme

    // The user, the system or the session asks the window to close. Every running worker is
    // stopped through its stop path. True: the window may close now. False: it hides and stays
    // until the workers have finished, then the presenter calls closeWindow().
    bool Form_QueryUnload();

    const std::string& folder() const { return folder_; }
    bool jobRunning() const { return jobRunning_; }
    bool numberCommandRunning() const { return numberRunning_; }

private:
    // ...the presenter's state, as the logic of the window needs it.
    Form1View& view_;
    MessageBox& messages_;
    Shell& shell_;
    WindowThread& thread_;
    std::string folder_;
    std::string readmePath_;
    bool jobRunning_ = false;
    bool numberRunning_ = false;
};

}  // namespace tarn::forms
