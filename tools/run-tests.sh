#!/usr/bin/env bash
# Installs the packages, builds everything with the tests and runs every test
# (under Xvfb, for the tests that open windows). The controller's and the
# processor's thread hand-overs and the editor's display path run once more
# under ThreadSanitizer first.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/tests"
tsan="$root/build/tsan"
display=(xvfb-run -a -s "-screen 0 1600x1200x24")

"$root/tools/install-packages.sh"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

cmake -S "$root" -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARESK_TSAN=ON -DVARESK_BUILD_TESTS=ON
cmake --build "$tsan" -j "$(nproc)" --target varesk_tests_controller varesk_tests_plugin varesk_tests_mainwindow
(cd "$tsan" && TSAN_OPTIONS=halt_on_error=1 "${display[@]}" ctest --output-on-failure -j "$(nproc)" -R '^(controller|plugin|mainwindow)\.')

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARESK_BUILD_TESTS=ON
cmake --build "$build" -j "$(nproc)"

cd "$build"
"${display[@]}" ctest --output-on-failure -j "$(nproc)"
