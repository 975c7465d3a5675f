#include "forms/taskbar.hpp"

namespace tarn::forms {

void showWorkEnded(Taskbar& taskbar, int steps, Taskbar::Look look) {
    taskbar.showProgress(steps, look);
    if (!taskbar.windowActive()) taskbar.callForAttention();
}

}  // namespace tarn::forms
