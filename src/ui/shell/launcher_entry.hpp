// The work's progress on the program's launcher entry outside the window, where the platform
// has one: on Linux the com.canonical.Unity.LauncherEntry signal on the session bus, which KDE
// Plasma's task manager and GNOME's docks read, keyed by the installed .desktop file
// (launcher_entry_linux.cpp). The Qt build for Windows shows none (launcher_entry_windows.cpp;
// the native Win32 window has its own taskbar progress).
#pragma once

#include <optional>

namespace tarn::ui {

// The share done from 0 to 1, or nothing to take the progress away.
void showLauncherProgress(std::optional<double> share);

}  // namespace tarn::ui
