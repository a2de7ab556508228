#!/usr/bin/env bash
# Installs the packages, builds the plug-in in Release and installs the bundle
# into ~/.vst3, where every VST3 host of this user finds it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/release"

"$root/tools/install-packages.sh"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARESK_BUILD_TESTS=OFF
cmake --build "$build" --target QV6Varesk_VST3 -j "$(nproc)"

bundle="$(find "$build" -type d -name 'QV 6 Varesk.vst3' | head -n 1)"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/QV 6 Varesk.vst3"
cp -R "$bundle" "$HOME/.vst3/"

"$root/tools/check-host.sh" "$HOME/.vst3/QV 6 Varesk.vst3"
echo "Installed: $HOME/.vst3/QV 6 Varesk.vst3"
