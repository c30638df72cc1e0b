#!/usr/bin/env bash
# Measures a search keystroke that reads every listed file against grep over the same files, Reload against grep
# over the trees, a keystroke that reads no file, the list sorts, the roster update and the resident size and heap
# they leave, on the game folders of bench/game_folders.sh (one of real shapes, and 5,000 and 50,000 characters of
# lighter ones), each on both cores and on one CPU; then the ratios side by side and the keystroke's cost per entry
# of 50,000 characters against 5,000.
#
#     bench/run_lists.sh [REPETITIONS]
#
# Builds bench_lists (Release) in build-bench-lists/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/game_folders.sh
repetitions=${1:-9}
build=build-bench-lists

tools/deps python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_lists >/dev/null
make_game_folders
run_on_all_folders "$build/bench/bench_lists" "keystroke" "keystroke" "$repetitions"
