#!/usr/bin/env bash
# Measures loading and identification on a data set and prints the table of README.md.
# Usage: measure.sh DATA_DIR
set -euo pipefail
data=$(realpath -e "${1:?usage: measure.sh DATA_DIR}")
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh libgtest-dev >&2
bash scripts/build.sh build -DPELTO_TESTS=ON >&2
time_run=$PWD/build/benchmark/time_run
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$data"

# row CONFIGURATION DEPTH SPECTRA THREADS: the first SPECTRA spectra of the positive set.
row() {
  { cat "$1"; printf '\n[metabolite_identification]\nfragmentation_depth = %s\n' "$2"; } >"$scratch/conf"
  awk -v most="$3" '{ print } /^\/\// && ++seen == most { exit }' pos_internal.txt >"$scratch/spectra"
  printf '| %s | %s | %s | %s | ' "$1" "$2" "$3" "$4"
  OMP_NUM_THREADS=$4 "$time_run" -s "$scratch/spectra" -c "$scratch/conf" -m internal
}

echo '| configuration | depth | spectra | threads | load, s | KiB per compound | candidates | million fragments | identification, s | ms per candidate | peak MiB |'
echo '|---|---|---|---|---|---|---|---|---|---|---|'
row pos_internal.conf 2 300 1
row pos_internal.conf 3 300 1
row pos_internal.conf 3 300 "$(nproc)"
row pos_internal.conf 4 20 1
row pos_grammars.conf 2 300 1
row pos_grammars.conf 2 300 "$(nproc)"
