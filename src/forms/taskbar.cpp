/*
 * Ends a window's work on its taskbar and maps each outcome kind to the look its work ends with.
 */
#include "forms/taskbar.hpp"

namespace tarn::forms {

void showWorkEnded(Taskbar& taskbar, int steps, Taskbar::Look look) {
    taskbar.showProgress(steps, look);
    if (!taskbar.windowActive()) taskbar.callForAttention();
}

Taskbar::Look lookOf(Outcome::Kind kind) {
    switch (kind) {
        case Outcome::Kind::Done:
            return Taskbar::Look::Normal;
        case Outcome::Kind::Stopped:
            return Taskbar::Look::Paused;
        case Outcome::Kind::Refused:
        case Outcome::Kind::Failed:
        case Outcome::Kind::Wrong:
            break;
    }
    // Refused, failed and wrong outcomes, and any value outside the enum, fall through to Failed.
    return Taskbar::Look::Failed;
}

}  // namespace tarn::forms
