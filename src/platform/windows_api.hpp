// The Win32 API as every Windows source of the program includes it: without the min and max
// macros, which would break std::min, std::max and numeric_limits.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
