/*
 * Leaves the launcher progress untouched on Windows, where it is not shown.
 */
#include "ui/shell/launcher_entry.hpp"

namespace tarn::ui {

void showLauncherProgress(std::optional<double>) {}

}  // namespace tarn::ui
