#!/usr/bin/env bash
# An independent host's view of the bundle: Ardour's VST3 scanner loads it and
# must report exactly the plug-in's identity, buses and MIDI ports.
# Usage: tools/check-host.sh <path to "QV 6 Varesk.vst3">
set -euo pipefail

bundle="$(realpath "${1:?usage: $0 <bundle.vst3>}")"
scanner=/usr/lib/ardour7/ardour-vst3-scanner
[ -x "$scanner" ] || { echo "check-host: $scanner is missing (Debian package 'ardour')" >&2; exit 1; }

# The scanner writes its cache under XDG_CACHE_HOME; the plug-in, while the
# scanner instantiates it, writes into its data folder beside XDG_CONFIG_HOME.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cache" "$work/config"

XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" HOME="$work" \
LD_LIBRARY_PATH=/usr/lib/ardour7 "$scanner" -f "$bundle" >"$work/scan.log" 2>&1 || {
    cat "$work/scan.log" >&2; echo "check-host: the scanner failed" >&2; exit 1; }

info="$(find "$work/cache" -name '*.v3i' -exec cat {} + 2>/dev/null | grep '<VST3Info' || true)"
[ -n "$info" ] || { cat "$work/scan.log" >&2; echo "check-host: the scanner found no plug-in" >&2; exit 1; }

status=0
expect() {
    local field="$1" want="$2" got
    got="$(printf '%s\n' "$info" | sed -n "s/.* $field=\"\([^\"]*\)\".*/\1/p" | head -n 1)"
    if [ "$got" != "$want" ]; then
        echo "check-host: $field is '$got', expected '$want'" >&2
        status=1
    fi
}

expect name "QV 6 Varesk"
expect vendor "Tormanix"
expect category "Instrument|Synth"
expect version "1.0.0"
expect n_inputs 2
expect n_outputs 2
expect n_midi_inputs 1
expect n_midi_outputs 1

if [ "$status" -ne 0 ]; then
    printf '%s\n' "$info" >&2
    exit 1
fi
echo "check-host: Ardour's scanner loads \"$bundle\": QV 6 Varesk by Tormanix, Instrument|Synth, 2 in / 2 out, MIDI in and out."
