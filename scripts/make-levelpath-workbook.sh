#!/usr/bin/env bash
# Writes content/Tables/LevelPath.xlsx, the workbook of the level-path table, with a row per
# level (levels 1 to N: N given, or the count of content/Resources/DataAsset/Level/Level_*.asset),
# then makes the table's data asset and row class from it with stoneridge_tables.
# Usage: scripts/make-levelpath-workbook.sh [N]   (after scripts/build-and-run.sh or a dev
# build; STONERIDGE_TABLES names another stoneridge_tables)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${STONERIDGE_TABLES:-}
if [[ -z "$tool" ]]; then
  for build in release dev; do
    if [[ -x "$root/build/$build/tools/stoneridge_tables" ]]; then tool=$root/build/$build/tools/stoneridge_tables; break; fi
  done
fi
if [[ -z "$tool" ]]; then
  echo "make-levelpath-workbook: no stoneridge_tables; build it with scripts/build-and-run.sh or" \
       "cmake --build --preset release --target stoneridge_tables" >&2
  exit 1
fi
count=${1:-$(find "$root/content/Resources/DataAsset/Level" -name 'Level_*.asset' | wc -l)}
sheets=$(mktemp -d)
trap 'rm -rf "$sheets"' EXIT
{
  printf 'level number from 1\tfile name of the level description, with ".asset"\n'
  printf 'm_Id\tm_Path\n'
  printf 'int\tstring\n'
  for ((i = 1; i <= count; i++)); do printf '%d\tLevel_%d.asset\n' "$i" "$i"; done
} >"$sheets/Sheet1.tsv"
"$tool" --make-workbook "$root/content/Tables/LevelPath.xlsx" "$sheets/Sheet1.tsv"
"$tool" "$root/content/Tables/LevelPath.xlsx" --asset-dir "$root/content/Resources/DataAsset/Excel" \
  --header-dir "$root/game/resources/tables"
