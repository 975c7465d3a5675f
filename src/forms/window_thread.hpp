// The window's thread as the forms see it: long work goes to a worker and its end comes back to
// the window's thread, in the order it was handed over, and a ticker drives a progress display.
// Each toolkit implements it once (Qt's event loop, the Win32 message queue); tests run it by
// hand.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tarn::forms {

class WindowThread {
public:
    virtual ~WindowThread() = default;
    // Runs `work` on a worker thread, then `done` on the window's thread once `work` has
    // returned, after every task the worker posted before it.
    virtual void runOnWorker(std::function<void()> work, std::function<void()> done) = 0;
    // From any thread: runs `task` on the window's thread, after everything posted before it.
    virtual void post(std::function<void()> task) = 0;
    // Calls `tick` on the window's thread every `interval` until stopTicking; one ticker each.
    virtual void startTicking(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    virtual void stopTicking() = 0;
    virtual bool ticking() const = 0;
    // Blocks until every worker has returned, for an owner that goes away and has asked them to
    // stop; the ends not yet run are dropped.
    virtual void waitForWorkers() = 0;
};

// runOnWorker with a result: `work()` on the worker, `done(result)` on the window's thread.
template <typename Work, typename Done>
void runOnWorker(WindowThread& thread, Work work, Done done) {
    using Result = std::invoke_result_t<Work>;
    auto result = std::make_shared<std::optional<Result>>();
    thread.runOnWorker([result, work = std::move(work)]() mutable { result->emplace(work()); },
                       [result, done = std::move(done)]() mutable { done(std::move(**result)); });
}

}  // namespace tarn::forms
