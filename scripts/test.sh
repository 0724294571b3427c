#!/usr/bin/env bash
# Builds everything twice (plain, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both builds; then the database-layer, procedure and record tests and
# every scenario file of the plain build once more against a throwaway PostgreSQL cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for kind in plain asan; do
    dir=build-$kind
    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    [ "$kind" = asan ] && flags=(-DCMAKE_BUILD_TYPE=Debug -DSIQ_SANITIZE=ON)
    cmake -S . -B "$dir" "${flags[@]}" >/dev/null
    cmake --build "$dir" -j "$jobs"
    echo "== tests ($kind build) =="
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp" \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
echo "== tests on PostgreSQL (plain build) =="
scripts/with-postgres.sh ctest --test-dir build-plain --output-on-failure -j "$jobs" -L both_backends
