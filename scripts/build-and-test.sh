#!/usr/bin/env bash
# Installs what is missing, builds the dev configuration and runs every test, then the
# performance budget's short form on release benches.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${STONERIDGE_PRESET:-dev}"
cmake --preset "$preset" > /dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
# The performance budget's short form: the key release benches, pinned, against their
# baselines (docs/performance.md); STONERIDGE_BENCH_BUDGET=0 leaves it out.
if [ "${STONERIDGE_BENCH_BUDGET:-1}" != 0 ]; then
  ./scripts/bench-budget.sh --quick
fi
