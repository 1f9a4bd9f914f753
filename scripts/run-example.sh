#!/usr/bin/env bash
# Installs the dependencies, builds pelto and identifies the example spectra: in both run modes,
# and once more with graph grammars.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh build -DPELTO_TESTS=OFF
# pelto creates no directory: the output directories must exist.
mkdir -p examples/results/internal
cd examples
../build/pelto -s spectra.ms2 -c example.conf -m official -o results
../build/pelto -s spectra_internal.txt -c example.conf -m internal -o results/internal
../build/pelto -s spectra.ms2 -c grammars.conf -m official -o results -r grammars -a grammars
echo "Official mode: examples/results/spectra.ms2.meb (ranked candidates) and"
echo "               examples/results/spectra.ms2.AFT2 (the same lines with every peak's fragment)"
echo "Internal mode: examples/results/internal/<spectrum name>.output.txt, one file per spectrum"
echo "With grammars: examples/results/grammars.meb and grammars.AFT2"
