#!/usr/bin/env bash
# tarn-cli.exe rides out another program that holds its files, under Wine, whose server enforces
# share modes as Windows does. A holder (file_holder.c, built here with MinGW-w64) opens a file
# without delete sharing, as a virus scanner or a sync tool does:
#  (a) for a few hundred milliseconds again and again: primes.ini during a job, primes.txt during
#      a resume (held while it cuts and opens the file), a split piece being replaced, primes.txt
#      while verify opens it;
#  (b) for several seconds in the middle of a job;
#  (c) for longer than the job: it fails naming primes.ini, exit code 1, and a resume after the
#      holder has let go finishes the file.
# Every finished file equals the one of the Linux build (the oracle), byte for byte.
# Usage: held_files_under_wine.sh TARN_CLI_EXE LINUX_TARN_CLI MINGW_CC
set -euo pipefail
cli="$1" linux="$2" cc="$3"
export WINEDEBUG=-all LC_ALL=C.UTF-8
work="$(mktemp -d)"
holder_pid=""
trap '[ -n "$holder_pid" ] && kill "$holder_pid" 2>/dev/null; rm -rf "$work"' EXIT
"$cc" -O2 -o "$work/file_holder.exe" "$(dirname "$0")/file_holder.c"
limit=1000000000  # about four seconds on one sieving thread: checkpoints during the job
mkdir "$work/oracle"
"$linux" --folder "$work/oracle" generate "$limit" --threads 1 >/dev/null
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
size() { stat -c %s "$1" 2>/dev/null || echo 0; }
# Until the job's records and a checkpoint during it are on the disk.
wait_for_records() {
    for _ in $(seq 600); do
        [ "$(size "$1/primes.txt")" -gt 1000000 ] && grep -q ' 1 ' "$1/primes.ini" && return
        sleep 0.05
    done
}

# hold FILE SHARE HOLD_MS GAP_MS: the holder runs until let_go; returns once it holds the file.
hold() {
    rm -f "$work/stop" "$work/held"
    wine "$work/file_holder.exe" "$(windows_path "$1")" "$2" "$3" "$4" \
        "$(windows_path "$work/stop")" >"$work/held" &
    holder_pid=$!
    for _ in $(seq 600); do
        grep -q holding "$work/held" 2>/dev/null && return
        sleep 0.05
    done
    echo "the holder never held $1"
    exit 1
}
# Lets go.
let_go() {
    touch "$work/stop"
    wait "$holder_pid"
    holder_pid=""
    [ "$(tail -1 "$work/held" | tr -d '\r')" -gt 0 ]
}
# run EXPECTED_CODE COMMAND...: tarn-cli.exe's exit code, its errors in $work/err.
run() {
    local expected="$1" code=0
    shift
    wine "$cli" "$@" >/dev/null 2>"$work/err" || code=$?
    [ "$code" -eq "$expected" ] ||
        { echo "tarn-cli $*: exit code $code, not $expected: $(cat "$work/err")"; exit 1; }
}
same_as_oracle() {
    cmp "$1/primes.txt" "$work/oracle/primes.txt"
    cmp "$1/primes.ini" "$work/oracle/primes.ini"
}

# (a) The checkpoint held again and again during a job.
mkdir "$work/a"
printf ' 7  1000  0 \r\n' >"$work/a/primes.ini"
hold "$work/a/primes.ini" rw 300 200
run 0 --folder "$work/a" generate "$limit" --threads 1
let_go
same_as_oracle "$work/a"

# held_mid_job FOLDER HOLD_MS EXPECTED_CODE: a job whose checkpoint is held for HOLD_MS once
# records and a checkpoint of the job are on the disk.
held_mid_job() {
    local code=0
    mkdir "$1"
    wine "$cli" --folder "$1" generate "$limit" --threads 1 >/dev/null 2>"$work/err" &
    local job=$!
    wait_for_records "$1"
    hold "$1/primes.ini" rw "$2" 600000
    wait "$job" || code=$?
    let_go
    [ "$code" -eq "$3" ] || { echo "$1: exit code $code, not $3: $(cat "$work/err")"; exit 1; }
}

# (b) The checkpoint held for five seconds in the middle of a job.
held_mid_job "$work/b" 5000 0
same_as_oracle "$work/b"

# (c) The checkpoint held past the job's end; then a resume with the results held again and again
# (they are cut back to the checkpoint and opened for appending while the holder lets no one
# write).
held_mid_job "$work/c" 600000 1
grep -q "primes.ini could not be written" "$work/err" || { cat "$work/err"; exit 1; }
hold "$work/c/primes.txt" r 300 200
run 0 --folder "$work/c" resume
let_go
same_as_oracle "$work/c"

# A split piece held while a second split replaces it; verify with the results held by a program
# that shares them with no one.
mkdir "$work/pieces"
run 0 --folder "$work/c" split --records 10000000 --into "$work/pieces"
hold "$work/pieces/primes2.txt" r 300 200
run 0 --folder "$work/c" split --records 10000000 --into "$work/pieces"
let_go
hold "$work/c/primes.txt" none 300 200
run 0 --folder "$work/c" verify
let_go
echo "every held file was waited out; the job held past its end named primes.ini and resumed"
