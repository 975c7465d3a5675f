#!/usr/bin/env bash
# Screenshots of both windows of tarn.exe under Wine, at 96 and 144 dots per inch, for the README:
# doc/win32-form1-<dpi>dpi.png and doc/win32-form2-<dpi>dpi.png. A Wine prefix of its own holds the
# resolution (HKCU\Control Panel\Desktop\LogPixels), so the tests' prefix keeps its own.
# Usage: screenshots_under_wine.sh TARN_EXE DOC_FOLDER
set -euo pipefail
if [ -z "${SCREENSHOTS_UNDER_DISPLAY:-}" ]; then
    export SCREENSHOTS_UNDER_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi
exe="$(realpath "$1")" doc="$(realpath "$2")"
export WINEDEBUG=-all LC_ALL=C.UTF-8
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix"
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
wineserver -w
# A documents folder of its own rather than the home folder Wine links it to.
documents="$WINEPREFIX/drive_c/users/$(id -un)/Documents"
rm -rf "$documents"
mkdir -p "$documents/Primes" "$documents/Reports"
mkdir "$work/Tarn"
cp "$exe" "$work/Tarn/tarn.exe"
: >"$work/Tarn/portable.txt"

window() {
    for _ in $(seq 200); do
        id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)" && [ -n "$id" ] &&
            break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window \"$1\""; exit 1; }
    timeout 5 xdotool windowactivate --sync "$id" >/dev/null 2>&1 || true
    sleep 0.5
}

for dpi in 96 144; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    wineserver -w
    (cd "$work/Tarn" && exec wine ./tarn.exe) &
    program=$!
    window "Brindle - Tarn - Prime Numbers"
    import -frame -window "$id" "$doc/win32-form1-${dpi}dpi.png"
    # Main > Split Result File, by the keyboard.
    xdotool key --delay 150 F10 Down Down Down Return
    window "Split Results File"
    import -frame -window "$id" "$doc/win32-form2-${dpi}dpi.png"
    xdotool key --delay 150 alt+F4
    window "Brindle - Tarn - Prime Numbers"
    xdotool key alt+F4
    wait "$program"
    wineserver -w
done
echo "screenshots in $doc"
