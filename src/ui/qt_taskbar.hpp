// The taskbar of a Qt window: the work's progress on the program's launcher entry, and
// QApplication::alert (the urgency hint on X11, a flashing button on Windows) for attention.
#pragma once

#include <optional>

#include "forms/taskbar.hpp"

class QWidget;

namespace tarn::ui {

class QtTaskbar final : public forms::Taskbar {
public:
    explicit QtTaskbar(QWidget& window) : window_(window) {}

    void showProgress(int steps, Look look) override;
    void clearProgress() override;
    bool windowActive() const override;
    void callForAttention() override;

private:
    void send(std::optional<double> share);
    QWidget& window_;
    std::optional<double> sent_;  // what the launcher entry shows
    bool shown_ = false;
};

}  // namespace tarn::ui
