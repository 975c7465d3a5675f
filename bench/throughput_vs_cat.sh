#!/usr/bin/env bash
# Where the disk is not the limit: `tarn-cli generate` of the primes up to the limit into a folder
# on tmpfs (/dev/shm), against `cat` copying the same bytes from tmpfs to tmpfs, alternating them
# (best of 3 each). Each run writes a new file: replacing the last run's would time the freeing
# of its pages as well (about 0.08 s for ours and cat alike). Prints both rates in GB/s and the
# ratio ours/theirs.
# Usage: bench/throughput_vs_cat.sh [build-dir] [limit]
set -euo pipefail

limit="${2:-1000000000}"
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh" "${1:-}" throughput
ram="$(mktemp -d /dev/shm/tarn-throughput.XXXXXX)"
trap 'rm -rf "$work" "$ram"' EXIT
ours() {
    rm -f "$ram/primes.txt" "$ram/primes.ini"
    timed "$cli" --folder "$ram" generate "$limit"
}
theirs() {
    rm -f "$ram/copy.txt"
    timed sh -c "cat '$ram/primes.txt' >'$ram/copy.txt'"
}

o=() t=()
for _ in 1 2 3; do
    ours; o+=("$wall")
    theirs; t+=("$wall")
done
bytes=$(stat -c %s "$ram/primes.txt")
cmp -s "$ram/primes.txt" "$ram/copy.txt" || { echo "the copy differs" >&2; exit 1; }
bo=$(best "${o[@]}") bt=$(best "${t[@]}")
printf 'limit %s, %s cores, %s bytes on tmpfs\n' "$limit" "$(nproc)" "$bytes"
awk -v o="$bo" -v t="$bt" -v b="$bytes" 'BEGIN {
    printf "generate %.2f s (%.2f GB/s), cat %.2f s (%.2f GB/s)\n", o, b / o / 1e9, t, b / t / 1e9
    printf "generate/cat %.2f\n", o / t }'
