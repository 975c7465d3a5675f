#!/usr/bin/env bash
# The Windows package: `cpack -G ZIP` gives tarn-cli-<version>-win64.zip holding tarn-cli.exe and
# the window tarn.exe (a GUI program), which need no DLL beside them, README.txt and LICENSE.txt.
# Usage: zip_package_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack="$1" build="$2" version="$3"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$cpack" -G ZIP -B "$out" --config "$build/CPackConfig.cmake" >/dev/null
zip="$out/tarn-cli-$version-win64.zip"
names="$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")"
expected="tarn-cli-$version-win64/LICENSE.txt
tarn-cli-$version-win64/README.txt
tarn-cli-$version-win64/tarn-cli.exe
tarn-cli-$version-win64/tarn.exe"
[ "$names" = "$expected" ] || { echo "zip holds:"; echo "$names"; exit 1; }
# Only system DLLs: the C++ runtime and threads are linked in.
for exe in tarn-cli.exe tarn.exe; do
    imports="$(x86_64-w64-mingw32-objdump -p "$build/$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')"
    if echo "$imports" | grep -qE 'libstdc|libgcc|libwinpthread'; then
        echo "$exe needs DLLs: $imports"
        exit 1
    fi
done
# The window opens no console.
subsystem="$(x86_64-w64-mingw32-objdump -p "$build/tarn.exe" | sed -n 's/^Subsystem\s*//p')"
[[ "$subsystem" == *"(Windows GUI)" ]] || { echo "tarn.exe is not a GUI program: $subsystem"; exit 1; }
echo "$zip: $names"
