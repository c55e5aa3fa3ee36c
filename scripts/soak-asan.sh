#!/usr/bin/env bash
# The sanitizer soak: every shipped level played headless by the strong and the weak
# reference players under the asan preset (AddressSanitizer + UBSan, leak checks on), each
# game a process of its own so that each exit is leak-checked, then levels rendered in an
# offscreen window under the same build. Fails on any sanitizer report, leak or crash.
# Only system libraries' known leaks are suppressed: scripts/sanitizers/lsan.supp says why
# each one is there.
#   scripts/soak-asan.sh                       146 levels x 2 players, 20 levels rendered
#   --levels A-B      the headless levels (default 1-146)
#   --bots LIST       the players (default strong,weak)
#   --rendered N      levels rendered offscreen (default 20, spread over the levels; 0: none)
#   --frames N        frames of each rendered level (default 900: 15 s of game time)
#   --jobs N          games at once (default 6)
#   --no-build        use build/asan as it is
# Logs go to build/asan/soak-asan/ (one .err per game); the summary is printed at the end.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD

levels=1-146 bots=strong,weak rendered=20 frames=900 jobs=6 build=1
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels="$2"; shift ;;
    --bots) bots="$2"; shift ;;
    --rendered) rendered="$2"; shift ;;
    --frames) frames="$2"; shift ;;
    --jobs) jobs="$2"; shift ;;
    --no-build) build=0 ;;
    *) echo "soak-asan: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

if [ "$build" = 1 ]; then
  [ -f build/asan/CMakeCache.txt ] || cmake --preset asan > /dev/null || exit 1
  cmake --build --preset asan --parallel "$jobs" --target stoneridge || exit 1
fi
game="$root/build/asan/app/stoneridge"
logs="$root/build/asan/soak-asan"
rm -rf "$logs" && mkdir -p "$logs/headless" "$logs/rendered" "$logs/data"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizers/lsan.supp:print_suppressions=0"
export SDL_AUDIODRIVER=dummy
export STONERIDGE_SOAK_GAME="$game" STONERIDGE_SOAK_LOGS="$logs" STONERIDGE_SOAK_FRAMES="$frames"

first=${levels%-*} last=${levels#*-}
began=$(date +%s)

# One headless game: `stoneridge simulate` of one level plays in its own process.
headless() {
  local bot=$1 level=$2 out="$STONERIDGE_SOAK_LOGS/headless/$1-$2"
  "$STONERIDGE_SOAK_GAME" simulate --levels "$level" --bot "$bot" --json > "$out.json" 2> "$out.err"
  echo $? > "$out.rc"
}
# One rendered level: the game entered at the level in an offscreen window, its frames
# drawn by the software driver, then closed as a player closes it.
rendered_level() {
  local level=$1 out="$STONERIDGE_SOAK_LOGS/rendered/$1"
  SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true LD_PRELOAD="$STONERIDGE_SOAK_PRELOAD" \
    "$STONERIDGE_SOAK_GAME" --level "$level" --frames "$STONERIDGE_SOAK_FRAMES" --fps -1 \
    --width 540 --height 960 --data-dir "$STONERIDGE_SOAK_LOGS/data/$level" > "$out.out" 2> "$out.err"
  echo $? > "$out.rc"
}
# The software driver's libraries are loaded with the game's process, not opened and closed
# by EGL: a library closed before the exit's leak check leaves its allocations without
# names, which no suppression can match and no reader can place. The sanitizer's runtime
# comes first, as it must.
egl=$(ldconfig -p | awk '/libEGL_mesa\.so\.0 /{print $NF; exit}')
preload="$(ldd "$game" | awk '/libasan/{print $3}')"
for lib in "$egl" "$(dirname "${egl:-/}")/dri/swrast_dri.so"; do [ -f "$lib" ] && preload="$preload:$lib"; done
export STONERIDGE_SOAK_PRELOAD="$preload"
export -f headless rendered_level

IFS=, read -ra bot_list <<< "$bots"
for bot in "${bot_list[@]}"; do
  seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c "headless $bot {}"
done
if [ "$rendered" -gt 0 ]; then
  step=$(( (last - first + 1) / rendered )); [ "$step" -ge 1 ] || step=1
  seq "$first" "$step" "$last" | head -n "$rendered" | xargs -P "$jobs" -I{} bash -c "rendered_level {}"
fi

# Judge: a report is any sanitizer's ERROR or runtime error line, or a process that failed.
reports=0 games=0
declare -A outcomes=()
for rc in "$logs"/headless/*.rc "$logs"/rendered/*.rc; do
  [ -e "$rc" ] || continue
  base=${rc%.rc}
  games=$((games + 1))
  if [ "$(cat "$rc")" != 0 ] || grep -Eq "ERROR: (Address|Leak)Sanitizer|runtime error:|UndefinedBehaviorSanitizer" "$base.err"; then
    reports=$((reports + 1))
    echo "soak-asan: REPORT in ${base#"$logs"/} (exit $(cat "$rc")):"
    grep -E -m 12 "ERROR:|runtime error|SUMMARY|#[0-9] " "$base.err" | sed 's/^/    /'
  fi
  if [ -s "$base.json" ]; then
    r=$(sed -n 's/.*"result":"\([a-z]*\)".*/\1/p' "$base.json")
    b=$(basename "$base"); b=${b%%-*}
    outcomes["$b $r"]=$(( ${outcomes["$b $r"]:-0} + 1 ))
  fi
done
for k in "${!outcomes[@]}"; do echo "soak-asan: $k: ${outcomes[$k]}"; done | sort
echo "soak-asan: $games processes ($levels x $bots headless, $rendered rendered x $frames frames), $reports with a report, $(( $(date +%s) - began )) s"
[ "$reports" = 0 ]
