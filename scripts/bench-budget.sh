#!/usr/bin/env bash
# The performance budget: builds the release benches, runs them pinned to one core with
# repetitions, and fails when a median is over its goal or more than twice its baseline in
# bench/budget.json (time figures measured against BM_Calibration of the same process).
#   scripts/bench-budget.sh            every figure (about 15 minutes; bench_start is most)
#   scripts/bench-budget.sh --quick    the key figures, 3 repetitions (what CI runs)
#   --no-build          use the benches already in build/release
#   --build-dir DIR     benches from DIR/bench (default build/release)
#   --core N            pin to core N (default: one at random)
#   --only NAME         one program entry of budget.json (repeatable)
#   --results DIR       judge DIR/<entry>.json (Google Benchmark JSON) instead of running
#   --slow              run with STONERIDGE_BENCH_SLOW=1: a slowed bench, the check must fail
#   --update            write the medians as the new baselines (on the reference machine)
# Extra options go to scripts/bench-budget.py. docs/performance.md explains the figures.
set -euo pipefail
cd "$(dirname "$0")/.."

build=1
build_dir=build/release
quick=0
only=()
pass=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-build) build=0 ;;
    --results) build=0; pass+=("$1" "$2"); shift ;;
    --build-dir) build_dir="$2"; pass+=("$1" "$2"); shift ;;
    --quick) quick=1; pass+=("$1") ;;
    --only) only+=("$2"); pass+=("$1" "$2"); shift ;;
    *) pass+=("$1") ;;
  esac
  shift
done

if [ "$build" = 1 ]; then
  # The programs budget.json names (those with a quick figure, for --quick).
  mapfile -t targets < <(python3 - "$quick" "${only[@]}" <<'PY'
import json, sys
quick, only = sys.argv[1] == "1", sys.argv[2:]
seen = []
for e in json.load(open("bench/budget.json"))["programs"]:
    if only and e["name"] not in only: continue
    if quick and not any(f.get("quick") for f in e["figures"]): continue
    if e["program"] not in seen: seen.append(e["program"])
print("\n".join(seen))
PY
)
  if [ "$build_dir" = build/release ]; then
    [ -f build/release/CMakeCache.txt ] || cmake --preset release > /dev/null
    cmake --build --preset release --parallel "${STONERIDGE_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
  else
    cmake --build "$build_dir" --parallel "${STONERIDGE_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"
  fi
fi
exec python3 scripts/bench-budget.py "${pass[@]}"
