#!/usr/bin/env bash
# Installs what is missing, builds the game in the release configuration and starts it.
# Only what the README's commands run is built: the game with the content it loads, the
# table tool, the level generator and the development backend (the tests and benchmarks
# are scripts/build-and-test.sh's and `cmake --build --preset release`'s). Extra
# arguments go to the game (for example --headless).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# ccache, when installed, keeps what was compiled between builds and build folders.
launcher=()
if command -v ccache > /dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake --preset release "${launcher[@]}" > /dev/null
cmake --build --preset release --parallel "$(nproc)" \
    --target stoneridge stoneridge_tables stoneridge_levels stoneridge-devserver
exec ./build/release/app/stoneridge "$@"
