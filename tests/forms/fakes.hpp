// Recording stand-ins for what the windows' logic talks to: the message box, the shell, the
// window's thread (workers on real threads, their ends run when the test lets the window's
// thread work) and the views of both windows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "forms/form1_view.hpp"
#include "forms/form2_presenter.hpp"
#include "forms/form2_view.hpp"
#include "forms/message_box.hpp"
#include "forms/shell.hpp"
#include "forms/taskbar.hpp"
#include "forms/window_thread.hpp"

namespace tarn::test {

class FakeMessageBox final : public forms::MessageBox {
public:
    struct Shown {
        std::string text, title;
        Buttons buttons;
    };
    Answer show(const std::string& text, const std::string& title, Buttons buttons) override {
        shown.push_back({text, title, buttons});
        // A modal box runs the window's events while it is up.
        if (const auto modalLoop = std::exchange(whileShown, nullptr)) modalLoop();
        return std::exchange(nextAnswer, Answer::Ok);
    }
    // An empty message when none was shown, so that a check fails instead of the test program.
    Shown last() const { return shown.empty() ? Shown{} : shown.back(); }
    // The last message as "<title>: <text>", to compare with said().
    std::string lastSaid() const { return said(last().title, last().text); }
    static std::string said(std::string_view title, std::string_view text) {
        return std::string(title) + ": " + std::string(text);
    }

    std::vector<Shown> shown;
    Answer nextAnswer = Answer::Ok;    // the answer to the next question; the later ones get OK
    std::function<void()> whileShown;  // runs once, inside the next box
};

// Records the taskbar's calls in order as "progress STEPS LOOK", "attention" and "clear", each
// after "|" once a message has been shown since the last call.
class FakeTaskbar final : public forms::Taskbar {
public:
    explicit FakeTaskbar(const FakeMessageBox& messages) : messages_(messages) {}
    void showProgress(int steps, Look look) override {
        note("progress " + std::to_string(steps) + " " + "NPF"[static_cast<int>(look)]);
    }
    void clearProgress() override { note("clear"); }
    bool windowActive() const override { return active; }
    void callForAttention() override { note("attention"); }

    std::string calls;
    bool active = true;

private:
    void note(const std::string& call) {
        if (messages_.shown.size() != seen_) calls += "|", seen_ = messages_.shown.size();
        calls += call + ";";
    }
    const FakeMessageBox& messages_;
    std::size_t seen_ = 0;
};

// Every launch is recorded and answers `failure` (empty for success).
class FakeShell final : public forms::Shell {
public:
    std::string openInTextEditor(const std::string& path) override { return note(edited, path); }
    std::string showOpenWith(const std::string& path) override { return note(openedWith, path); }
    std::string openUrl(const std::string& url) override { return note(urls, url); }
    std::string documentsFolder() override { return documents; }
    std::string decimalPoint() override { return point; }
    std::string note(std::vector<std::string>& calls, const std::string& argument) {
        return calls.push_back(argument), failure;
    }

    std::vector<std::string> edited, openedWith, urls;
    std::string documents = "/tmp", failure, point = ".";
};

// The window's thread is the test's: what the workers hand back waits until work() runs it.
class TestWindowThread final : public forms::WindowThread {
public:
    ~TestWindowThread() override { waitForWorkers(); }
    void runOnWorker(std::function<void()> work, std::function<void()> done) override {
        ++running_;
        workers_.emplace_back([this, work = std::move(work), done = std::move(done)]() mutable {
            work();
            post([this, done = std::move(done)] { --running_, done(); });
        });
    }
    void post(std::function<void()> task) override {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        wake_.notify_one();
    }
    void startTicking(std::chrono::milliseconds, std::function<void()> tick) override {
        tick_ = std::move(tick);
    }
    void stopTicking() override { tick_ = nullptr; }
    bool ticking() const override { return tick_ != nullptr; }
    void waitForWorkers() override {
        for (std::thread& worker : workers_)
            if (worker.joinable()) worker.join();
    }

    // Runs what was handed back, and a tick, until `done` (by default: until no worker is left),
    // 20 s at most.
    bool work(const std::function<bool()>& done = {}) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (done ? !done() : running_ > 0 || pending()) {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_until(lock, until, [&] { return !tasks_.empty(); })) return false;
            std::function<void()> task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            if (tick_) tick_();
        }
        return true;
    }
    int running() const { return running_; }

private:
    bool pending() {
        const std::lock_guard lock(mutex_);
        return !tasks_.empty();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    std::function<void()> tick_;
    int running_ = 0;  // touched on the test's thread only
};

struct FakeForm1View final : forms::Form1View {
    std::string limitText() const override { return limit; }
    void setLimitText(const std::string& text) override { limit = text; }
    bool enumerate() const override { return enumerated; }
    void setEnumerate(bool on) override { enumerated = on; }
    bool openWhenFinished() const override { return openAfterJob; }
    void setInfoLine(const std::string& text) override { info = text; }
    void setElapsedLine(const std::string& text) override { elapsed = text; }
    void setProgress(int steps) override { progress = steps; }
    std::string numberText() const override { return number; }
    void setFactorization(const std::string& text) override { factorization = text; }
    void setStatusLine(const std::string& text) override { status = text; }
    forms::Form2Presenter& openSplitWindow() override { return openSplit(); }
    void showSplitWindow() override { ++splitShown; }
    void destroySplitWindow() override { ++splitDestroyed; }
    void hideWindow() override { hidden = true; }
    void closeWindow() override { ++closed; }
    void jobFinished() override { ++jobsFinished; }

    std::string limit = "100", info = "INFO:", elapsed, number, factorization, status;
    bool enumerated = false, openAfterJob = true, hidden = false;
    int progress = 0, splitShown = 0, splitDestroyed = 0, closed = 0, jobsFinished = 0;
    std::function<forms::Form2Presenter&()> openSplit;
};

struct FakeForm2View final : forms::Form2View {
    std::string folderListPath() const override { return folder; }
    void setFolderListPath(const std::string& path) override { folder = path; }
    std::string chosenFolderLine() const override { return line; }
    void setChosenFolderLine(const std::string& text) override { line = text; }
    std::string recordsText() const override { return records; }
    std::string closeButtonCaption() const override { return closeCaption; }
    void setCloseButtonCaption(const std::string& text) override { closeCaption = text; }
    void hideWindow() override { hidden = true; }
    void splitFinished() override { ++finished; }

    std::string folder = "/", line, records = "1000", closeCaption = "Close";
    bool hidden = false;
    int finished = 0;
};

}  // namespace tarn::test
