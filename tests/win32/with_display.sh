#!/usr/bin/env bash
# Runs a Windows test program of the cross build under Wine on a virtual X display of its own,
# for tests that create windows. Used as the program's emulator by ctest; the tests that use it
# take turns (RESOURCE_LOCK wine_display), and each leaves no Wine process behind.
here="$(dirname "$0")"
. "$here/display_prefix.sh"
code=0
xvfb-run -a -s "-screen 0 1024x768x24" "$here/../../cmake/wine-run.sh" "$@" || code=$?
wineserver -k 2>/dev/null
wineserver -w
exit "$code"
