#!/usr/bin/env bash
# Installs the dependencies, builds pelto and identifies the example spectra.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
mkdir -p examples/results
cd examples
../build/pelto -s spectra.ms2 -c example.conf -m official -o results
echo "Results written to examples/results/spectra.ms2.meb and examples/results/spectra.ms2.AFT2"
