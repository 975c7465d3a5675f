// The window's thread of the Win32 window: workers are std::threads, and everything they hand back
// travels as a private message to a hidden message-only window, so it arrives in order and also
// while a modal message box runs its own loop. The ticker is a timer of that window for the same
// reason: a modal loop dispatches a window's timer but swallows a thread timer.
#pragma once

#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

#include "forms/window_thread.hpp"
#include "platform/windows_api.hpp"

namespace tarn::win32 {

class MessageQueueThread final : public forms::WindowThread {
public:
    // On the window's thread, which must pump messages.
    MessageQueueThread();
    // Waits for the workers; what they handed back and was not yet run is dropped.
    ~MessageQueueThread() override;
    MessageQueueThread(const MessageQueueThread&) = delete;
    MessageQueueThread& operator=(const MessageQueueThread&) = delete;

    void runOnWorker(std::function<void()> work, std::function<void()> done) override;
    void post(std::function<void()> task) override;
    void startTicking(std::chrono::milliseconds interval, std::function<void()> tick) override;
    void stopTicking() override;
    bool ticking() const override { return static_cast<bool>(tick_); }

    void waitForWorkers() override;

private:
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void runNextTask();

    HWND window_ = nullptr;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    std::list<std::thread> workers_;
    std::function<void()> tick_;
};

}  // namespace tarn::win32
