#!/usr/bin/env bash
# Installs the packages, builds everything with the tests and runs every test
# (under Xvfb, for the tests that open windows).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/tests"

"$root/tools/install-packages.sh"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARESK_BUILD_TESTS=ON
cmake --build "$build" -j "$(nproc)"

cd "$build"
xvfb-run -a -s "-screen 0 1600x1200x24" ctest --output-on-failure -j "$(nproc)"
