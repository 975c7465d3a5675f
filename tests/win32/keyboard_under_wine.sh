#!/usr/bin/env bash
# tarn.exe driven by the keyboard alone, as a person would on Windows, under Wine on a virtual
# display with a window manager (openbox), in the designed focus order:
#   1000 in "Up to", Tab x6 and Space (uncheck "Open results when finished"), Shift+Tab x5 and
#   Space (Generate): an "Info" box, and primes.txt holds the 168 primes up to 1000;
#   Tab, 97, Tab, Space (Test): a "Results" box;
#   a long job closed by the window manager (Alt+F4) ends the program within seconds with a
#   resumable checkpoint; the next start asks about it, Resume continues it, and a second close
#   leaves every prime up to the checkpoint, byte for byte (against primesieve).
# Screenshots of each step go to SHOTS when it is given.
# Usage: keyboard_under_wine.sh TARN_EXE [SHOTS]
set -euo pipefail
if [ -z "${KEYBOARD_UNDER_DISPLAY:-}" ]; then
    export KEYBOARD_UNDER_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi
exe="$(realpath "$1")" shots="${2:-}"
. "$(dirname "$0")/display_prefix.sh"
export LC_ALL=C.UTF-8
work="$(mktemp -d)"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wineserver -k 2>/dev/null; wineserver -w; rm -rf "$work"' EXIT
folder="$work/Tarn ü"
mkdir "$folder"
cp "$exe" "$folder/tarn.exe"
: >"$folder/portable.txt"  # a portable copy: its files beside it
main="Brindle - Tarn - Prime Numbers"

fail() { echo "FAILED: $*"; [ -n "$shots" ] && import -window root "$shots/failure.png"; exit 1; }
shot() { [ -z "$shots" ] || { sleep 0.3; import -window root "$shots/$1.png"; }; }
# Waits for a window of that exact title and gives it the focus.
window() {
    local id=""
    for _ in $(seq 200); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)" && [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || fail "no window \"$1\""
    timeout 5 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    sleep 0.3
    echo "$id"
}
keys() { xdotool key --delay 80 "$@"; }
start() { (cd "$folder" && exec wine ./tarn.exe) & program=$!; }
# The program ends by itself within seconds.
ended() {
    for _ in $(seq 150); do
        kill -0 "$program" 2>/dev/null || return 0
        sleep 0.1
    done
    fail "the program did not end after the close"
}
size() { stat -c %s "$folder/primes.txt" 2>/dev/null || echo 0; }
grown() { # past $1 bytes
    for _ in $(seq 300); do [ "$(size)" -gt "$1" ] && return; sleep 0.05; done
    fail "primes.txt did not grow past $1 bytes"
}
interrupted() { # the checkpoint of a stopped job: " <candidate>  <limit>  1 "
    local line
    line="$(tr -d '\r' <"$folder/primes.ini")"
    [[ "$line" =~ ^\ ([0-9]+)\ \ ([0-9]+)\ \ 1\ $ ]] || fail "checkpoint: $line"
    [ "${BASH_REMATCH[1]}" -lt "${BASH_REMATCH[2]}" ] || fail "checkpoint at its end: $line"
    candidate="${BASH_REMATCH[1]}"
}

start
window "$main" >/dev/null
shot form1
xdotool type --delay 80 1000
keys Tab Tab Tab Tab Tab Tab space shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
window Info >/dev/null
shot generate_info
[ "$(tr -d '\r' <"$folder/primes.txt" | wc -l)" -eq 168 ] || fail "primes.txt: $(wc -l <"$folder/primes.txt") lines"
cmp <(tr -d '\r' <"$folder/primes.txt") <(primesieve 1000 -p) || fail "primes.txt is not the primes to 1000"
keys Return
window "$main" >/dev/null
keys Tab
xdotool type --delay 80 97
keys Tab space
window Results >/dev/null
shot test_results
keys Return

# A long job, closed by the window manager.
window "$main" >/dev/null
keys shift+Tab shift+Tab shift+Tab
xdotool type --delay 80 100000000000
keys Tab space
grown 2000000
keys alt+F4
ended
interrupted
first="$candidate"

# The next start asks about it; Resume (Shift+Tab x3 from "Up to") continues it.
start
window Info >/dev/null
shot startup_prompt
keys Return
window "$main" >/dev/null
before="$(size)"
keys shift+Tab shift+Tab shift+Tab space
grown $((before + 2000000))
keys alt+F4
ended
interrupted
[ "$candidate" -gt "$first" ] || fail "the resume did not go on from $first"
cmp <(tr -d '\r' <"$folder/primes.txt") <(primesieve "$candidate" -p) ||
    fail "primes.txt is not every prime up to $candidate"
echo "keyboard run: 168 primes, Results box, stopped at $first, resumed and stopped at $candidate"
