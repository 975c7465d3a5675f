// What a window shows outside itself while long work runs, the platform's way: the work's
// progress on its taskbar button (Windows) or on its launcher entry (the docks and task managers
// of Linux desktops), and a call for attention when the work ends while the user looks at
// another window. The presenters decide when; each toolkit implements it once, tests record it.
#pragma once

#include "core/outcome.hpp"

namespace tarn::forms {

class Taskbar {
public:
    enum class Look { Normal, Paused, Failed };

    virtual ~Taskbar() = default;
    // `steps` of kBarSteps done; Paused while the work stops, Failed once it failed.
    virtual void showProgress(int steps, Look look) = 0;
    virtual void clearProgress() = 0;
    // Whether the user's keyboard is in this window.
    virtual bool windowActive() const = 0;
    // Flashes the taskbar button, or marks the window urgent, until the user brings it forward.
    virtual void callForAttention() = 0;
};

// The taskbar of a window that has none to show: tests of other things, and a toolkit without.
class NoTaskbar final : public Taskbar {
public:
    void showProgress(int, Look) override {}
    void clearProgress() override {}
    bool windowActive() const override { return true; }
    void callForAttention() override {}
};

// Work has ended: its last look stays on the button while its message is up (the caller clears
// it afterwards), and a user who looks at another window is called.
void showWorkEnded(Taskbar& taskbar, int steps, Taskbar::Look look);

// The look work ends with: full when done, paused when stopped, failed otherwise.
Taskbar::Look lookOf(Outcome::Kind kind);

}  // namespace tarn::forms
