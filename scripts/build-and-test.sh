#!/usr/bin/env bash
# Installs what is missing, builds the dev configuration and runs every test, then the
# performance budget's short form on release benches, then every fuzz target for a short
# fixed time (STONERIDGE_FUZZ_SECONDS each, default 10; 0 skips the fuzz stage), which
# fails on any crash, leak, hang or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
preset="${STONERIDGE_PRESET:-dev}"
# ccache, when installed, keeps what was compiled between builds and build folders.
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset "$preset" "${launcher[@]}" > /dev/null
cmake --build --preset "$preset" --parallel "$(nproc)"
ctest --preset "$preset" --parallel "$(nproc)"
# The performance budget's short form: the key release benches, pinned, against their
# baselines (docs/performance.md); STONERIDGE_BENCH_BUDGET=0 leaves it out.
if [ "${STONERIDGE_BENCH_BUDGET:-1}" != 0 ]; then
  ./scripts/bench-budget.sh --quick
fi
fuzz_seconds="${STONERIDGE_FUZZ_SECONDS:-10}"
if [ "$fuzz_seconds" != 0 ]; then
  jobs=$(nproc); [ "$jobs" -gt 6 ] && jobs=6
  FUZZ_JOBS="$jobs" ./scripts/fuzz.sh --all "$fuzz_seconds"
fi
