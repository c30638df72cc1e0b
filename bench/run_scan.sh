#!/usr/bin/env bash
# Measures the game folder scan (the program's start-up with a game folder, less its start-up with an empty one)
# against grep and ripgrep over the same trees, and the resident size it adds, on the game folders of
# bench/game_folders.sh (one of real shapes, and 5,000 and 50,000 characters of lighter ones), each on both cores
# and on one CPU; then the ratios side by side and the cost per entry of 50,000 characters against 5,000.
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
run_on_all_folders "$build/bench/bench_scan" "scan (difference)" "scan" "$repetitions" "$@"
