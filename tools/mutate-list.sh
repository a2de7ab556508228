#!/usr/bin/env bash
# Runs tools/mutate.sh once for every change in a list file and prints one
# line per change: the word mutate.sh gave, where, and what was changed.
#
#   tools/mutate-list.sh LIST [RESULTS]
#
# A change is one line of LIST, its fields split by " @@ ":
#   FILE:LINE @@ OLD @@ NEW @@ SUITES @@ NOTE
# SUITES are test folders split by spaces (empty: "mainwindow panels");
# NOTE is free text (for a change that survives: why it does no harm).
# Blank lines and lines starting with # are skipped. The results also go to
# RESULTS when given. The suites are run unchanged first; the list stops
# there when they are not green.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
list="${1:?usage: tools/mutate-list.sh LIST [RESULTS]}"
results="${2:-/dev/null}"
: > "$results"

say() { echo "$1" | tee -a "$results"; }

trim() { local s="$1"; s="${s#"${s%%[![:space:]]*}"}"; echo "${s%"${s##*[![:space:]]}"}"; }

entries=()
all_suites=()
while IFS= read -r raw || [[ -n "$raw" ]]; do
    [[ -z "$(trim "$raw")" || "$(trim "$raw")" == \#* ]] && continue
    entries+=("$raw")
    rest="$raw"
    for _ in 1 2 3; do rest="${rest#* @@ }"; done
    s="$(trim "${rest%% @@ *}")"
    read -r -a words <<< "${s:-mainwindow panels}"
    for w in "${words[@]}"; do
        [[ " ${all_suites[*]-} " == *" $w "* ]] || all_suites+=("$w")
    done
done < "$list"

base="$("$root/tools/mutate.sh" --baseline "${all_suites[@]}" | tail -n 1)"
if [[ "$base" != SURVIVED ]]; then
    say "BASELINE $base: the suites ${all_suites[*]} are not green unchanged (see build/mutate.log)"
    exit 1
fi

for raw in "${entries[@]}"; do
    where="$(trim "${raw%% @@ *}")"; rest="${raw#* @@ }"
    old="${rest%% @@ *}";            rest="${rest#* @@ }"
    new="${rest%% @@ *}";            rest="${rest#* @@ }"
    s="$(trim "${rest%% @@ *}")"
    read -r -a suites <<< "${s:-mainwindow panels}"
    word="$("$root/tools/mutate.sh" "${where%:*}" "${where##*:}" "$old" "$new" "${suites[@]}" | tail -n 1)"
    say "$(printf '%-12s %s  %s  ->  %s' "$word" "$where" "$old" "$new")"
done
