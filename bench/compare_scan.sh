#!/usr/bin/env bash
# Measures what a change costs the scan: bench_scan (see bench/run_scan.sh) on the 5,000-character game folder, with
# the program built from git revision REV (an earlier commit, HEAD by default) as the baseline, interleaved with
# this work tree's program. The line "ratio scan/baseline" is the answer.
#
#     bench/compare_scan.sh [REV] [REPETITIONS]
#
# The baseline is built (Release) in a detached work tree under build-bench-baseline/, which stays for the next run.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/game_folders.sh
rev=${1:-HEAD}
repetitions=${2:-15}
build=build-bench-scan
baseline=$PWD/build-bench-baseline

tools/deps ripgrep python3
commit=$(git rev-parse --verify "$rev^{commit}")
if [ ! -d "$baseline/src" ]; then
    git worktree add --detach "$baseline/src" "$commit" >/dev/null
else
    git -C "$baseline/src" checkout -q --detach "$commit"
fi
cmake -S "$baseline/src" -B "$baseline/build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF \
    -DVARNHOLT_BUILD_BENCH=OFF >/dev/null
cmake --build "$baseline/build" -j2 --target varnholt >/dev/null
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_scan >/dev/null
make_game_folders
echo "baseline: $rev ($commit)"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_scan" "$small" "$repetitions" --baseline "$baseline/build/varnholt"
