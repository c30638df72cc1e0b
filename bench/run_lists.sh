#!/usr/bin/env bash
# Measures a search keystroke that reads every listed file against grep over the same files, and the list sorts.
#
#     bench/run_lists.sh [CHARS] [REPETITIONS]
#
# Builds bench_lists (Release) in build-bench-lists/, writes the synthetic game folder to
# ${VARNHOLT_LISTS_BENCH_FOLDER:-/tmp/varnholt-bench-lists} (kept between runs while the size stays the same; the
# companion files that only the scan lists are kept small) and runs the benchmark, which prints the medians and
# the ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
chars=${1:-5000}
repetitions=${2:-9}
build=build-bench-lists
folder=${VARNHOLT_LISTS_BENCH_FOLDER:-/tmp/varnholt-bench-lists}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_lists >/dev/null
python3 bench/make_game_folder.py "$folder" --chars "$chars" --stages 100 --size-scale 0.02
QT_QPA_PLATFORM=offscreen "$build/bench/bench_lists" "$folder" "$repetitions"
