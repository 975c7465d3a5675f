#!/usr/bin/env bash
# Runs a Windows test program of the cross build under Wine on a virtual X display of its own,
# for tests that create windows. Used as the program's emulator by ctest.
exec xvfb-run -a -s "-screen 0 1024x768x24" "$(dirname "$0")/../../cmake/wine-run.sh" "$@"
