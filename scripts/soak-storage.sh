#!/usr/bin/env bash
# The storage soak: the game on a data folder that lives on a full file system, and on a
# read-only one. Each time a player's progress is stored first (a win of the three-town
# fixture); then the game starts on the folder, must show that progress, tell the player
# once that progress cannot be saved, play a level to its win, and leave the stored
# progress as it was (scripts/soak-storage.py plays). The file systems are small tmpfs
# mounts in a user and mount namespace of their own (`unshare -rm`), so no root is needed
# and nothing outside changes; without user namespaces the soak is skipped (exit 77).
#   scripts/soak-storage.sh [GAME]    (default build/dev/app/stoneridge)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
game="$(realpath "${1:-build/dev/app/stoneridge}")"
fixture="$root/tests/e2e/fixtures/ThreeTowns.asset"
if ! unshare -rm true 2> /dev/null; then
  echo "soak-storage: no user namespaces here (unshare -rm); skipped"
  exit 77
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/stoneridge-soak-storage-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/prepared" "$work/full" "$work/readonly"
python3 scripts/soak-storage.py --game "$game" --data "$work/prepared" --fixture "$fixture" --prepare --name prepare \
  || exit 1

unshare -rm bash -s "$game" "$fixture" "$work" "$root" <<'INNER'
set -uo pipefail
game=$1 fixture=$2 work=$3 root=$4
failed=0
# A full file system: the folder copied in, the rest filled up.
mount -t tmpfs -o size=2m tmpfs "$work/full" || exit 1
cp -a "$work/prepared/." "$work/full/"
dd if=/dev/zero of="$work/full/filler" bs=4k 2> /dev/null
python3 "$root/scripts/soak-storage.py" --game "$game" --data "$work/full" --fixture "$fixture" --expect "$work/prepared.json" --name "full file system" || failed=1
# A read-only file system holding the folder.
mount -t tmpfs -o size=2m tmpfs "$work/readonly" || exit 1
cp -a "$work/prepared/." "$work/readonly/"
mount -o remount,ro "$work/readonly" || exit 1
python3 "$root/scripts/soak-storage.py" --game "$game" --data "$work/readonly" --fixture "$fixture" --expect "$work/prepared.json" --name "read-only file system" || failed=1
exit $failed
INNER
