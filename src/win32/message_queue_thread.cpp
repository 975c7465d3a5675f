#include "win32/message_queue_thread.hpp"

#include <utility>

namespace tarn::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TarnMessageQueue";
constexpr UINT kTaskMessage = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;

void registerClassOnce() {
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
}

}  // namespace

MessageQueueThread::MessageQueueThread() {
    registerClassOnce();
    window_ = CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&windowProc));
}

MessageQueueThread::~MessageQueueThread() {
    waitForWorkers();
    DestroyWindow(window_);
}

void MessageQueueThread::waitForWorkers() {
    for (std::thread& worker : workers_)
        if (worker.joinable()) worker.join();
    // Their ends would join them again, for an owner that is gone.
    const std::lock_guard lock(mutex_);
    tasks_.clear();
    workers_.clear();
}

void MessageQueueThread::runOnWorker(std::function<void()> work, std::function<void()> done) {
    const auto slot = workers_.emplace(workers_.end());
    // The posted end runs on this thread, after this call has stored the thread in its slot.
    *slot = std::thread([this, slot, work = std::move(work), done = std::move(done)]() mutable {
        work();
        post([this, slot, done = std::move(done)] {
            slot->join();
            workers_.erase(slot);
            done();
        });
    });
}

void MessageQueueThread::post(std::function<void()> task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    PostMessageW(window_, kTaskMessage, 0, 0);
}

void MessageQueueThread::startTicking(std::chrono::milliseconds interval,
                                      std::function<void()> tick) {
    tick_ = std::move(tick);
    SetTimer(window_, kTickTimer, static_cast<UINT>(interval.count()), nullptr);
}

void MessageQueueThread::stopTicking() {
    KillTimer(window_, kTickTimer);
    tick_ = nullptr;
}

// One task a message: a task that shows a modal box lets the next ones run inside its loop, still
// in order.
void MessageQueueThread::runNextTask() {
    std::function<void()> task;
    {
        const std::lock_guard lock(mutex_);
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
    }
    task();
}

LRESULT CALLBACK MessageQueueThread::windowProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    auto* self = reinterpret_cast<MessageQueueThread*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == kTaskMessage) {
        self->runNextTask();
        return 0;
    }
    if (self && message == WM_TIMER && wParam == kTickTimer) {
        // The tick may stop the ticker; it runs from a copy.
        if (const std::function<void()> tick = self->tick_) tick();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tarn::win32
