#!/usr/bin/env bash
# Measures the game folder scan (the program's start-up with a game folder, less its start-up with an empty one)
# against grep and ripgrep over the same trees, for a game folder of 5,000 characters and 1,000 stages and one of
# 50,000 characters and 2,000 stages (bench/game_folders.sh), and compares their cost per entry.
#
#     bench/run_scan.sh [REPETITIONS] [--cold]
#
# Builds bench_scan (Release) in build-bench-scan/. --cold, as root, adds a report of the scan, grep and rg on a
# cold cache.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/game_folders.sh
repetitions=${1:-9}
shift || true
build=build-bench-scan

tools/deps ripgrep python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_scan >/dev/null
make_game_folders
run_on_both_sizes "$build/bench/bench_scan" "scan (difference)" "scan" "$repetitions" "$@"
