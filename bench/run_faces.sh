#!/usr/bin/env bash
# Measures portraits and the grid of faces (see bench/bench_faces.cpp) on the game folder of real shapes of
# bench/game_folders.sh, on both cores and on one CPU: the preview with a portrait to read against the preview of
# the text, the first screen of faces against the scan, the scan and keystrokes with the grid against the list, and
# the memory of every character's small portrait; then `strace -c` of a run that reads one portrait, with the bytes
# and calls that went to its archive.
#
#     bench/run_faces.sh [REPETITIONS] [CHARACTERS]
#
# CHARACTERS is 5,000 by default, the folder that bench/run_scan.sh measures too; another number gets a folder of
# its own with a fifth as many stages. 5,000 characters take about 2.4 GB of disk (39 GB of file sizes, the rest
# the archives' holes); where the folder's file system has less room than that, 1,000 characters are measured
# instead, and the output says so. Builds bench_faces (Release) in build-bench-faces/.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/game_folders.sh
repetitions=${1:-9}
characters=${2:-5000}
build=build-bench-faces

tools/deps python3 strace
folder=$real
[ "$characters" = 5000 ] || folder=$real-$characters
# The disk a character takes, about 480 KiB; df counts in KiB.
room=$(df -Pk "$(dirname "$folder")" | awk 'NR == 2 { print $4 }')
if [ ! -d "$folder" ] && [ "$room" -lt $((characters * 480)) ]; then
    echo "only $((room / 1024)) MiB free beside $folder: measuring 1,000 characters instead of $characters"
    characters=1000
    folder=$real-$characters
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVARNHOLT_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_faces >/dev/null
python3 bench/make_game_folder.py "$folder" --chars "$characters" --stages $((characters / 5)) --real-shapes
echo "game folder: $characters characters, $(du -sh --apparent-size "$folder" | cut -f1) of file sizes," \
    "$(du -sh "$folder" | cut -f1) on disk"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

bench=$build/bench/bench_faces
output=
for cpus in both one; do
    command=("$bench" "$folder" "$repetitions")
    [ "$cpus" = one ] && command=(taskset -c 0 "${command[@]}")
    echo "== $folder, $([ "$cpus" = one ] && echo "one CPU" || echo "both CPUs")"
    run=$(QT_QPA_PLATFORM=offscreen "${command[@]}")
    printf '%s\n\n' "$run"
    output+=$run$'\n'
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"

# One portrait's read under strace: the counts of the whole run (the program's own start-up included), and the
# calls that went to the archive and the bytes they returned.
sample=$(sed -n '0,/^sample */s/^sample *//p' <<<"$output")
trace=$(mktemp -d)
trap 'rm -rf "$trace"' EXIT
echo "== one portrait under strace: $sample"
QT_QPA_PLATFORM=offscreen strace -f -c -e trace=read,pread64,openat -o "$trace/counts" \
    "$bench" --one-portrait "$sample"
cat "$trace/counts"
QT_QPA_PLATFORM=offscreen strace -f -y -e trace=read,pread64,openat,lseek -o "$trace/calls" \
    "$bench" --one-portrait "$sample" >/dev/null
awk '/\.spr>/ || /openat\(.*\.spr"/ {
        if ($0 ~ /openat\(/) opens++
        else if ($0 ~ /lseek\(/) seeks++
        else { reads++; if ($NF + 0 > 0) bytes += $NF }
    }
    END {
        printf "strace on the archive: %d openat, %d lseek, %d read or pread64 calls returning %d bytes (%.1f KiB)\n",
               opens, seeks, reads, bytes, bytes / 1024
    }' "$trace/calls"
