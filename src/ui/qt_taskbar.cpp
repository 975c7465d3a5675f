#include "ui/qt_taskbar.hpp"

#include <QApplication>
#include <QWidget>
#include <cmath>

#include "forms/config.hpp"
#include "ui/config.hpp"
#include "ui/shell/launcher_entry.hpp"

namespace tarn::ui {

// The launcher entry has no paused or failed look; it keeps the share.
void QtTaskbar::showProgress(int steps, Look) {
    const double share = static_cast<double>(steps) / forms::kBarSteps;
    // Four updates a second would flood the session bus with repeats; the end is always sent.
    if (shown_ &&
        (share == *sent_ || (std::abs(share - *sent_) < kLauncherProgressStep && share < 1)))
        return;
    send(share);
}

void QtTaskbar::clearProgress() {
    if (shown_) send(std::nullopt);
}

void QtTaskbar::send(std::optional<double> share) {
    showLauncherProgress(share);
    sent_ = share;
    shown_ = share.has_value();
}

bool QtTaskbar::windowActive() const { return window_.isActiveWindow(); }

void QtTaskbar::callForAttention() { QApplication::alert(&window_); }

}  // namespace tarn::ui
