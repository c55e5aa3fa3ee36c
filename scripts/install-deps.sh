#!/usr/bin/env bash
# Installs the Debian packages StoneRidge needs to build, test and run, or the packages
# named on its command line (scripts/install-fuzz-deps.sh names the fuzz preset's).
# Asks apt only for what is missing, so a prepared machine costs nothing.
set -euo pipefail

packages=("$@")
[ ${#packages[@]} -gt 0 ] || packages=(
  build-essential cmake ninja-build pkg-config ccache
  python3
  libsdl2-dev libsdl2-mixer-dev libgl1-mesa-dri libegl-mesa0 libegl-dev
  libfreetype-dev libfontconfig-dev fonts-wqy-microhei
  libglm-dev nlohmann-json3-dev libsqlite3-dev libssl-dev
  libcurl4-openssl-dev libcpp-httplib-dev
  libpugixml-dev libzip-dev zipcmp zipmerge ziptool
  libimgui-dev libstb-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#packages[@]} packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
