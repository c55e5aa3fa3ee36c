#!/usr/bin/env bash
# Installs the Debian packages the web build needs (compiler, optimiser, browser, font
# subsetter) and adds a source entry mirroring the machine's Debian entry, so that
# scripts/web/build-libs.sh can fetch the libraries' Debian sources with apt-get source.
# Idempotent: a prepared machine costs one dpkg query and no apt call.
set -euo pipefail

packages=(
  emscripten binaryen node-acorn chromium fonttools python3-fonttools python3-websockets
  dpkg-dev fonts-wqy-microhei libglm-dev nlohmann-json3-dev libstb-dev
  cmake ninja-build pkg-config
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

# The source entry: the deb822 file(s) or the one-line list whose Debian entry the machine
# already uses, with the same URIs, suites and keys, only its type changed to deb-src.
src_file=/etc/apt/sources.list.d/stoneridge-web-src.sources
need_update=0
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/ ; then
  entry=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Each paragraph whose Types has "deb": copy it with Types: deb-src.
    entry+=$(awk 'BEGIN{RS="";ORS="\n\n"} /(^|\n)Types:[^\n]*deb/ {
      n=split($0, l, "\n"); out="";
      for (i=1;i<=n;i++){ if (l[i] ~ /^#/) continue; if (l[i] ~ /^Types:/) l[i]="Types: deb-src"; out=out l[i] "\n" }
      print out }' "$f")
  done
  if [ -z "$entry" ] && [ -f /etc/apt/sources.list ]; then
    lines=$(grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' || true)
    if [ -n "$lines" ]; then
      echo "$lines" | "${sudo_cmd[@]}" tee /etc/apt/sources.list.d/stoneridge-web-src.list >/dev/null
      need_update=1
    fi
  elif [ -n "$entry" ]; then
    printf '%s\n' "$entry" | "${sudo_cmd[@]}" tee "$src_file" >/dev/null
    need_update=1
  fi
  if [ "$need_update" -eq 0 ]; then
    echo "install-web-deps: no Debian entry found to mirror as deb-src" >&2
    exit 1
  fi
  echo "install-web-deps: added a deb-src entry mirroring the machine's Debian entry"
fi
# apt-get source needs the source lists; fetch them once.
if ! ls /var/lib/apt/lists/*_Sources* >/dev/null 2>&1; then need_update=1; fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ] || [ "$need_update" -eq 1 ]; then
  "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-web-deps: all ${#packages[@]} packages present"
  exit 0
fi
echo "install-web-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
