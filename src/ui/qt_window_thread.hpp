// The window's thread of a Qt window: workers from a pool of the program's own, their outcomes
// and the posted tasks delivered through the window's event queue (so in order, and never to a
// window that is gone), and a QTimer as the ticker.
#pragma once

#include <QFuture>
#include <QObject>
#include <QTimer>
#include <vector>

#include "forms/window_thread.hpp"

namespace tarn::ui {

class QtWindowThread final : public forms::WindowThread {
public:
    // Delivers to `window`'s thread, and only while `window` lives.
    explicit QtWindowThread(QObject& window);
    ~QtWindowThread() override { waitForWorkers(); }

    void runOnWorker(std::function<void()> work, std::function<void()> done) override;
    void post(std::function<void()> task) override;
    void startTicking(std::chrono::milliseconds interval, std::function<void()> tick) override;
    void stopTicking() override;
    bool ticking() const override { return ticker_.isActive(); }
    void waitForWorkers() override;

private:
    QObject& window_;
    QTimer ticker_;
    QMetaObject::Connection tick_;
    std::vector<QFuture<void>> workers_;
};

}  // namespace tarn::ui
