#!/usr/bin/env bash
# A real host keeps the plug-in's state with its session: Ardour's headless
# Lua interpreter, on its "None (Dummy)" backend, makes a session with the
# plug-in on a track, chooses a program, sets parameters of every group and
# saves; a second process loads the session, and every parameter must read as
# it was saved, and the plug-in's state saved again must be the same bytes.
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
ln -s "$bundle" "$work/home/.vst3/"

in_temp() {
    HOME="$work/home" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    ROUNDTRIP_DIR="$work/session" ROUNDTRIP_TOOLS="$here/ardour" "$@"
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
    echo "check-ardour-session: parameters that differ after loading (index, saved, loaded):" >&2
    join "$work/saved.txt" "$work/loaded.txt" | awk '$2 != $3' | head -n 40 >&2
    fail "$(join "$work/saved.txt" "$work/loaded.txt" | awk '$2 != $3' | wc -l) parameters did not come back"
fi

# The plug-in's state in both saves: the processor's chunk, decoded.
chunk_of() {
    python3 - "$1" <<'PY'
import base64, sys, xml.etree.ElementTree as ET
root = ET.parse (sys.argv[1]).getroot()
for proc in root.iter ("Processor"):
    if proc.get ("name") == "QV 6 Varesk":
        sys.stdout.buffer.write (base64.b64decode (proc.find ("vst3").find ("chunk").text))
        break
PY
}

chunk_of "$work/session/roundtrip.ardour" >"$work/saved.state"
chunk_of "$work/session/again.ardour" >"$work/loaded.state"
[ -s "$work/saved.state" ] || fail "the saved session holds no state of the plug-in"

if ! cmp "$work/saved.state" "$work/loaded.state" >&2; then
    fail "the plug-in's state saved again differs ($(stat -c %s "$work/saved.state") and $(stat -c %s "$work/loaded.state") bytes)"
fi

# The program chosen before saving is the current one: slot 3 ("Synths").
program="$(python3 - "$work/saved.state" <<'PY'
import struct, sys
data = open (sys.argv[1], "rb").read()
at = data.find (b"QV6___PluginValuesVersion100")
print (struct.unpack_from ("<i", data, at + 28)[0] if at >= 0 else "none")
PY
)"
[ "$program" = 3 ] || fail "the current program saved is $program, not 3"

echo "check-ardour-session: Ardour saved and reloaded the session; all 4394 parameters and the program came back, and the plug-in's state is the same bytes."
