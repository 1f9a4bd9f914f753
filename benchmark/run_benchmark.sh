#!/usr/bin/env bash
# Times one pelto run and reports wall time, spectra, candidates and fragments scored per
# second, and peak memory.
#
# Usage: run_benchmark.sh DATA_DIR CONFIGURATION SPECTRA MODE
#   e.g. run_benchmark.sh /work/shared/data/massbank-dev pos_internal.conf pos_internal.txt internal
#
# pelto runs from DATA_DIR (configurations name their database relative to it) and writes
# into a temporary directory that is removed afterwards. pelto itself counts nothing, so the
# counts of spectra, candidates and fragments scored come from a second run of score_dump
# on the same inputs, which uses the same classes and walks the same fragments; its own
# load and identification times are printed as well.
#
# Binaries: $PELTO (default BUILD/pelto) and $SCORE_DUMP (default BUILD/benchmark/score_dump),
# BUILD being $PELTO_BUILD_DIR or build/ in the repository. Peak memory needs GNU time
# (/usr/bin/time; on Debian: apt-get install -y time).
set -euo pipefail

if [ $# -ne 4 ]; then
    sed -n '2,6p' "$0" >&2
    exit 1
fi
data_dir=$1
configuration=$2
spectra=$3
mode=$4

repository=$(cd "$(dirname "$0")/.." && pwd)
build=${PELTO_BUILD_DIR:-$repository/build}
pelto=$(realpath "${PELTO:-$build/pelto}")
score_dump=$(realpath "${SCORE_DUMP:-$build/benchmark/score_dump}")
if [ ! -x /usr/bin/time ]; then
    echo "GNU time is needed at /usr/bin/time (apt-get install -y time)" >&2
    exit 1
fi

output=$(mktemp -d)
trap 'rm -rf "$output"' EXIT
cd "$data_dir"

mkdir "$output/out"  # pelto creates no directory
if ! /usr/bin/time -v -o "$output/time.txt" "$pelto" -s "$spectra" -c "$configuration" \
    -m "$mode" -o "$output/out" >"$output/pelto.stdout" 2>"$output/pelto.stderr"; then
    cat "$output/pelto.stderr" >&2
    exit 1
fi
wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$output/time.txt")
seconds=$(echo "$wall" | awk -F: '{ s = 0; for (i = 1; i <= NF; ++i) s = s * 60 + $i; print s }')
memory_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$output/time.txt")

if ! "$score_dump" -c "$configuration" -s "$spectra" -m "$mode" >/dev/null \
    2>"$output/dump.stderr"; then
    cat "$output/dump.stderr" >&2
    exit 1
fi
read -r spectra_count candidates fragments < <(sed -n \
    's/^spectra \([0-9]*\), candidates \([0-9]*\), fragments scored \([0-9]*\)$/\1 \2 \3/p' \
    "$output/dump.stderr")

echo "data:        $data_dir ($configuration, $spectra, $mode)"
echo "cores:       $(nproc)"
echo "pelto wall:  $seconds s, peak memory $((memory_kb / 1024)) MiB"
awk -v s="$seconds" -v n="$spectra_count" -v c="$candidates" -v f="$fragments" 'BEGIN {
    printf "spectra:     %d (%.2f per second)\n", n, n / s
    printf "candidates:  %d (%.2f per second)\n", c, c / s
    printf "fragments:   %d scored (%.0f per second)\n", f, f / s
}'
echo "score_dump:  $(grep -h '^database records' "$output/dump.stderr"); $(grep -h '^identification' "$output/dump.stderr")"
