#!/usr/bin/env bash
# Measures a search keystroke that reads every listed file against grep over the same files, Reload against grep
# over the trees, a keystroke that reads no file, and the list sorts, for a game folder of 5,000 characters and
# 1,000 stages and one of 50,000 characters and 2,000 stages (bench/game_folders.sh), and compares the keystroke's
# cost per entry.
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
run_on_both_sizes "$build/bench/bench_lists" "keystroke" "keystroke" "$repetitions"
