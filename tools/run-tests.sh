#!/usr/bin/env bash
# Installs the packages, builds everything with the tests and runs every test
# (under Xvfb, for the tests that open windows). Every suite whose code runs
# on more than one thread runs once more under ThreadSanitizer first: the
# controller's and the processor's thread hand-overs, the device models and
# the codec the MIDI input thread fills while the cache writer saves the
# banks, the widgets' picture prefetch worker, the editor's display path and
# the library's cache writer and whole-file writers. Left out of that phase by
# name (tsanLeftOut below): the tests that fork and then start threads in the
# child, which ThreadSanitizer does not support, and the heavy tests that run
# on one thread only, which it has nothing to check in; the other phases run
# them.
# Every suite whose code reads bytes from outside (received SysEx, files) then
# runs under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer
# together: the controller, the device models and codec, the editor's panels,
# the library, the processor and the fuzz tests. Each sanitizer build compiles
# only the shared-code library and the suites it runs, and the first finding
# fails the run. Every build compiles our sources in batches
# (VARESK_UNITY_BUILD), and the generators are built once, by the first build,
# and run by all three: the whole run is timed on two cores without a cache.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/tests"
tsan="$root/build/tsan"
asan="$root/build/asan"
display=(xvfb-run -a -s "-screen 0 1600x1200x24")

"$root/tools/install-packages.sh"

export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1

# The trees are built with Ninja, which starts a target's compiles while the
# targets it links are still compiling; a tree another generator made is
# configured afresh.
configure() {
    local dir="$1"
    shift
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_GENERATOR:INTERNAL=Ninja" "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -G Ninja -S "$root" -B "$dir" "$@"
}

# The tests the ThreadSanitizer phase leaves out, by name: forked children that
# start threads (the cache writer's own, the whole-file writers), and the
# listing of every display code's text, minutes of one thread's work there.
tsanLeftOut=(
    'library\.CacheWriter\.AChildForkedWhileAWriteWaitsEndsAtOnceAndLeavesTheWriteToItsParent'
    'library\.WholeFileTest\.WritersMakingOneMissingFolderAtOnceAllLand'
    'device\.ValueTextGolden\.EveryCodeOverItsRangeMatchesTheReviewedListing'
)

configure "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARESK_TSAN=ON -DVARESK_BUILD_TESTS=ON -DVARESK_UNITY_BUILD=ON
cmake --build "$tsan" -j "$(nproc)" --target varesk_tests_controller varesk_tests_device varesk_tests_plugin \
    varesk_tests_widgets varesk_tests_mainwindow varesk_tests_library
generators=(-DVARESK_GENERATORS_FROM="$tsan/generators")
# Huge pages for the shadow memory spare the editor tests most of their page
# faults where the system offers them.
(cd "$tsan" && TSAN_OPTIONS=halt_on_error=1:no_huge_pages_for_shadow=0 "${display[@]}" ctest --output-on-failure -j "$(nproc)" \
    -R '^(controller|device|plugin|widgets|mainwindow|library)\.' -E "^($(IFS='|'; echo "${tsanLeftOut[*]}"))\$")

# The options hold for the build too: it lists each suite's tests by running it.
(
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 LSAN_OPTIONS="suppressions=$root/tools/lsan.supp" \
           UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    configure "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARESK_ASAN=ON -DVARESK_UBSAN=ON -DVARESK_BUILD_TESTS=ON \
        -DVARESK_UNITY_BUILD=ON "${generators[@]}"
    cmake --build "$asan" -j "$(nproc)" --target varesk_tests_controller varesk_tests_device varesk_tests_mainwindow \
        varesk_tests_panels varesk_tests_library varesk_tests_plugin varesk_fuzz_sysex varesk_fuzz_readers
    cd "$asan" && "${display[@]}" ctest --output-on-failure -j "$(nproc)" \
        -R '^(controller|device|mainwindow|panels|library|plugin|fuzz)\.'
)

configure "$build" -DCMAKE_BUILD_TYPE=Release -DVARESK_BUILD_TESTS=ON -DVARESK_UNITY_BUILD=ON "${generators[@]}"
cmake --build "$build" -j "$(nproc)"

cd "$build"
"${display[@]}" ctest --output-on-failure -j "$(nproc)"
