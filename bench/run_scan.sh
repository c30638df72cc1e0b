#!/usr/bin/env bash
# Measures the game folder scan against grep over the same trees, and the memory the scanned window holds.
#
#     bench/run_scan.sh [CHARS] [STAGES] [REPETITIONS]
#
# Builds bench_scan (Release) in build-bench-scan/, writes the synthetic game folder to
# ${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game} (kept between runs while the sizes stay the same) and runs
# the benchmark, which prints the medians and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
chars=${1:-5000}
stages=${2:-1000}
repetitions=${3:-9}
build=build-bench-scan
folder=${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_scan >/dev/null
python3 bench/make_game_folder.py "$folder" --chars "$chars" --stages "$stages"
QT_QPA_PLATFORM=offscreen "$build/bench/bench_scan" "$folder" "$repetitions"
