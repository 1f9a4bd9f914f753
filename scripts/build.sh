#!/usr/bin/env bash
# Configures and builds (incrementally) in Release mode.
# Usage: build.sh BUILD_DIR [CMAKE_OPTION...]; with PELTO_WERROR=ON a compiler warning is an error.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
shift
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DPELTO_WERROR="${PELTO_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
