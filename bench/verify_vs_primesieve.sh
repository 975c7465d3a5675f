#!/usr/bin/env bash
# Times `tarn-cli verify` of the primes up to the limit against the only other way to check
# them, `primesieve -p | sed | cmp`, and against `tarn-cli generate` writing the same file,
# alternating them (best of 3 each): both ratios ours/theirs and our peak memory.
# Usage: bench/verify_vs_primesieve.sh [build-dir] [limit]
set -euo pipefail

limit="${2:-1000000000}"
# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh" "${1:-}" verify
"$cli" --folder "$work" generate "$limit" >/dev/null
ours() { timed "$cli" --folder "$work" verify; }
generating() { timed "$cli" --folder "$work" generate "$limit"; }
theirs() { timed sh -c "primesieve $limit -p | sed 's/\$/\r/' | cmp - '$work/primes.txt'"; }

o=() g=() t=()
ourPeak=0
for _ in 1 2 3; do
    ours; o+=("$wall")
    [ "$peak" -gt "$ourPeak" ] && ourPeak=$peak
    generating; g+=("$wall")
    theirs; t+=("$wall")
done
"$cli" --folder "$work" verify >/dev/null || { echo "verify rejected a correct file" >&2; exit 1; }
bo=$(best "${o[@]}") bg=$(best "${g[@]}") bt=$(best "${t[@]}")
printf 'limit %s, %s cores, %s bytes\n' "$limit" "$(nproc)" "$(stat -c %s "$work/primes.txt")"
printf 'verify %.2f s, generate %.2f s, primesieve | sed | cmp %.2f s\n' "$bo" "$bg" "$bt"
awk -v o="$bo" -v g="$bg" -v t="$bt" \
    'BEGIN { printf "verify/(primesieve|sed|cmp) %.3f   verify/generate %.2f\n", o / t, o / g }'
printf 'tarn-cli verify peak memory: %.1f MiB\n' "$(awk -v p="$ourPeak" 'BEGIN { print p / 1024 }')"
