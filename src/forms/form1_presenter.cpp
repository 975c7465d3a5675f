// The main window's frame: the read-me, the web link, the results file handed to another
// program, the split window, and closing, which waits for the workers' stop paths.
#include "forms/form1_presenter.hpp"

#include "core/app_folder.hpp"
#include "core/file_names.hpp"
#include "forms/texts.hpp"
#include "tools/results_size.hpp"
#include "tools/texts.hpp"

namespace tarn::forms {

Form1Presenter::Form1Presenter(Form1View& view, MessageBox& messages, Shell& shell,
                               WindowThread& thread, std::string folder)
    : view_(view),
      messages_(messages),
      shell_(shell),
      thread_(thread),
      folder_(std::move(folder)) {}

Form1Presenter::~Form1Presenter() {
    // The workers use this presenter's state: they stop and end before it goes.
    numberStop_.request();
    jobStop_.request();
    thread_.waitForWorkers();
}

void Form1Presenter::say(const std::string& text, std::string_view title) {
    messages_.show(text, std::string(title));
}

void Form1Presenter::reportLaunch(const std::string& failure) {
    if (!failure.empty()) say(failure, kInfoTitle);
}

void Form1Presenter::readme_Click() {
    const std::string path = readmePath_.empty() ? folder_ + kReadmeFileName : readmePath_;
    if (FileExists(path)) reportLaunch(shell_.openInTextEditor(path));
}

void Form1Presenter::Command4_Click() {
    reportLaunch(shell_.openUrl(std::string(kMakerWebAddress)));
}

void Form1Presenter::spllit_Click() {
    // One split window at a time, loaded afresh after it was closed.
    if (!split_) {
        split_ = &view_.openSplitWindow();
        split_->whenClosed([this] { splitWindowClosed(); });
        split_->Form_Load();
    }
    view_.showSplitWindow();
}

void Form1Presenter::splitWindowClosed() {
    split_ = nullptr;
    view_.destroySplitWindow();
    closeIfAsked();
}

void Form1Presenter::exit_Click() {
    if (Form_QueryUnload()) view_.closeWindow();
}

bool Form1Presenter::Form_QueryUnload() {
    // Every way out stops a running worker through its stop path, so that a job's checkpoint
    // describes the results file left behind and a split's last file ends with a whole record.
    closingRequested_ = true;
    numberStop_.request();
    jobStop_.request();
    if (split_) split_->closeWithOwner();
    if (!busy()) return true;
    waitingToClose_ = true;
    view_.hideWindow();
    return false;
}

void Form1Presenter::endSession() {
    if (Form_QueryUnload()) return;
    // The ends are not waited for: they would run in an event loop the session may not give.
    thread_.waitForWorkers();
    if (split_) split_->waitForSplit();
}

void Form1Presenter::closeIfAsked() {
    if (!waitingToClose_ || busy()) return;
    waitingToClose_ = false;
    view_.closeWindow();
}

void Form1Presenter::show_Click() {
    OpenResultsFile(OpenMode::OnRequest, resultsFilePath(folder_));
}

void Form1Presenter::OpenResultsFile(OpenMode mode, const std::string& path) {
    // An unchecked "Open results when finished" means the user wants nothing opened.
    if (mode == OpenMode::AfterJob && !view_.openWhenFinished()) return;

    double figure = 0.0;
    if (mode == OpenMode::AfterJob || FileExists(path))
        figure = sizeFigure(fileLength(path).value_or(0));
    MessageBox::Answer answer = MessageBox::Answer::Ok;
    if (isLargeFigure(figure))
        answer = messages_.show(largeFileQuestion(figure), std::string(kInfoTitle),
                                MessageBox::Buttons::OkCancel);
    if (mode == OpenMode::OnRequest && !FileExists(path)) return;
    reportLaunch(answer == MessageBox::Answer::Ok ? shell_.openInTextEditor(path)
                                                  : shell_.showOpenWith(path));
}

}  // namespace tarn::forms
