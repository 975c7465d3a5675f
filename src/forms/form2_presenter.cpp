#include "forms/form2_presenter.hpp"

#include <algorithm>

#include "core/file_names.hpp"
#include "forms/config.hpp"
#include "forms/texts.hpp"
#include "tools/results_size.hpp"
#include "tools/split_entry.hpp"

namespace tarn::forms {

Form2Presenter::Form2Presenter(Form2View& view, MessageBox& messages, Shell& shell,
                               WindowThread& thread, std::string dataFolder)
    : view_(view),
      messages_(messages),
      shell_(shell),
      thread_(thread),
      dataFolder_(std::move(dataFolder)) {}

Form2Presenter::~Form2Presenter() {
    // The window can go with its owner while a split runs: it stops at its next record, and no
    // thread writes files behind the program's back.
    if (splitStopRequested_) splitStopRequested_->request();
    thread_.waitForWorkers();
}

void Form2Presenter::Form_Load() {
    closeCaption_ = view_.closeButtonCaption();
    view_.setFolderListPath(shell_.documentsFolder());
    view_.setChosenFolderLine(view_.folderListPath());
}

void Form2Presenter::Dir1_Change() { view_.setChosenFolderLine(view_.folderListPath()); }

void Form2Presenter::Command1_Click() {
    // The window is modeless and nothing is disabled, so a split can be asked for while one
    // runs; a job on the same files (here or elsewhere) is kept off by the folder's lock.
    if (running_) {
        messages_.show(std::string(kSplitAlreadyRunningMessage), std::string(kInfoTitle));
        return;
    }
    const std::string input = resultsFilePath(dataFolder_);
    const std::string prefix = splitNamePrefix(view_.chosenFolderLine());
    const EntryResult count = parseRecordsPerFile(view_.recordsText(), entrySeparator(shell_));
    if (!count.accepted()) {
        messages_.show(count.message, std::string(kInfoTitle));
        return;
    }
    // A job of the main window, another window or tarn-cli may be on the same files.
    std::string refusal;
    std::optional<FolderLock> lock = lockForWork(dataFolder_, refusal);
    if (!lock) {
        messages_.show(refusal, std::string(kInfoTitle));
        return;
    }
    splitLock_ = std::move(*lock);
    splitStopRequested_ = std::make_shared<StopSignal>();
    splitProgress_ = std::make_shared<SplitProgress>();
    splitInputBytes_ = fileLength(input).value_or(0);
    running_ = true;
    view_.setCloseButtonCaption(std::string(kSplitCancelCaption));
    showSplitProgress();
    thread_.startTicking(kProgressInterval, [this] { showSplitProgress(); });
    runOnWorker(
        thread_,
        [input, prefix, perFile = count.number->whole(), stop = splitStopRequested_,
         progress = splitProgress_] {
            SplitOptions options;
            options.progress = progress.get();
            return splitResultsFile(input, prefix, perFile, *stop, options);
        },
        [this](const SplitResult& result) { splitEnded(result); });
}

void Form2Presenter::Command2_Click() {
    if (Form_QueryUnload()) close();
}

bool Form2Presenter::Form_QueryUnload() {
    if (!running_) return true;
    // Closed during a split, by "Cancel" or by the title bar: stop it, and keep the window
    // (hidden) until the worker has handed back its result.
    splitStopRequested_->request();
    closeWhenDone_ = true;
    view_.hideWindow();
    return false;
}

void Form2Presenter::closeWithOwner() {
    quiet_ = true;
    Command2_Click();
}

void Form2Presenter::close() {
    view_.hideWindow();
    if (closed_) closed_();
}

// The share of the results file read so far.
void Form2Presenter::showSplitProgress() {
    const auto read = static_cast<double>(splitProgress_->bytesRead.load());
    const double share = splitInputBytes_ == 0 ? 0 : read / static_cast<double>(splitInputBytes_);
    splitSteps_ = static_cast<int>(std::min(share, 1.0) * kBarSteps);
    taskbar_->showProgress(splitSteps_, splitStopRequested_->requested() ? Taskbar::Look::Paused
                                                                         : Taskbar::Look::Normal);
}

void Form2Presenter::splitEnded(const SplitResult& result) {
    thread_.stopTicking();
    running_ = false;
    splitLock_.release();
    view_.setCloseButtonCaption(closeCaption_);
    const std::string resultsPath = resultsFilePath(dataFolder_);
    const Outcome::Kind kind = outcomeOf(result, resultsPath).kind;
    // A window closed during the split goes once its message is read, and one closed with the
    // main window shows none: nothing to call for.
    if (!closeWhenDone_ && !quiet_)
        showWorkEnded(*taskbar_, kind == Outcome::Kind::Done ? kBarSteps : splitSteps_,
                      lookOf(kind));
    if (!quiet_) messages_.show(splitReport(result, resultsPath), std::string(kInfoTitle));
    taskbar_->clearProgress();
    view_.splitFinished();
    if (std::exchange(closeWhenDone_, false)) close();
}

}  // namespace tarn::forms
