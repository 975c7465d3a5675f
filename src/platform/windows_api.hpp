// The Win32 API as every Windows source of the program includes it: without the min and max
// macros, which would break std::min, std::max and numeric_limits.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// The forms' message box seam shares the name of this macro; the program calls MessageBoxW.
#undef MessageBox
