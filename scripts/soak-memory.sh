#!/usr/bin/env bash
# The memory soak: a windowed game rendered offscreen (the software driver), 30,000 frames
# through the main menu, the dress-up, the settings, levels played by the strong reference
# player and their results, driven by the automation interface; the resident memory is
# sampled and must stay flat after the warm-up (scripts/soak-memory.py; the curve is
# printed as a table, docs/performance.md keeps the last one).
#   scripts/soak-memory.sh [--frames N] [--width W --height H] [--max-growth-mb M]
# Uses the release build (built first).
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/CMakeCache.txt ] || cmake --preset release > /dev/null
cmake --build --preset release --parallel "${STONERIDGE_BUILD_JOBS:-$(nproc)}" --target stoneridge > /dev/null
mkdir -p build/release/soak-memory
exec python3 scripts/soak-memory.py --game build/release/app/stoneridge --log build/release/soak-memory/game.log "$@"
