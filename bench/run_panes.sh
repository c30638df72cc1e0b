#!/usr/bin/env bash
# Measures previewing and loading a 1 MiB file of one line against 1 MiB of ordinary text, both with the panes'
# highlighting against both without it, and loading and saving 50 MiB of ordinary text against 1 MiB of it.
#
#     bench/run_panes.sh [REPETITIONS]
#
# Builds bench_panes (Release) in build-bench-panes/ and runs it on files it writes into a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-bench-panes
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_panes >/dev/null
QT_QPA_PLATFORM=offscreen "$build/bench/bench_panes" "${1:-5}"
