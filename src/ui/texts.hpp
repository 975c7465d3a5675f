// The desktop program's own sentences, those said before any window exists.
#pragma once

namespace tarn::ui {

// Said on standard error, with exit status 1, when no window system can be had.
inline constexpr char kNoDisplay[] =
    "tarn needs a graphical desktop, and none can be reached here; tarn-cli does the same work "
    "on the command line (tarn-cli --help, or scripts/run test 97 in the source folder).";

}  // namespace tarn::ui
