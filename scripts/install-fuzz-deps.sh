#!/usr/bin/env bash
# Installs what the fuzz preset needs beyond scripts/install-deps.sh: Debian's clang 14 and
# its runtime libraries (libFuzzer, the sanitizers). Asks apt only for what is missing.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" clang-14 libclang-rt-14-dev
