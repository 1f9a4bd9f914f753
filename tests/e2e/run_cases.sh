#!/usr/bin/env bash
# Runs every end-to-end case folder and compares the results byte for byte.
#
# Usage: run_cases.sh PELTO_BINARY CASES_DIR SHARED_INPUTS_DIR
#
# A case folder CASES_DIR/<name>/ holds:
#   args               command-line arguments, one per line (an empty line is an
#                      empty argument; an empty file means no arguments)
#   <input files>      anything else is copied into the run directory
#   expected/stdout    expected standard output
#   expected/stderr    expected standard error
#   expected/status    expected exit status, as a number
#   expected/files/    optional: files the run must leave in the run directory
#                      (same relative paths), compared byte for byte
#
# Each case runs in a fresh temporary directory holding a copy of SHARED_INPUTS_DIR
# (minus results/) and, over it, of the case folder (minus expected/), with stdin
# from /dev/null. The run directory's path is replaced by <RUNDIR> in stdout and
# stderr before comparing.
#
# PELTO_UPDATE_EXPECTED=1 rewrites expected/stdout, stderr, status and the files
# already listed under expected/files/ from the actual run. Review the diff
# before committing.

set -u

if [ $# -ne 3 ]; then
  echo "usage: $0 PELTO_BINARY CASES_DIR SHARED_INPUTS_DIR" >&2
  exit 2
fi

binary=$(cd "$(dirname "$1")" && pwd -P)/$(basename "$1")
cases_dir=$2
shared_inputs=$3
update=${PELTO_UPDATE_EXPECTED:-0}

if [ ! -x "$binary" ]; then
  echo "not an executable: $1" >&2
  exit 2
fi
if [ ! -d "$cases_dir" ]; then
  echo "not a directory: $cases_dir" >&2
  exit 2
fi

# Replaces every occurrence of the run directory's path (logical and physical
# spelling) with <RUNDIR>; plain text, no pattern characters.
mask_rundir() {
  RUNDIR_LOGICAL=$1 RUNDIR_PHYSICAL=$2 perl -pe '
    s/\Q$ENV{RUNDIR_PHYSICAL}\E/<RUNDIR>/g;
    s/\Q$ENV{RUNDIR_LOGICAL}\E/<RUNDIR>/g;' < "$3" > "$4"
}

# Copies the entries of folder $1, but for the one named $2, into folder $3.
copy_inputs() {
  find "$1" -mindepth 1 -maxdepth 1 ! -name "$2" -exec cp -a -t "$3" {} +
}

# Compares expected file $1 with actual file $2; prints a unified diff on mismatch.
compare_file() {
  if [ ! -e "$2" ]; then
    echo "    missing output file: $3"
    return 1
  fi
  if [ ! -e "$1" ]; then
    echo "    missing expected file: $3"
    return 1
  fi
  if ! cmp -s "$1" "$2"; then
    echo "    mismatch in $3:"
    diff -u --label "expected/$3" --label "actual/$3" "$1" "$2" | sed 's/^/    /'
    return 1
  fi
  return 0
}

passed=0
failed=0
failed_names=()

for case_path in "$cases_dir"/*/; do
  [ -d "$case_path" ] || continue
  case_path=${case_path%/}
  name=$(basename "$case_path")
  expected="$case_path/expected"

  if [ ! -f "$case_path/args" ]; then
    echo "FAIL $name: no args file"
    failed=$((failed + 1)); failed_names+=("$name")
    continue
  fi

  tmp_logical=$(mktemp -d)
  rundir=$(cd "$tmp_logical" && pwd -P)
  outdir=$(mktemp -d)

  copy_inputs "$shared_inputs" results "$rundir"
  copy_inputs "$case_path" expected "$rundir"

  args=()
  mapfile -t args < "$case_path/args"

  (cd "$rundir" && "$binary" "${args[@]}" < /dev/null > "$outdir/stdout.raw" 2> "$outdir/stderr.raw")
  status=$?
  mask_rundir "$tmp_logical" "$rundir" "$outdir/stdout.raw" "$outdir/stdout"
  mask_rundir "$tmp_logical" "$rundir" "$outdir/stderr.raw" "$outdir/stderr"
  echo "$status" > "$outdir/status"

  ok=1
  report=""
  if [ "$update" = "1" ]; then
    mkdir -p "$expected"
    cp "$outdir/stdout" "$expected/stdout"
    cp "$outdir/stderr" "$expected/stderr"
    cp "$outdir/status" "$expected/status"
    if [ -d "$expected/files" ]; then
      while IFS= read -r -d '' file; do
        rel=${file#"$expected/files/"}
        if [ -e "$rundir/$rel" ]; then
          cp "$rundir/$rel" "$file"
        else
          report+="    missing output file: $rel"$'\n'
          ok=0
        fi
      done < <(find "$expected/files" -type f -print0 | sort -z)
    fi
  else
    for stream in stdout stderr status; do
      if ! out=$(compare_file "$expected/$stream" "$outdir/$stream" "$stream"); then
        report+="$out"$'\n'
        ok=0
      fi
    done
    if [ -d "$expected/files" ]; then
      while IFS= read -r -d '' file; do
        rel=${file#"$expected/files/"}
        if ! out=$(compare_file "$file" "$rundir/$rel" "files/$rel"); then
          report+="$out"$'\n'
          ok=0
        fi
      done < <(find "$expected/files" -type f -print0 | sort -z)
    fi
  fi

  if [ $ok -eq 1 ]; then
    if [ "$update" = "1" ]; then echo "UPDATED $name"; else echo "PASS $name"; fi
    passed=$((passed + 1))
  else
    echo "FAIL $name"
    printf '%s' "$report"
    failed=$((failed + 1)); failed_names+=("$name")
  fi

  rm -rf "$tmp_logical" "$rundir" "$outdir"
done

echo "$passed passed, $failed failed"
if [ $failed -ne 0 ]; then
  echo "failed cases: ${failed_names[*]}"
  exit 1
fi
exit 0
