#!/usr/bin/env bash
# tarn-cli.exe stopped by Ctrl-C under Wine, in a folder with a non-ASCII name: Wine turns SIGINT
# into the console's CTRL_C_EVENT, the event a Windows user's Ctrl-C raises. The job leaves exit
# code 3 and a checkpoint that a resume takes to the file of one uninterrupted run.
# Both builds on one folder: while either one's job runs there, the other's is refused with exit
# code 2 and leaves the running job's file alone.
# A lock file that no job may write (a folder in its place) lets neither build's job in.
# Usage: stop_under_wine.sh TARN_CLI_EXE LINUX_TARN_CLI
set -euo pipefail
cli="$1" linux="$2"
export WINEDEBUG=-all LC_ALL=C.UTF-8
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stopped="$work/Primzahlen ü 素数" whole="$work/whole" held="$work/held"
mkdir "$stopped" "$whole" "$held"
limit=400000000

size() { stat -c %s "$1" 2>/dev/null || echo 0; }
wait_for_records() {
    for _ in $(seq 600); do
        [ "$(size "$1/primes.txt")" -gt 1000000 ] && return
        sleep 0.05
    done
}
# The other build's job on FOLDER is refused and leaves its running file alone.
refused() {
    local folder="$1" before code=0
    shift
    before="$(size "$folder/primes.txt")"
    "$@" --folder "$folder" generate 1000 >"$work/other.out" 2>"$work/other.err" || code=$?
    [ "$code" -eq 2 ] || { echo "$1: exit code $code, not 2: $(cat "$work/other.err")"; exit 1; }
    grep -q "^Another Tarn job is working on the files in " "$work/other.err" ||
        { cat "$work/other.err"; exit 1; }
    [ "$(size "$folder/primes.txt")" -ge "$before" ] || { echo "$1 cut the file"; exit 1; }
}

locked="$work/locked"
mkdir -p "$locked/primes.lock"
for program in "wine $cli" "$linux"; do
    code=0
    $program --folder "$locked" generate 1000 >/dev/null 2>"$work/err" || code=$?
    [ "$code" -eq 2 ] && grep -q "^The lock file .*primes.lock could not be taken: " "$work/err" ||
        { echo "$program over a lock file that is a folder: $code: $(cat "$work/err")"; exit 1; }
    [ ! -e "$locked/primes.txt" ] || { echo "$program wrote beside a lock it did not hold"; exit 1; }
done

"$linux" --folder "$held" generate 100000000000 --threads 1 >/dev/null 2>&1 &
linux_job=$!
wait_for_records "$held"
refused "$held" wine "$cli"
kill -TERM "$linux_job"
code=0
wait "$linux_job" || code=$?
[ "$code" -eq 3 ] || { echo "the Linux job ended with $code, not 3"; exit 1; }

# `wine` becomes the Windows process itself, so $! is the process the signal must reach.
wine "$cli" --folder "$stopped" generate "$limit" >"$work/out" 2>"$work/err" &
job=$!
wait_for_records "$stopped"
refused "$stopped" "$linux"
kill -INT "$job"
code=0
wait "$job" || code=$?
[ "$code" -eq 3 ] || { echo "exit code $code, not 3: $(cat "$work/err")"; exit 1; }
[ "$(cat "$work/err")" = "All calculations were stopped!" ] || { cat "$work/err"; exit 1; }
checkpoint="$(cat "$stopped/primes.ini")"
[[ "$checkpoint" =~ ^\ [0-9]+\ \ $limit\ \ 1\ $'\r'$ ]] || { echo "checkpoint: $checkpoint"; exit 1; }

wine "$cli" --folder "$stopped" resume >/dev/null 2>"$work/err" || { cat "$work/err"; exit 1; }
wine "$cli" --folder "$whole" generate "$limit" >/dev/null
cmp "$stopped/primes.txt" "$whole/primes.txt"
cmp "$stopped/primes.ini" "$whole/primes.ini"
echo "stopped at ${checkpoint% *}, resumed to the file of one run; each build refused the other's folder"
