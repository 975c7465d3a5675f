#!/usr/bin/env bash
# The Windows installer, in a Wine prefix of its own: `cpack -G NSIS` gives
# tarn-<version>-win64-setup.exe, whose finish page offers to run Tarn and show the read-me; a
# silent install starts nothing and puts the programs, README.txt and the licence in Program
# Files\Tarn (no portable.txt), a Start menu entry and an "Apps & features" entry with the
# version; the installed tarn-cli.exe runs and keeps its files in %LOCALAPPDATA%\Tarn; a silent
# uninstall removes all of that and leaves the user's files.
# Usage: installer_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack="$1" build="$2" version="$3"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix"
trap 'wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

"$cpack" -G NSIS -B "$work/out" --config "$build/CPackConfig.cmake" >/dev/null
setup="$work/out/tarn-$version-win64-setup.exe"
[ -f "$setup" ] || fail "no $setup: $(ls "$work/out")"
if [ -f "$build/tarn.exe" ]; then
    # The finish page offers to run the window (ticked) and to show the read-me.
    script="$(cat "$work/out/_CPack_Packages/win64/NSIS/project.nsi")"
    for entry in 'MUI_FINISHPAGE_RUN_TEXT "Run Tarn"' 'MUI_FINISHPAGE_SHOWREADME_TEXT "Show Readme"' \
        'Exec .*explorer\.exe" "\$INSTDIR\\tarn\.exe"' \
        'Exec .*explorer\.exe" "\$INSTDIR\\README\.txt"'; do
        grep -q "$entry" <<<"$script" || fail "the finish page has no $entry"
    done
    ! grep -q 'MUI_FINISHPAGE_RUN_NOTCHECKED' <<<"$script" || fail "Run Tarn is not ticked"
fi
wineboot --init >/dev/null 2>&1
wineserver -w

wine "$setup" /S
# A silent install starts nothing: Wine ends with the installer, no tarn.exe left running in it.
in_prefix() {
    for p in $(pgrep -f "$1"); do
        grep -qxz "WINEPREFIX=$WINEPREFIX" "/proc/$p/environ" 2>/dev/null && ps -o args= -p "$p"
    done
}
timeout 120 wineserver -w || fail "a silent install left running: $(in_prefix 'tarn.*\.exe')"
installed="$WINEPREFIX/drive_c/Program Files/Tarn"
programs=(tarn-cli.exe)
[ -f "$build/tarn.exe" ] && programs+=(tarn.exe)
for f in "${programs[@]}" README.txt LICENSE.txt Uninstall.exe; do
    [ -f "$installed/$f" ] || fail "not installed: $f (in it: $(ls "$installed" 2>&1))"
done
[ ! -e "$installed/portable.txt" ] || fail "the installed copy is marked portable"
# The versions Explorer shows in "Details".
for exe in "${programs[@]}"; do
    resources="$(x86_64-w64-mingw32-windres -i "$installed/$exe" -J coff -O rc)"
    grep -qF "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" || fail "$exe: no version $version"
done
menu="$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Tarn/*.lnk' -printf '%f\n' | sort)"
expected_menu="Tarn read-me.lnk
Uninstall.lnk"
[ -f "$build/tarn.exe" ] && expected_menu="Tarn read-me.lnk
Tarn.lnk
Uninstall.lnk"
[ "$menu" = "$expected_menu" ] || fail "Start menu: $menu"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarn'
entry="$(wine reg query "$key" | tr -d '\r')"
for value in "DisplayVersion.*$version" "Publisher.*Brindle" 'DisplayIcon.*Tarn\\tarn' \
    'UninstallString.*Uninstall\.exe'; do
    grep -q "$value" <<<"$entry" || fail "uninstall entry without $value: $entry"
done

cli() { wine "$installed/tarn-cli.exe" "$@" | tr -d '\r'; }
[ "$(cli --version)" = "tarn-cli $version" ] || fail "installed tarn-cli --version: $(cli --version)"
local_data="$(winepath -u "$(wine cmd /c echo '%LOCALAPPDATA%' | tr -d '\r')")/Tarn"
(cd "$work" && cli generate 1000 >/dev/null)
[ "$(wc -l <"$local_data/primes.txt")" -eq 168 ] || fail "no primes.txt in $local_data"
[ -f "$local_data/primes.ini" ] || fail "no primes.ini in $local_data"
[ ! -e "$installed/primes.txt" ] || fail "the installed copy wrote into Program Files"

wine "$installed/Uninstall.exe" /S
# The uninstaller runs from a copy of itself that it starts and leaves running.
wineserver -w
[ ! -e "$installed" ] || fail "left behind: $(ls "$installed")"
[ -z "$(find "$WINEPREFIX/drive_c" -path '*Start Menu/Programs/Tarn*')" ] || fail "Start menu kept"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall entry is still there"
[ "$(wc -l <"$local_data/primes.txt")" -eq 168 ] && [ -f "$local_data/primes.ini" ] ||
    fail "the uninstaller touched the user's files"
echo "installed, ran with its files in $local_data, uninstalled"
