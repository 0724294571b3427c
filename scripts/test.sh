#!/usr/bin/env bash
# Builds everything twice (plain, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds; then the database-layer, procedure and record tests and
# every scenario file of the plain build once more against a throwaway PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# A display of our own for the desktop tests (keys through a real X server, a window manager
# for focus and raising as on a desktop); stopped when the script ends.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
    display=:$((90 + RANDOM % 400))
    Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    trap 'kill $wm_pid $xvfb_pid 2>/dev/null || true' EXIT
fi
# Ninja starts a program's own files while the libraries it links are still being built.
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
for kind in plain asan; do
    dir=build-$kind
    # A tree configured for another generator is configured afresh.
    if [ -f "$dir/CMakeCache.txt" ] && [ ${#generator[@]} -gt 0 ] &&
        ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    # Line tables are enough for a backtrace or a profile and build in a quarter less time;
    # gold links the test programs in about half the time.
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
    [ "$kind" = asan ] && flags=(-DCMAKE_BUILD_TYPE=Debug -DSIQ_SANITIZE=ON "-DCMAKE_CXX_FLAGS_DEBUG=-g1")
    command -v ld.gold >/dev/null &&
        flags+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=gold -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=gold)
    cmake -S . -B "$dir" "${generator[@]}" "${flags[@]}" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== tests ($kind build) =="
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
echo "== tests on PostgreSQL (plain build) =="
scripts/with-postgres.sh ctest --test-dir build-plain --output-on-failure -j "$jobs" -L both_backends
