#!/usr/bin/env bash
# The plug-in's state in a saved Ardour session: the chunk of the processor
# named "QV 6 Varesk", decoded. Without indices it writes the state's bytes;
# with indices, one "index value" line each: the value the plug-in held for
# that parameter (the current-state block after the bank and program states).
# Usage: tools/ardour/plugin-state.sh <session.ardour> [index...]
set -euo pipefail

session="${1:?usage: $0 <session.ardour> [index...]}"
shift

state_of() {
    awk '/name="QV 6 Varesk"/ { inside = 1 }
         inside && /<chunk>/ { taking = 1 }
         taking { print }
         taking && /<\/chunk>/ { exit }' "$session" |
        sed -e 's/.*<chunk>//' -e 's/<\/chunk>.*//' | tr -d ' \t\r\n' | base64 -d
}

if [ "$#" -eq 0 ]; then
    state_of
    exit 0
fi

state="$(mktemp)"
trap 'rm -f "$state"' EXIT
state_of >"$state"

# The block's marker and version (28 bytes), the program index, the number of
# values, then the values: 32-bit little-endian.
marker="$(grep -obUa 'QV6___PluginValuesVersion100' "$state" | head -n 1 | cut -d: -f1)"
[ -n "$marker" ] || { echo "plugin-state: $session holds no current-state block" >&2; exit 1; }

for index in "$@"; do
    echo "$index $(od -An -t d4 --endian=little -j $((marker + 36 + 4 * index)) -N 4 "$state" | tr -d ' ')"
done
