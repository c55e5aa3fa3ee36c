#!/usr/bin/env bash
# Runs the libFuzzer targets of fuzz/ (built by the fuzz preset).
#   scripts/fuzz.sh TARGET MINUTES [RUNS]
#                                       one target for that long (or until RUNS inputs ran);
#                                       new inputs go to a work folder beside the build
#                                       (build/fuzz/fuzz-work/<target>), the committed corpus
#                                       is only read
#   scripts/fuzz.sh --all SECONDS       every target for that long each (FUZZ_JOBS at once),
#                                       over its committed corpus; fails when any of them
#                                       crashes, leaks, hangs or reports
#   scripts/fuzz.sh --list              the targets
# Options (environment): FUZZ_JOBS (parallel targets for --all, default 1), FUZZ_NO_BUILD=1
# (use the binaries as built). A fault leaves its input in build/fuzz/fuzz-findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build="$root/build/fuzz/fuzz"
targets=(level_description object_template tree_graph catalogue map_text config_records
  pack_version pack_manifest pack_archive backend_answers
  workbook workbook_sheets workbook_cell level_file automation store_values)

usage() { sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 2; }
[ $# -ge 1 ] || usage
if [ "$1" = "--list" ]; then printf '%s\n' "${targets[@]}"; exit 0; fi

if [ "${FUZZ_NO_BUILD:-0}" != 1 ]; then
  ./scripts/install-fuzz-deps.sh
  cmake --preset fuzz > /dev/null
  cmake --build --preset fuzz --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_all
fi

# Sanitizers: every report fails the run; only system libraries' leaks are suppressed
# (fuzz/lsan.supp says which and why). Headless: no sound device, no window.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:allocator_may_return_null=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen MESA_SHADER_CACHE_DISABLE=true
# The targets' scratch files (level files, archives, the store) in memory where there is a
# memory file system: a disk's syncs would only slow them.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# The slowest target's single input stays well under a second; 10 s is a hang.
timeout_s=10

run_one() {  # target seconds corpus-folders...
  local t=$1 secs=$2; shift 2
  local bin="$build/fuzz_$t" findings="$root/build/fuzz/fuzz-findings/$t"
  [ -x "$bin" ] || { echo "fuzz: no target $t (build the fuzz preset)"; return 2; }
  mkdir -p "$findings"
  local dict=()
  [ -f "$root/fuzz/dict/$t.dict" ] && dict=(-dict="$root/fuzz/dict/$t.dict")
  local max_len=()
  case $t in
    workbook|pack_archive) max_len=(-max_len=65536) ;;
    *) max_len=(-max_len=8192) ;;
  esac
  local runs=()
  [ -n "${FUZZ_RUNS:-}" ] && runs=(-runs="$FUZZ_RUNS")
  local rc=0
  "$bin" -max_total_time="$secs" "${runs[@]}" -timeout="$timeout_s" -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/" "${max_len[@]}" "${dict[@]}" "$@" \
    > "$root/build/fuzz/fuzz-$t.log" 2>&1 || rc=$?
  local stats
  stats=$(grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$root/build/fuzz/fuzz-$t.log" | awk '{print $2}' | tr '\n' ' ' || true)
  local cov
  cov=$(grep -oE 'cov: [0-9]+' "$root/build/fuzz/fuzz-$t.log" | tail -1 | awk '{print $2}' || true)
  printf 'fuzz: %-18s %s  executions %-9s cov %-6s rss %s MB\n' "$t" \
    "$([ $rc -eq 0 ] && echo ok || echo FAULT)" $(echo $stats | awk '{print $1}') "${cov:-?}" $(echo $stats | awk '{print $2}')
  if [ $rc -ne 0 ]; then
    grep -E 'ERROR:|runtime error|terminate called|what\(\)|SUMMARY|Test unit written|timeout' "$root/build/fuzz/fuzz-$t.log" | head -8 || true
    echo "fuzz: the whole report is in build/fuzz/fuzz-$t.log"
  fi
  return $rc
}

if [ "$1" = "--all" ]; then
  secs=${2:-20}
  jobs=${FUZZ_JOBS:-1}
  failed=0
  pids=()
  for t in "${targets[@]}"; do
    # The committed corpus is read, never written: new inputs stay in the work folder.
    work="$root/build/fuzz/fuzz-work/$t"
    mkdir -p "$work"
    run_one "$t" "$secs" "$work" "$root/fuzz/corpus/$t" &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
      wait "${pids[0]}" || failed=1
      pids=("${pids[@]:1}")
    fi
  done
  for p in "${pids[@]}"; do wait "$p" || failed=1; done
  [ $failed -eq 0 ] && echo "fuzz: every target ran ${secs} s without a fault" || echo "fuzz: FAILED"
  exit $failed
fi

t=$1
minutes=${2:-10}
[ "$minutes" -ge 1 ] 2>/dev/null || { echo "fuzz: MINUTES must be a whole number of at least 1"; exit 2; }
[ -n "${3:-}" ] && export FUZZ_RUNS=$3
work="$root/build/fuzz/fuzz-work/$t"
mkdir -p "$work"
run_one "$t" $((minutes * 60)) "$work" "$root/fuzz/corpus/$t"
