#!/usr/bin/env bash
# Runs one libFuzzer target for a while: scripts/fuzz.sh TARGET SECONDS
# TARGET is sql, format, settings or rate_list. Builds it with clang (in build-fuzz), starts
# from its seed corpus in tests/fuzz/corpus/TARGET and keeps new inputs in build-fuzz/corpus;
# a finding is written to build-fuzz/findings. Add an input worth keeping to the seed corpus:
# the test suite replays every seed.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
    echo "usage: scripts/fuzz.sh TARGET SECONDS   (TARGET: sql, format, settings, rate_list)" >&2
    exit 2
fi
target=$1
seconds=$2
seeds=tests/fuzz/corpus/$target
[ -d "$seeds" ] || { echo "no fuzz target '$target'" >&2; exit 2; }
command -v clang++ >/dev/null || { echo "clang++ is not installed: fuzzing skipped" >&2; exit 0; }
dir=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSIQ_FUZZ=ON \
    -DSIQ_BENCH=OFF >/dev/null
cmake --build "$dir" -j "${JOBS:-2}" --target "fuzz_$target"
corpus=$dir/corpus/$target
findings=$dir/findings/$target
scratch=$dir/scratch/$target  # statements may write files (attach, vacuum into): keep them here
mkdir -p "$corpus" "$findings" "$scratch"
binary=$(pwd)/$dir/tests/fuzz/fuzz_$target
cd "$scratch"
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$binary" -max_total_time="$seconds" -timeout=20 -max_len=4096 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$OLDPWD/$findings/" \
    "$OLDPWD/$corpus" "$OLDPWD/$seeds"
