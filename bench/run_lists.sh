#!/usr/bin/env bash
# Measures a search keystroke that reads every listed file against grep over the same files, Reload against grep
# over the trees, a keystroke that reads no file, and the list sorts, for a game folder of 5,000 characters and
# 1,000 stages and one of 50,000 characters and 2,000 stages, and compares the keystroke's cost per entry.
#
#     bench/run_lists.sh [REPETITIONS]
#
# Builds bench_lists (Release) in build-bench-lists/ and uses the game folders of bench/run_scan.sh (written when
# missing).
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-9}
build=build-bench-lists
small=${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game}
large=$small-large

tools/deps python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_lists >/dev/null
python3 bench/make_game_folder.py "$small" --chars 5000 --stages 1000 --size-scale 0.02
python3 bench/make_game_folder.py "$large" --chars 50000 --stages 2000 --size-scale 0.02

per_entry() { sed -n 's/.*keystroke .* ms *\([0-9.]*\) us per entry.*/\1/p' "$1"; }
out_small=$(mktemp)
out_large=$(mktemp)
trap 'rm -f "$out_small" "$out_large"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/bench_lists" "$small" "$repetitions" | tee "$out_small"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/bench_lists" "$large" "$repetitions" | tee "$out_large"
echo
awk -v small="$(per_entry "$out_small")" -v large="$(per_entry "$out_large")" 'BEGIN {
    printf "keystroke per entry  %.1f us at 5,000 characters, %.1f us at 50,000: %.2fx (target 1.2 or less)\n",
           small, large, large / small }'
