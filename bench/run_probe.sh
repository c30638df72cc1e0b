#!/usr/bin/env bash
# Measures the displayname probe against grep over the same .def files.
#
#     bench/run_probe.sh [CHARS] [STAGES] [REPETITIONS]
#
# Builds bench_probe (Release) in build-bench-probe/, writes the synthetic game folder to
# ${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game} (kept between runs while the sizes stay the same) and runs
# the benchmark, which prints the medians and their ratios.
set -euo pipefail
cd "$(dirname "$0")/.."
chars=${1:-5000}
stages=${2:-1000}
repetitions=${3:-9}
build=build-bench-probe
folder=${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_probe >/dev/null
python3 bench/make_game_folder.py "$folder" --chars "$chars" --stages "$stages"
"$build/bench/bench_probe" "$folder" "$repetitions"
