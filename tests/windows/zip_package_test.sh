#!/usr/bin/env bash
# The portable Windows package: `cpack -G ZIP` gives tarn-<version>-win64.zip, one folder of that
# name holding the programs (tarn.exe when the window is built), which need no DLL beside them and
# carry the version, README.txt, LICENSE.txt and portable.txt. Unpacked, its tarn-cli.exe keeps
# its files beside itself.
# Usage: zip_package_test.sh CPACK BUILD_DIR VERSION
set -euo pipefail
cpack="$1" build="$2" version="$3"
export WINEDEBUG=-all
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
"$cpack" -G ZIP -B "$out" --config "$build/CPackConfig.cmake" >/dev/null
name="tarn-$version-win64"
programs=(tarn-cli.exe)
[ -f "$build/tarn.exe" ] && programs+=(tarn.exe)
names="$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$out/$name.zip")"
expected="$(printf "$name/%s\n" LICENSE.txt README.txt portable.txt "${programs[@]}" | sort)"
[ "$names" = "$expected" ] || { echo "zip holds:"; echo "$names"; exit 1; }
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$out/$name.zip" "$out"
for exe in "${programs[@]}"; do
    # Only system DLLs: the C++ runtime and threads are linked in.
    imports="$(x86_64-w64-mingw32-objdump -p "$out/$name/$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z')"
    if grep -qE 'libstdc|libgcc|libwinpthread' <<<"$imports"; then
        echo "$exe needs DLLs: $imports"
        exit 1
    fi
    # What Explorer's "Details" shows.
    resources="$(x86_64-w64-mingw32-windres -i "$out/$name/$exe" -J coff -O rc | grep 'VALUE "')"
    for value in "FileVersion\", \"$version\"" "ProductVersion\", \"$version\"" \
        'ProductName", "Tarn"' "OriginalFilename\", \"$exe\"" 'LegalCopyright", "Copyright'; do
        grep -qF "$value" <<<"$resources" || { echo "$exe: no $value in: $resources"; exit 1; }
    done
    # Folders deeper than 260 characters work where Windows allows them.
    grep -qa '<longPathAware [^>]*>true</longPathAware>' "$out/$name/$exe" ||
        { echo "$exe is not long-path aware"; exit 1; }
done
# The window opens no console.
subsystem="$(x86_64-w64-mingw32-objdump -p "$build/tarn.exe" | sed -n 's/^Subsystem\s*//p')"
[[ "$subsystem" == *"(Windows GUI)" ]] || { echo "tarn.exe is not a GUI program: $subsystem"; exit 1; }
# Asked before any job, so that a wrong answer writes nothing into the Wine prefix.
folder="$(wine "$out/$name/tarn-cli.exe" --help | sed -n 's/^ *--folder [^=]*=\([^ ]*\).*/\1/p' | tr -d '\r')"
[ "$(winepath -u "$folder")" = "$out/$name/" ] ||
    { echo "the unpacked copy's folder is $folder"; exit 1; }
(cd "$out" && wine "$name/tarn-cli.exe" generate 1000 >/dev/null)
[ "$(wc -l <"$out/$name/primes.txt")" -eq 168 ] || { echo "no primes.txt beside tarn-cli.exe"; exit 1; }
echo "$name.zip: $(tr '\n' ' ' <<<"$names")"
