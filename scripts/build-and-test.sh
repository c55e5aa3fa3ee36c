#!/usr/bin/env bash
# Installs what is missing, builds the dev configuration and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${STONERIDGE_PRESET:-dev}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
