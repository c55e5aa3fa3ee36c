#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the game.
# Extra arguments go to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release --parallel "$(nproc)"
exec ./build/release/app/stoneridge "$@"
