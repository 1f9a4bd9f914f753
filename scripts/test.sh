#!/usr/bin/env bash
# Installs the dependencies, builds and runs every test. With --sanitize it does so in
# build-sanitize/, under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") build=build sanitize=OFF ;;
  --sanitize) build=build-sanitize sanitize=ON ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh libgtest-dev
bash scripts/build.sh "$build" -DPELTO_TESTS=ON -DPELTO_SANITIZE="$sanitize"
# The tests run side by side, so an idle OpenMP thread must not spin.
OMP_WAIT_POLICY=passive ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
