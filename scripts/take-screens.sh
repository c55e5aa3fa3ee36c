#!/bin/sh
# Takes the screenshots of docs/screens that show the screens around the battle, from the
# real game offscreen through its automation interface, each from a fresh data folder.
# Usage: scripts/take-screens.sh [OUT_DIR] (default docs/screens), after a dev build.
set -eu
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
game="${STONERIDGE:-build/dev/app/stoneridge}"
fixture="tests/e2e/fixtures/ThreeTowns.asset"
layer="GameRoot/UI Root/Canvas/LayerWindowUI"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shoot NAME WIDTH HEIGHT [OPTIONS...] < commands: runs the game on a fresh data folder.
shoot() {
    name="$1" w="$2" h="$3"
    shift 3
    rm -rf "$work/data"
    { cat; echo "screenshot $out/$name.png"; echo quit; } |
        SDL_VIDEODRIVER=offscreen "$game" --automation --width "$w" --height "$h" \
            --data-dir "$work/data" "$@" >"$work/$name.log" 2>&1
    grep -q "\"file\"" "$work/$name.log" || { echo "take-screens: $name failed (see $work/$name.log)" >&2; cat "$work/$name.log" >&2; exit 1; }
    echo "$out/$name.png"
}

shoot menu 1080 1920 <<EOF2
frames 90
EOF2
shoot menu-9x19.5 1080 2340 <<EOF2
frames 90
EOF2
shoot menu-3x4 1440 1920 <<EOF2
frames 90
EOF2
# The first level's tutorial: its hint, then the finger showing the drag.
shoot tutorial 1080 1920 <<EOF2
frames 30
click $layer/PanelMain/Bottom/BtnStart
frames 80
click $layer/PanelGuide01/Card/Continue
frames 100
EOF2
# A battle under way with the in-game panel.
shoot battle-panel 1080 1920 --level 6 <<EOF2
guide end
frames 80
link 1 2
frames 600
EOF2
shoot win 1080 1920 --level-file "$fixture" --level 4 <<EOF2
guide end
link 1 2
link 1 3
frames 1500 0.05
frames 30
EOF2
shoot lost 1080 1920 --level-file "$fixture" --level 3 <<EOF2
guide end
link 3 1
frames 1500 0.05
frames 60
EOF2
shoot dress-up 1080 1920 <<EOF2
frames 30
click $layer/PanelMain/Side/BtnDressUp
frames 100
EOF2
shoot settings 1080 1920 <<EOF2
frames 30
click $layer/PanelMain/Side/BtnSetting
frames 60
EOF2
# The level editor on level 3 with a building selected (it saves nothing here).
shoot editor 1080 1920 --editor --level 3 <<EOF2
frames 90
editor select building 7
frames 30
EOF2
