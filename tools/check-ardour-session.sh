#!/usr/bin/env bash
# A real host keeps the plug-in's state with its session: Ardour's headless
# Lua interpreter, on its "None (Dummy)" backend, makes a session with the
# plug-in on a track, chooses a program, sets parameters of every group and
# saves; a second process loads the session, and every parameter must read as
# it was saved, and the plug-in's state saved again must be the same bytes.
# The scripts wait for the values they expect (the host's readings, the
# plug-in's own state) up to a deadline, ROUNDTRIP_DEADLINE seconds (60), and
# name each value that never came.
# Everything (session, caches, settings, the plug-in's data folder) lives in a
# temporary folder. Usage: tools/check-ardour-session.sh <"QV 6 Varesk.vst3">
set -euo pipefail

bundle="$(realpath "${1:?usage: $0 <bundle.vst3>}")"
here="$(cd "$(dirname "$0")" && pwd)"
scanner=/usr/lib/ardour7/ardour-vst3-scanner
command -v ardour7-lua >/dev/null && [ -x "$scanner" ] ||
    { echo "check-ardour-session: ardour7-lua or its scanner is missing (Debian package 'ardour')" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.vst3" "$work/cache" "$work/config" "$work/data"

# Ardour takes its scanner's cache only for a module older than the cache, in
# whole seconds: a bundle linked within the second before the scan would count
# as changed since, and the plug-in would be missing. The copy is dated back.
cp -R "$bundle" "$work/home/.vst3/"
find "$work/home/.vst3" -exec touch -h -d '1 minute ago' {} +

in_temp() {
    HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    ROUNDTRIP_DIR="$work/session" ROUNDTRIP_TOOLS="$here/ardour" ROUNDTRIP_EXPECTED="$work/saved.txt" "$@"
}

fail() { echo "check-ardour-session: $*" >&2; exit 1; }

# Ardour finds VST3 plug-ins through its scanner's cache.
in_temp env LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -f "$work/home/.vst3/$(basename "$bundle")" >"$work/scan.log" 2>&1 ||
    { cat "$work/scan.log" >&2; fail "the scanner failed"; }

run_lua() {
    local script="$1" report="$2"
    local status=0
    in_temp env ROUNDTRIP_REPORT="$report" timeout 300 ardour7-lua "$here/ardour/$script" >"$work/$script.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || { grep -v '^ALSA lib' "$work/$script.log" >&2; fail "$script failed (exit status $status)"; }
    [ "$(wc -l <"$report")" -eq 4394 ] || { grep -v '^ALSA lib' "$work/$script.log" >&2; fail "$script read no values"; }
}

run_lua save-session.lua "$work/saved.txt"
run_lua check-session.lua "$work/loaded.txt"

if ! cmp -s "$work/saved.txt" "$work/loaded.txt"; then
    paste -d ' ' "$work/saved.txt" "$work/loaded.txt" | awk '$2 != $4 { print $1, $2, $4 }' >"$work/differ.txt"
    echo "check-ardour-session: parameters that differ after loading (index, saved, loaded):" >&2
    head -n 40 "$work/differ.txt" >&2
    fail "$(wc -l <"$work/differ.txt") parameters did not come back"
fi

"$here/ardour/plugin-state.sh" "$work/session/roundtrip.ardour" >"$work/saved.state"
"$here/ardour/plugin-state.sh" "$work/session/again.ardour" >"$work/loaded.state"
[ -s "$work/saved.state" ] || fail "the saved session holds no state of the plug-in"

if ! cmp "$work/saved.state" "$work/loaded.state" >&2; then
    fail "the plug-in's state saved again differs ($(stat -c %s "$work/saved.state") and $(stat -c %s "$work/loaded.state") bytes)"
fi

# The program chosen before saving is the current one: slot 3 ("Synths"). It
# follows the block's marker and version.
marker="$(grep -obUa 'QV6___PluginValuesVersion100' "$work/saved.state" | head -n 1 | cut -d: -f1)"
[ -n "$marker" ] || fail "the saved state holds no current-state block"
program="$(od -An -t d4 -j $((marker + 28)) -N 4 "$work/saved.state" | tr -d ' ')"
[ "$program" = 3 ] || fail "the current program saved is $program, not 3"

echo "check-ardour-session: Ardour saved and reloaded the session; all 4394 parameters and the program came back, and the plug-in's state is the same bytes."
