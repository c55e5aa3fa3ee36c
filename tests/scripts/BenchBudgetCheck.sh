#!/usr/bin/env bash
# The budget check judged on made-up bench results (FakeBenchResults.py), one case a run:
#   BenchBudgetCheck.sh SOURCE_DIR WORK_DIR CASE
# Each case says what the check must answer; the script exits 0 when it does.
set -uo pipefail
src="$1" work="$2" case="$3"
here="$src/tests/scripts"
rm -rf "$work/$case" && mkdir -p "$work/$case"
out="$work/$case/results"

# case: budget, machine factor, figures slowed, expected exit code, text the output must hold
case "$case" in
  SlowerMachinePasses)    set -- "$src/bench/budget.json" 1.7 "" 0 "every figure within its goal" ;;
  FasterMachinePasses)    set -- "$src/bench/budget.json" 0.6 "" 0 "every figure within its goal" ;;
  SlowedTreesFail)        set -- "$src/bench/budget.json" 1.0 "BM_Tick20Trees=4" 1 "BM_Tick20Trees .* more than 2x its baseline" ;;
  JustUnderTwiceBaselinePasses) set -- "$here/budget-fixture.json" 1.3 "BM_Slow=1.9" 0 "every figure within its goal" ;;
  OverGoalFails)          set -- "$here/budget-fixture.json" 1.3 "BM_Fast=1.6" 1 "BM_Fast .* over its goal" ;;
  KnownOverGoalHeldToBaseline) set -- "$here/budget-fixture.json" 1.3 "BM_Slow=1.5" 0 "BM_Slow .*ok, over its goal as at the baseline" ;;
  KnownOverGoalGrownFails) set -- "$here/budget-fixture.json" 1.3 "BM_Slow=2.2" 1 "BM_Slow .* more than 2x its baseline" ;;
  MemoryNotScaledFails)   set -- "$here/budget-fixture.json" 3.0 "BM_Memory=1.2" 1 "BM_Memory .* over its goal" ;;
  MissingFigureFails)     set -- "$here/budget-fixture.json" 1.0 "" 1 "BM_Missing did not run" ;;
  *) echo "unknown case $case"; exit 2 ;;
esac
budget="$1" machine="$2" figures="$3" want="$4" text="$5"

args=(--budget "$budget" --out "$out" --machine "$machine")
[ -n "$figures" ] && args+=(--figure "$figures")
python3 "$here/FakeBenchResults.py" "${args[@]}" || exit 2
if [ "$case" = MissingFigureFails ]; then  # the program's output lacks one figure
  python3 - "$out/fixture.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
d["benchmarks"] = [b for b in d["benchmarks"] if not b["run_name"].startswith("BM_Missing")]
json.dump(d, open(sys.argv[1], "w"))
PY
fi
"$src/scripts/bench-budget.sh" --results "$out" --budget "$budget" > "$work/$case/output.txt" 2>&1
got=$?
cat "$work/$case/output.txt"
if [ "$got" != "$want" ]; then echo "BenchBudgetCheck $case: exit $got, expected $want"; exit 1; fi
if ! grep -Eq "$text" "$work/$case/output.txt"; then echo "BenchBudgetCheck $case: no line matches '$text'"; exit 1; fi
echo "BenchBudgetCheck $case: as expected"
