#!/usr/bin/env bash
# Runs pelto on a data set and compares every output with the files under its reference/ folder.
# Candidates of equal rank may stand in any order; all else must be equal byte for byte.
# Usage: compare.sh DATA_DIR
set -euo pipefail
data=$(realpath -e "${1:?usage: compare.sh DATA_DIR}")
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh >&2
bash scripts/build.sh build -DPELTO_TESTS=OFF >&2
pelto=$PWD/build/pelto
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
cd "$data"

# run FOLDER SPECTRA CONFIGURATION MODE
run() {
  mkdir -p "$results/$1"
  "$pelto" -o "$results/$1" -s "$2" -c "$3" -m "$4" >/dev/null
}

# A result file with each candidate and its peaks on one line, and tied candidates sorted.
with_ties_sorted() {
  awk -F'\t' '
    FILENAME ~ /\.output\.txt$/ { tie = $3 == "NA" ? $1 : "" }
    FILENAME ~ /\.meb$/ { tie = /^#/ ? NR : $1 FS $2 FS $6 }
    FILENAME ~ /\.AFT2$/ { tie = $1 == "M" ? $2 FS $3 FS $7 : "" }
    tie != "" { group += tie != last; last = tie; printf "\n%09d", group }
    { printf "\v%s", $0 }' "$1" | LC_ALL=C sort | tr '\v' '\n'
}

run official pos40.ms2 pos.conf official
run official neg40.ms2 neg.conf official
run pos40_internal pos40_internal.txt pos_internal.conf internal
run neg40_internal neg40_internal.txt neg_internal.conf internal
run pos40_grammars pos40_internal.txt pos_grammars.conf internal

equal=0
different=0
while IFS= read -r file; do
  if [ -f "reference/$file" ] && [ -f "$results/$file" ] &&
    diff <(with_ties_sorted "reference/$file") <(with_ties_sorted "$results/$file"); then
    equal=$((equal + 1))
  else
    echo "differs or is missing: $file"
    different=$((different + 1))
  fi
done < <(find reference "$results" -mindepth 2 -type f -printf '%P\n' | sort -u)
echo "$equal files equal, $different different"
[ "$different" -eq 0 ]
