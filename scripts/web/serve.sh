#!/usr/bin/env bash
# Serves the built web app (build/web/site) on a loopback port and prints its address.
# Usage: scripts/web/serve.sh [PORT]   (default 8022; scripts/web/build-web.sh builds the site)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
site=$root/build/web/site
port=${1:-8022}
if [ ! -f "$site/stoneridge.wasm" ]; then
  echo "serve: no web build in $site; run scripts/web/build-web.sh first" >&2
  exit 1
fi
echo "serve: StoneRidge at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
