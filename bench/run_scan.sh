#!/usr/bin/env bash
# Measures the game folder scan (the program's start-up with a game folder, less its start-up with an empty one)
# against grep and ripgrep over the same trees, for a game folder of 5,000 characters and 1,000 stages and one of
# 50,000 characters and 2,000 stages, and compares their cost per entry.
#
#     bench/run_scan.sh [REPETITIONS] [--cold]
#
# Builds bench_scan (Release) in build-bench-scan/ and writes the synthetic game folders to
# ${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game} and the same path with "-large" (kept between runs while
# their sizes stay the same). --cold, as root, adds a report of the scan, grep and rg on a cold cache.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${1:-9}
shift || true
build=build-bench-scan
small=${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game}
large=$small-large

tools/deps ripgrep python3
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_scan >/dev/null
python3 bench/make_game_folder.py "$small" --chars 5000 --stages 1000 --size-scale 0.02
python3 bench/make_game_folder.py "$large" --chars 50000 --stages 2000 --size-scale 0.02

per_entry() { sed -n 's/.*scan (difference) .* ms *\([0-9.]*\) us per entry/\1/p' "$1"; }
out_small=$(mktemp)
out_large=$(mktemp)
trap 'rm -f "$out_small" "$out_large"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/bench_scan" "$small" "$repetitions" "$@" | tee "$out_small"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/bench_scan" "$large" "$repetitions" "$@" | tee "$out_large"
echo
awk -v small="$(per_entry "$out_small")" -v large="$(per_entry "$out_large")" 'BEGIN {
    printf "scan per entry       %.1f us at 6,000 entries, %.1f us at 52,000: %.2fx (target 1.2 or less)\n",
           small, large, large / small }'
