// What the desktop program settles around its QApplication: whether a window system can be had
// at all (without one, a line saying so and status 1, never Qt's abort), and the names and icon
// by which the desktop knows the program.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace tarn::ui {

// The installed desktop entry, share/applications/tarn.desktop, without its suffix: docks and
// Wayland compositors match the windows with their launcher, its icon and its progress by it.
inline constexpr char kDesktopFileName[] = "tarn";

// Whether Qt may look for a window system: it was asked for a platform (-platform NAME, or
// QT_QPA_PLATFORM) or the session names an X or a Wayland display. `variable` gives an
// environment variable's value, "" when unset.
bool displayNamed(std::span<const std::string_view> args,
                  const std::function<std::string(const char*)>& variable);

// Before the QApplication: when no display is named, writes kNoDisplay to standard error and is
// false. Otherwise it is true, and a window system that then cannot be started (a display named
// but out of reach) ends the program with the same line and status 1.
bool displayMayBeReached(int argc, char** argv);

// After the QApplication: the program's name and version, its desktop entry, and the icon every
// window of it carries.
void nameApplication();

}  // namespace tarn::ui
