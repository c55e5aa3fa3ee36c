#!/bin/sh
# Takes the screenshots of docs/screens that show the screens around the battle, from the
# real game offscreen through its automation interface, each from a fresh data folder,
# at the four screens the game is looked at on: NAME.png at 1080 x 1920 and
# sizes/NAME-WxH.png at 1080 x 2340 (9:19.5), 1440 x 1920 (3:4) and a landscape window of
# 1920 x 1080 (the portrait game between bars).
# Usage: scripts/take-screens.sh [OUT_DIR] (default docs/screens), after a dev build.
set -eu
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
game="${STONERIDGE:-build/dev/app/stoneridge}"
fixture="tests/e2e/fixtures/ThreeTowns.asset"
layer="GameRoot/UI Root/Canvas/LayerWindowUI"
mkdir -p "$out/sizes"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# shoot NAME [OPTIONS...] < commands: runs the game on a fresh data folder at each size
# and writes the picture after the commands. The screens speak Chinese (the locale).
shoot() {
    name="$1"
    shift
    cat >"$work/commands"
    for size in 1080x1920 1080x2340 1440x1920 1920x1080; do
        w="${size%x*}" h="${size#*x}"
        if [ "$size" = 1080x1920 ]; then file="$out/$name.png"; else file="$out/sizes/$name-$size.png"; fi
        rm -rf "$work/data"
        { cat "$work/commands"; echo "screenshot $file"; echo quit; } |
            LC_ALL=zh_CN.UTF-8 SDL_VIDEODRIVER=offscreen "$game" --automation --width "$w" --height "$h" \
                --data-dir "$work/data" "$@" >"$work/$name.log" 2>&1
        grep -q "\"file\"" "$work/$name.log" || { echo "take-screens: $name $size failed (see below)" >&2; cat "$work/$name.log" >&2; exit 1; }
        if grep -q '"ok":false' "$work/$name.log"; then
            echo "take-screens: $name $size: a command failed" >&2; grep '"ok":false' "$work/$name.log" >&2; exit 1
        fi
        echo "$file"
    done
}

shoot menu <<EOF2
frames 90
EOF2
# The first level's tutorial: its hint, then the finger showing the drag.
shoot tutorial-hint <<EOF2
frames 30
click $layer/PanelMain/Bottom/BtnStart
frames 80
EOF2
shoot tutorial <<EOF2
frames 30
click $layer/PanelMain/Bottom/BtnStart
frames 80
click $layer/PanelGuide01/Card/Continue
frames 100
EOF2
# A battle under way with the in-game panel, paused, and asking before it goes home.
shoot battle-panel --level 6 <<EOF2
guide end
frames 80
link 1 2
frames 600
EOF2
shoot pause --level 6 <<EOF2
guide end
frames 80
link 1 2
frames 300
click $layer/PanelGame/Top/BtnPause
frames 2
EOF2
shoot home-confirm --level 6 <<EOF2
guide end
frames 80
link 1 2
frames 300
click $layer/PanelGame/Top/BtnHome
frames 2
EOF2
# The colour-blind shapes on the labels, the soldiers and the in-game strength bar.
shoot colour-blind --level 5 <<EOF2
guide end
frames 80
settings open
click $layer/PanelSetting/RowColorBlind/Btn
click $layer/PanelSetting/BtnClose
frames 30
link 1 2
frames 240
EOF2
# The coin shower flying to the gold counter over the win panel, then the panel at rest.
shoot gold --level-file "$fixture" --level 4 <<EOF2
guide end
link 1 2
link 1 3
frames 280 0.05
EOF2
shoot win --level-file "$fixture" --level 4 <<EOF2
guide end
link 1 2
link 1 3
frames 1500 0.05
frames 30
EOF2
shoot lost --level-file "$fixture" --level 3 <<EOF2
guide end
link 3 1
frames 1500 0.05
frames 60
EOF2
shoot dress-up <<EOF2
frames 30
click $layer/PanelMain/Side/BtnDressUp
frames 100
EOF2
shoot map <<EOF2
frames 30
click $layer/PanelMain/Side/BtnMap
frames 100
EOF2
shoot settings <<EOF2
frames 30
click $layer/PanelMain/Side/BtnSetting
frames 60
EOF2
shoot how-to-play <<EOF2
frames 30
click $layer/PanelMain/Side/BtnSetting
frames 60
click $layer/PanelSetting/BtnShouMing
frames 30
EOF2
# The level editor on level 3 with a building selected (it saves nothing here).
shoot editor --editor --level 3 <<EOF2
frames 90
editor select building 7
frames 30
EOF2
