#!/usr/bin/env bash
# Where a frame's time goes: runs one release bench under `perf record` pinned to a core
# and prints the flat profile (self time per function, and per library), the tables
# docs/performance.md shows.
#   scripts/bench-profile.sh PROGRAM FILTER [ARGS...]
#   scripts/bench-profile.sh bench_battle '^BM_BattleFrameUpdate'
#   scripts/bench-profile.sh bench_battle '^BM_BattleFrameRendered' --rendered
# The profile covers the whole process (start-up and the bench's set-up too); the benches
# chosen spend nearly all their time in the frames they measure.
set -euo pipefail
cd "$(dirname "$0")/.."
program="$1" filter="$2"
shift 2
core="${STONERIDGE_BENCH_CORE:-$((RANDOM % 14 + 1))}"
out="build/release/bench-profile"
mkdir -p "$out"
data="$out/$program.perf"
perf record -q -o "$data" -F 2000 -- taskset -c "$core" "build/release/bench/$program" "$@" \
  "--benchmark_filter=$filter" --benchmark_repetitions=1 > "$out/$program.txt" 2>&1
echo "== by library"
perf report -i "$data" --no-children --sort dso --stdio 2> /dev/null | grep -E '^ +[0-9.]+%' | head -8
echo "== by function (self)"
perf report -i "$data" --no-children --sort symbol -g none --percent-limit 1.2 --stdio 2> /dev/null |
  grep -E '^ +[0-9.]+%' | sed -E 's/ +$//' | cut -c1-110 | head -25
