# Sourced by bench/run_scan.sh and bench/run_lists.sh: the game folders they measure, and a run of a benchmark on
# each of them, on both cores and on one CPU, with a summary of its ratios and of its cost per entry. The folders
# are kept between runs while their arguments stay the same; VARNHOLT_BENCH_FOLDER moves them.
#
# - real: 5,000 characters and 1,000 stages of the shapes real game folders have (make_game_folder.py
#   --real-shapes), about 300,000 files;
# - small and large: the lighter synthetic shapes (--size-scale 0.02) with 5,000 characters and 1,000 stages, and
#   with 50,000 characters and 2,000 stages, whose costs per entry are compared.

small=${VARNHOLT_BENCH_FOLDER:-/tmp/varnholt-bench-game}
large=$small-large
real=$small-real

make_game_folders() {
    python3 bench/make_game_folder.py "$real" --chars 5000 --stages 1000 --real-shapes
    python3 bench/make_game_folder.py "$small" --chars 5000 --stages 1000 --size-scale 0.02
    python3 bench/make_game_folder.py "$large" --chars 50000 --stages 2000 --size-scale 0.02
}

# Runs benchmark $1 on each folder, on both cores and under `taskset -c 0`, with the arguments after $3; then
# prints every "ratio" line of the outputs side by side and compares the "... us per entry" figure of the line that
# begins with $2 between the small and the large folder; $3 names that figure.
run_on_all_folders() {
    local bench=$1 line=$2 label=$3
    shift 3
    local -A outputs=()
    local folder name cpus
    local -A cpus_label=([both]="both CPUs" [one]="one CPU")
    for name in real small large; do
        folder=${!name}
        for cpus in both one; do
            local command=("$bench" "$folder" "$@")
            [ "$cpus" = one ] && command=(taskset -c 0 "${command[@]}")
            echo "== $name ($folder), ${cpus_label[$cpus]}"
            outputs[$name-$cpus]=$(QT_QPA_PLATFORM=offscreen "${command[@]}")
            printf '%s\n\n' "${outputs[$name-$cpus]}"
        done
    done
    echo "== summary"
    for name in real small large; do
        for cpus in both one; do
            sed -n "s/^\(ratio .*\|resident above empty.*\)/$name, ${cpus_label[$cpus]}: \1/p" \
                <<<"${outputs[$name-$cpus]}"
        done
    done
    per_entry() { sed -n "s/^ *$line .* \([0-9.]*\) us per entry.*/\1/p" <<<"$1"; }
    awk -v small="$(per_entry "${outputs[small-both]}")" -v large="$(per_entry "${outputs[large-both]}")" \
        -v label="$label" 'BEGIN {
        printf "%s per entry: %.1f us with 5,000 characters, %.1f us with 50,000: %.2fx (target 1.2 or less)\n",
               label, small, large, large / small }'
}
