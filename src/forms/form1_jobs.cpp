// Generate, Resume and start-up. A job runs on a worker; the window shows its progress a few
// times a second and reports its outcome once the worker has finished with the files.
#include <algorithm>

#include "forms/config.hpp"
#include "forms/form1_presenter.hpp"
#include "forms/texts.hpp"
#include "generation/jobs/limit_entry.hpp"
#include "generation/jobs/outcomes.hpp"
#include "generation/jobs/startup_check.hpp"
#include "generation/texts.hpp"

namespace tarn::forms {

void Form1Presenter::Form_Load() {
    closingRequested_ = false;
    const StartupCheck check = checkCheckpointAtStartup(folder_);
    if (!check.readFailure.empty()) say(check.readFailure, kInfoTitle);
    if (check.showInterruptedPrompt) say(std::string(kInterruptedPrompt), kInfoTitle);
}

bool Form1Presenter::refuseWhileJobRuns() {
    if (!jobRunning_) return false;
    say(std::string(kJobBusy), kInfoTitle);
    return true;
}

// Takes the folder's lock for a job, a resume or a check, or tells why it cannot.
bool Form1Presenter::lockJobFolder(FolderLock::Kind kind) {
    std::string refusal;
    std::optional<FolderLock> lock = lockForWork(folder_, refusal, kind);
    if (!lock) {
        say(refusal, kInfoTitle);
        return false;
    }
    jobLock_ = std::move(*lock);
    return true;
}

void Form1Presenter::Command1_Click() {
    if (refuseWhileJobRuns()) return;
    const bool enumerated = view_.enumerate();
    const EntryResult entry = readLimitEntry(view_.limitText(), entrySeparator(shell_));
    if (!entry.accepted()) {
        say(entry.message, kInfoTitle);
        return;
    }
    const std::int64_t limit = entry.number->whole();
    if (!lockJobFolder()) return;
    jobStop_.clear();
    jobRunning_ = true;
    startJobDisplay(limit, 0);
    const JobSpec spec{folder_, limit, enumerated};
    runOnWorker(
        thread_, [this, spec] { return runJob(spec, jobStop_, &jobProgress_); },
        [this](const JobResult& result) { finishJob(result, outcomeOf(result)); });
}

void Form1Presenter::Command3_Click() {
    if (refuseWhileJobRuns() || !lockJobFolder()) return;
    jobStop_.clear();
    jobRunning_ = true;
    // The events come from the worker; what they show is drawn on the window's thread.
    ResumeEvents events;
    events.onGathering = [this] {
        thread_.post([this] { view_.setInfoLine(std::string(kGatheringInfoLine)); });
    };
    events.onContinuing = [this](const ResumeStart& start) {
        thread_.post([this, start] {
            view_.setInfoLine(std::string(kDoingResumeInfoLine));
            view_.setLimitText(std::to_string(start.limit));
            if (start.enumerated) view_.setEnumerate(true);
            startJobDisplay(start.limit, start.resumePoint);
        });
    };
    runOnWorker(
        thread_, [this, events] { return runResume(folder_, jobStop_, &jobProgress_, events); },
        [this](const ResumeResult& result) {
            if (result.status == ResumeResult::Status::NothingToResume) return endJob();
            finishJob(result.job, outcomeOf(result));
        });
}

void Form1Presenter::startJobDisplay(std::int64_t limit, std::int64_t position) {
    jobLimit_ = limit;
    jobStart_ = std::chrono::steady_clock::now();
    jobProgress_.currentTurnStart = position;
    refreshJobDisplay();
    thread_.startTicking(kProgressInterval, [this] { refreshJobDisplay(); });
}

void Form1Presenter::refreshJobDisplay() {
    // The bar runs from naught to the limit, also for a resumed job.
    const double share = jobShare(jobProgress_.currentTurnStart.load(), 0, jobLimit_);
    jobSteps_ = static_cast<int>(share * kBarSteps);
    view_.setProgress(jobSteps_);
    // A stop asked for shows until the worker has stopped.
    taskbar_->showProgress(jobSteps_,
                           jobStop_.requested() ? Taskbar::Look::Paused : Taskbar::Look::Normal);
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - jobStart_);
    view_.setElapsedLine(elapsedTimeText(elapsed));
}

void Form1Presenter::releaseJob() {
    // A resume that ends while reading the file never showed any progress.
    if (thread_.ticking()) refreshJobDisplay();
    thread_.stopTicking();
    jobRunning_ = false;  // before any message: the job's files are free again
    jobLock_.release();
}

void Form1Presenter::finishJob(const JobResult& job, const Outcome& outcome) {
    releaseJob();
    showOutcome(outcome);
    if (outcome.kind == Outcome::Kind::Done && !closingRequested_) {
        view_.setInfoLine(completionInfoLine(job));
        OpenResultsFile(OpenMode::AfterJob, job.resultsPath);
    }
    endJob();
}

void Form1Presenter::showOutcome(const Outcome& outcome) {
    if (outcome.kind == Outcome::Kind::Done) view_.setProgress(jobSteps_ = kBarSteps);
    if (closingRequested_) return;  // a window that closes shows nothing
    showWorkEnded(*taskbar_, jobSteps_, lookOf(outcome.kind));
    switch (outcome.kind) {
        case Outcome::Kind::Stopped:
            say(outcome.text, kCommandTitle);
            return;
        case Outcome::Kind::Done:
        case Outcome::Kind::Refused:
        case Outcome::Kind::Failed:
        case Outcome::Kind::Wrong:
            say(outcome.text, kInfoTitle);
            return;
    }
}

void Form1Presenter::endJob() {
    taskbar_->clearProgress();
    jobRunning_ = false;
    jobLock_.release();
    view_.jobFinished();
    closeIfAsked();
}

}  // namespace tarn::forms
