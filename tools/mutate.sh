#!/usr/bin/env bash
# Makes one small change to a source file, builds the given test suites, runs
# them and puts the file back, whatever happens. Prints one word at the end:
#   SURVIVED      every test still passes: no test notices the change
#   KILLED        a test failed, crashed or ran out of time
#   BUILD-FAILED  the changed code did not compile (the change says nothing)
#   NOT-APPLIED   the old text is not on that line (the change is stale)
#
#   tools/mutate.sh FILE LINE OLD NEW SUITE...
#       replaces the first OLD on line LINE of FILE (plain text, no patterns)
#       by NEW; SUITE is a test folder: mainwindow, panels, library, ...
#   tools/mutate.sh --patch DIFF SUITE...
#       applies a unified diff (git apply) instead
#   tools/mutate.sh --baseline SUITE...
#       builds and runs the suites unchanged (KILLED here means the suites
#       are not green to begin with, and no result of a change means much)
#
# FILE and the diff's paths are relative to the repository. The build tree is
# build/tests (MUTATE_BUILD to change it; it is configured when missing);
# MUTATE_EXCLUDE leaves out the tests whose names match (a ctest regex),
# MUTATE_TIMEOUT bounds the whole test run in seconds (default 900). Build and test output go
# to MUTATE_LOG (default build/mutate.log). tools/mutate-list.sh runs a list.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${MUTATE_BUILD:-$root/build/tests}"
log="${MUTATE_LOG:-$root/build/mutate.log}"
exclude="${MUTATE_EXCLUDE:-^$}"
limit="${MUTATE_TIMEOUT:-900}"
jobs="${MUTATE_JOBS:-3}"

usage() { sed -n '2,22p' "$0" >&2; exit 2; }

mode=line
case "${1:-}" in
    --patch)    mode=patch; [[ $# -ge 3 ]] || usage; diff="$(realpath "$2")"; shift 2 ;;
    --baseline) mode=baseline; [[ $# -ge 2 ]] || usage; shift ;;
    ""|-h|--help) usage ;;
    *)          [[ $# -ge 5 ]] || usage; file="$1" line="$2" old="$3" new="$4"; shift 4 ;;
esac
suites=("$@")

mkdir -p "$(dirname "$log")"
: > "$log"
cd "$root" || exit 2

# Copies of every file the change touches; put back on any exit. Writing the
# copy's bytes (not renaming it) gives the file a new time stamp, so the next
# build recompiles it instead of keeping the changed object.
backup="$(mktemp -d)"
touched=()
restore() {
    local f
    for f in "${touched[@]}"; do
        cat "$backup/$(echo "$f" | tr / _)" > "$f"
    done
    rm -rf "$backup"
}
trap restore EXIT
trap 'exit 130' INT TERM

keep() {
    cp "$1" "$backup/$(echo "$1" | tr / _)" && touched+=("$1")
}

result() { echo "$1"; exit 0; }

case "$mode" in
    line)
        [[ -f "$file" ]] || result NOT-APPLIED
        text="$(sed -n "${line}p" "$file")"
        [[ -n "$old" && "$text" == *"$old"* ]] || result NOT-APPLIED
        keep "$file"
        changed="${text/"$old"/"$new"}"
        awk -v n="$line" -v t="$changed" 'NR == n { print t; next } { print }' \
            "$backup/$(echo "$file" | tr / _)" > "$file"
        ;;
    patch)
        git apply --check "$diff" 2>> "$log" || result NOT-APPLIED
        while read -r _ _ f; do keep "$f"; done < <(git apply --numstat "$diff")
        git apply "$diff" 2>> "$log" || result NOT-APPLIED
        ;;
esac

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARESK_BUILD_TESTS=ON >> "$log" 2>&1 \
        || result BUILD-FAILED
fi
targets=()
for s in "${suites[@]}"; do targets+=("varesk_tests_$s"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}" >> "$log" 2>&1 || result BUILD-FAILED

# Through ctest, as the test command runs them: every test in its own process.
pattern="^($(IFS='|'; echo "${suites[*]}"))\\."
(cd "$build" && timeout "$limit" xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest -j "$jobs" --timeout 120 --no-tests=error --stop-on-failure --output-on-failure -R "$pattern" -E "$exclude") >> "$log" 2>&1 \
    || result KILLED
result SURVIVED
