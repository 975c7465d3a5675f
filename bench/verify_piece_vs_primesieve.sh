#!/usr/bin/env bash
# Times `tarn-cli verify` of an enumerated split piece high up (by default the 394 401 primes
# from 100 000 000 003 on, serial numbers from 4 118 054 814), which must count every prime
# below its start, against `primesieve START-1 -q` counting those same primes, alternating them
# (best of 3 each), and prints the ratio ours/theirs.
# Usage: bench/verify_piece_vs_primesieve.sh [build-dir] [start] [span]
set -euo pipefail

start="${2:-100000000000}"
span="${3:-10000000}"
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh" "${1:-}" piece
before=$(primesieve $((start - 1)) -q)
primesieve "$start" $((start + span)) -p |
    awk -v n="$before" '{ printf "%.0f;%s\r\n", ++n, $0 }' >"$work/piece.txt"
"$cli" verify "$work/piece.txt" >/dev/null || { echo "verify rejected a correct piece" >&2; exit 1; }
ours() { timed "$cli" verify "$work/piece.txt"; }
theirs() { timed primesieve $((start - 1)) -q; }

o=() t=()
for _ in 1 2 3; do
    ours; o+=("$wall")
    theirs; t+=("$wall")
done
bo=$(best "${o[@]}") bt=$(best "${t[@]}")
printf 'piece of %s records from %s, %s cores\n' "$(wc -l <"$work/piece.txt")" "$start" "$(nproc)"
printf 'verify %.2f s, primesieve count %.2f s\n' "$bo" "$bt"
awk -v o="$bo" -v t="$bt" 'BEGIN { printf "verify/(primesieve count) %.2f\n", o / t }'
