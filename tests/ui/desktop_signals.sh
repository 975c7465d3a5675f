#!/usr/bin/env bash
# The Qt window's signals outside itself, on a virtual X display with a window manager (openbox)
# and a private session bus: DesktopSignals.* of the window tests, while dbus-monitor listens for
# the launcher entry's signals. The progress must rise while the job runs and be taken away at
# its end.
# Usage: desktop_signals.sh TARN_UI_TESTS
set -euo pipefail
if [ -z "${DESKTOP_SIGNALS_SESSION:-}" ]; then
    export DESKTOP_SIGNALS_SESSION=1
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
tests="$1"
export LC_ALL=C.UTF-8
log="$(mktemp)"
openbox >/dev/null 2>&1 &
wm=$!
dbus-monitor --session "type='signal',interface='com.canonical.Unity.LauncherEntry'" >"$log" &
monitor=$!
trap 'kill $wm $monitor 2>/dev/null; rm -f "$log" "$log.run"' EXIT
sleep 1
QT_QPA_PLATFORM=xcb "$tests" --gtest_filter='DesktopSignals.*' | tee "$log.run"
grep -q '^\[       OK \] DesktopSignals' "$log.run" || { echo "the test did not run"; exit 1; }
sleep 0.5
# One line per signal: the entry's name, the progress and whether it shows.
updates="$(awk '/member=Update/ { if (n++) print line; line = "" }
    /string "application:/ { line = $2 }
    /double/ { line = line " " $NF }
    /boolean/ { line = line " " $NF }
    END { if (n) print line }' "$log")"
echo "$updates" | awk '
    $1 != "\"application://tarn.desktop\"" { print "wrong entry: " $0; bad = 1 }
    $3 == "true" { if ($2 < last) { print "progress fell: " $0; bad = 1 }; last = $2; shown++ }
    $3 == "true" && $2 > 0 && $2 < 1 { between++ }
    END {
        if (shown < 3 || !between) { print "progress shown " shown " times"; bad = 1 }
        if ($3 != "false") { print "not cleared at the end: " $0; bad = 1 }
        exit bad
    }' || { echo "$updates"; exit 1; }
echo "the window demanded attention; the launcher entry's progress rose $(echo "$updates" | grep -c true) times and was cleared"
