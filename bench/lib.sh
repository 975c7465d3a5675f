# shellcheck shell=bash
# Set-up shared by the benchmarks that time tarn-cli against primesieve: sourced with the
# build folder (default build/release) and a name for the work folder. Leaves $root, $build,
# $cli and $work (removed on exit), and installs primesieve and GNU time when missing.

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/release}"
cli="$build/tarn-cli"
[ -x "$cli" ] || { echo "no $cli: build first" >&2; exit 1; }

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
need=()
command -v primesieve >/dev/null || need+=(primesieve)
[ -x /usr/bin/time ] || need+=(time)
if [ ${#need[@]} -gt 0 ]; then
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

work="$(mktemp -d "$root/build/bench-$2.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# Runs one command; its wall seconds go to $wall, its peak memory in kB to $peak, and the share
# of one core it used, in percent, to $cpu. The disk has nothing left to write when it starts, so
# that no run pays for the writeback of the one before.
# shellcheck disable=SC2034
timed() {
    sync
    /usr/bin/time -f '%e %M %P' -o "$work/time" "$@" >/dev/null 2>&1
    read -r wall peak cpu < "$work/time"
    cpu=${cpu%\%}
}
# The smallest of its arguments.
best() { printf '%s\n' "$@" | sort -g | head -1; }
# A copy of the file $1 to $2 made durable, timed as above: what a program that only moved the
# same bytes to the same disk would take. It writes over what $2 holds, as each job after the
# first writes over the last one's file (on this machine's disk a copy to a new file right after
# another program's took two to four times as long).
copySync() { timed dd if="$1" of="$2" bs=8M conv=fsync status=none; }
