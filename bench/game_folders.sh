# Sourced by bench/run_scan.sh and bench/run_lists.sh: the two synthetic game folders they measure, and a run of a
# benchmark on both that compares its cost per entry. The folders are kept between runs while their sizes stay the
# same; VARNHOLT_BENCH_FOLDER moves them.

small=${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game}
large=$small-large

make_game_folders() {
    python3 bench/make_game_folder.py "$small" --chars 5000 --stages 1000 --size-scale 0.02
    python3 bench/make_game_folder.py "$large" --chars 50000 --stages 2000 --size-scale 0.02
}

# Runs benchmark $1 on both folders, with the arguments after $3, then compares the "... us per entry" figure of
# its line that begins with $2; $3 names that figure in the summary.
run_on_both_sizes() {
    local bench=$1 line=$2 label=$3
    shift 3
    local outputs=()
    for folder in "$small" "$large"; do
        outputs+=("$(QT_QPA_PLATFORM=offscreen "$bench" "$folder" "$@")")
        printf '%s\n\n' "${outputs[-1]}"
    done
    per_entry() { sed -n "s/^ *$line .* \([0-9.]*\) us per entry.*/\1/p" <<<"$1"; }
    awk -v small="$(per_entry "${outputs[0]}")" -v large="$(per_entry "${outputs[1]}")" -v label="$label" 'BEGIN {
        printf "%s per entry: %.1f us in the smaller folder, %.1f us in the larger: %.2fx (target 1.2 or less)\n",
               label, small, large, large / small }'
}
