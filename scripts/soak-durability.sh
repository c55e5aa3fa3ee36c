#!/usr/bin/env bash
# The durability soak, long form: the real game killed with SIGKILL at random moments
# during a win's level and gold write, a purchase's gold and cosmetics write, a setting's
# write and the level editor's save, 100 times on one player's data folder; after each
# kill the store must open, hold at least what the game showed as saved, each write whole,
# and the level file must be the old or the new one and load
# (tests/e2e/DurabilitySoakTest.cpp; the suite runs its short form of 10 kills).
#   scripts/soak-durability.sh [KILLS] [SEED]   (defaults: 100, a random seed; printed)
# Uses the dev build (cmake --build --preset dev --target e2e_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-100}"
seed="${2:-$RANDOM}"
cmake --build --preset dev --target e2e_tests > /dev/null
cd build/dev
STONERIDGE_DURABILITY_KILLS="$kills" STONERIDGE_DURABILITY_SEED="$seed" \
  ctest -R '^DurabilitySoak\.' --output-on-failure -V --timeout 3600 | grep -E "durability:|Passed|Failed|Failure|Which is|trace"
