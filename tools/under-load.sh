#!/usr/bin/env bash
# Runs a command while busy loops, twice as many as the cores, run beside it
# at the same priority, and ends them when the command ends. For the hunt of
# tests that pass only on an idle machine:
#   tools/under-load.sh ctest -R '^device\.' --repeat until-fail:100
# LOAD_LOOPS sets another number of loops.
set -uo pipefail
loops="${LOAD_LOOPS:-$(( 2 * $(nproc) ))}"
pids=()
for _ in $(seq "$loops"); do
    ( while :; do :; done ) &
    pids+=("$!")
done
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null' EXIT
"$@"
