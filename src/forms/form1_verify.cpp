// Main > Verify results: the results file proved against its checkpoint on a worker, like a job:
// it holds the folder's lock, shows its progress and stops with "Cancel all calculations".
#include "forms/config.hpp"
#include "forms/form1_presenter.hpp"
#include "forms/texts.hpp"
#include "generation/texts.hpp"
#include "generation/verify/verify_results.hpp"

namespace tarn::forms {

void Form1Presenter::verify_Click() {
    if (refuseWhileJobRuns() || !lockJobFolder()) return;
    jobStop_.clear();
    jobRunning_ = true;
    VerifyOptions options;
    // Called on the worker once it knows the numbers it sieves; drawn on the window's thread.
    options.onSieving = [this](std::int64_t from, std::int64_t to) {
        thread_.post([this, from, to] { startJobDisplay(to, from); });
    };
    runOnWorker(
        thread_,
        [this, options] { return verifyFolder(folder_, jobStop_, &jobProgress_, options); },
        [this](const VerifyReport& report) {
            releaseJob();
            const bool correct = report.outcome == VerifyReport::Outcome::Correct;
            if (correct) view_.setProgress(jobSteps_ = kBarSteps);
            if (!closingRequested_) {
                const bool stopped = report.outcome == VerifyReport::Outcome::Stopped;
                showJobEnded(correct   ? Taskbar::Look::Normal
                             : stopped ? Taskbar::Look::Paused
                                       : Taskbar::Look::Failed);
                say(stopped ? std::string(kAllStoppedMessage) : report.text,
                    stopped ? kCommandTitle : kInfoTitle);
            }
            endJob();
        });
}

}  // namespace tarn::forms
