# Sourced by the web scripts: Debian's emscripten runs its JS optimiser under node, which
# must find Debian's acorn module; the folder comes from the package's own file list.
if [ -z "${NODE_PATH:-}" ]; then
  acorn_json=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn/package.json$' || true)
  if [ -n "$acorn_json" ]; then
    NODE_PATH=$(dirname "$(dirname "$acorn_json")")
    export NODE_PATH
  fi
fi
