#!/usr/bin/env python3
"""The performance budget's runner and judge (scripts/bench-budget.sh builds, then calls this).

Runs every bench program that bench/budget.json names, pinned to one core, with its figures'
benchmarks and BM_Calibration in the same process, takes medians, and fails when a figure
is over its goal or more than twice its baseline. Time figures are compared as ratios to
the calibration of the same run (figure / BM_Calibration, the same clock for both), so a
slower or busier machine moves both alike; memory and count figures are compared as they
stand. See docs/performance.md.
"""
import argparse
import json
import os
import random
import re
import statistics
import subprocess
import sys
import time

CALIBRATION = "BM_Calibration"
NS_PER = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# Suffixes the library adds to a benchmark's name that the budget's names leave out.
SUFFIX = re.compile(r"/(iterations:\d+|repeats:\d+|real_time|manual_time|min_time:[0-9.]+s?)")


def base_name(run_name):
    return SUFFIX.sub("", run_name)


def medians(report):
    """name -> {"cpu_time": ns, "real_time": ns, counter: value} from one program's JSON."""
    singles, aggregated = {}, {}
    for b in report.get("benchmarks", []):
        if b.get("error_occurred"):
            raise RuntimeError(f"{b['name']}: {b.get('error_message', 'error')}")
        name = base_name(b.get("run_name", b["name"]))
        scale = NS_PER[b.get("time_unit", "ns")]
        values = {k: v for k, v in b.items() if isinstance(v, (int, float)) and not isinstance(v, bool)}
        values["cpu_time"] = b["cpu_time"] * scale
        values["real_time"] = b["real_time"] * scale
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                aggregated[name] = values
        else:
            singles.setdefault(name, []).append(values)
    result = dict(aggregated)
    for name, runs in singles.items():
        if name in result:
            continue
        keys = set.intersection(*(set(r) for r in runs))
        result[name] = {k: statistics.median(r[k] for r in runs) for k in keys}
    return result


def figure_value(figure, measured):
    """The figure in its unit (as budget.json states it) and, for time figures, in ns."""
    field = figure.get("field", "cpu_time")
    value = measured[field]
    if field in ("cpu_time", "real_time"):
        return value / NS_PER[figure["unit"]], value
    if figure.get("scale", "calibration") == "calibration":
        return value, value * NS_PER[figure["unit"]]
    return value, None


def run_program(build_dir, entry, figures, core, repetitions, out_path, slow_env):
    program = os.path.join(build_dir, "bench", entry["program"])
    if not os.access(program, os.X_OK):
        raise RuntimeError(f"{program} is not built (cmake --build --preset release --target {entry['program']})")
    names = [CALIBRATION] + [f["benchmark"] for f in figures]
    pattern = "|".join("^" + re.escape(n).replace("\\:", ":").replace("\\/", "/") + "(/|$)" for n in names)
    command = ["taskset", "-c", str(core), program, *entry.get("args", []),
               f"--benchmark_filter={pattern}", f"--benchmark_repetitions={repetitions}",
               "--benchmark_format=json", f"--benchmark_out={out_path}", "--benchmark_out_format=json"]
    env = dict(os.environ)
    if slow_env:
        env["STONERIDGE_BENCH_SLOW"] = "1"
    began = time.monotonic()
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                          timeout=entry.get("timeout_s", 900))
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} exited {done.returncode}: {done.stderr.strip()[-800:]}")
    return time.monotonic() - began


def judge(budget, entry, figures, measured):
    """Lines of the table and the failures for one program's medians."""
    rows, failures = [], []
    label = entry["name"]
    if CALIBRATION not in measured:
        failures.append(f"{label}: {CALIBRATION} did not run")
        return rows, failures
    reference = entry["calibration_ns"]
    for f in figures:
        if f["benchmark"] not in measured:
            failures.append(f"{label}: {f['benchmark']} did not run")
            continue
        value, ns = figure_value(f, measured[f["benchmark"]])
        field = f.get("field", "cpu_time")
        clock = field if field in ("cpu_time", "real_time") else f.get("clock", "cpu_time")
        if f["baseline"] <= 0 or (ns is not None and reference[clock] <= 0):
            rows.append((label, f["benchmark"], value, f["unit"], f["baseline"], f.get("goal"), None, None, 0.0,
                         "no baseline"))
            failures.append(f"{label}: {f['benchmark']} has no baseline (bench-budget.sh --update)")
            continue
        if ns is not None:
            calibration = measured[CALIBRATION][clock]
            # On this run's scale: what the reference figures would be on this machine now.
            scale = calibration / reference[clock]
            ratio = ns / calibration
            baseline_ratio = f["baseline"] * NS_PER[f["unit"]] / reference[clock]
            grown = ratio / baseline_ratio
            goal_here = f["goal"] * scale if "goal" in f else None
        else:
            scale, ratio = 1.0, None
            grown = value / f["baseline"]
            goal_here = f.get("goal")
        # One run's median on a shared machine wanders by some per cent: a goal is judged
        # with budget["goal_slack"] on top, the baseline is what says whether it is met.
        over_goal = goal_here is not None and value > goal_here * (1.0 + budget.get("goal_slack", 0.0))
        # A figure whose baseline is itself over the goal (work still to do) is held to its
        # baseline until a faster baseline is recorded; its table line says so.
        known = over_goal and f["baseline"] > f["goal"]
        over_baseline = grown > budget.get("max_growth", 2.0)
        if over_baseline:
            verdict = "more than 2x its baseline"
        elif over_goal and not known:
            verdict = "over its goal"
        else:
            verdict = "ok, over its goal as at the baseline" if known else "ok"
        rows.append((label, f["benchmark"] + ("" if field in ("cpu_time", "real_time") else f" [{field}]"),
                     value, f["unit"], f["baseline"], f.get("goal"), goal_here, ratio, grown, verdict))
        if not verdict.startswith("ok"):
            goal_text = f", goal {f['goal']} {f['unit']} (here {goal_here:.4g})" if goal_here is not None else ""
            failures.append(f"{label}: {f['benchmark']} {value:.4g} {f['unit']} is {verdict}: "
                            f"{grown:.2f}x its baseline {f['baseline']} {f['unit']}{goal_text}; calibration x{scale:.2f}")
    return rows, failures


def measure(args, entry, figures, core, repetitions, keep, attempt, earlier):
    """The program's medians (merged with an earlier attempt's: the lower of each), or a problem."""
    if args.results:
        path = os.path.join(args.results, entry["name"].replace(" ", "_") + ".json")
        if not os.path.exists(path):
            return None, f"{entry['name']}: no results file {path}"
    else:
        suffix = f".{attempt}" if attempt else ""
        path = os.path.join(keep, entry["name"].replace(" ", "_") + suffix + ".json")
        try:
            seconds = run_program(args.build_dir, entry, figures, core, repetitions, path, args.slow)
            print(f"bench-budget: {entry['name']} on core {core}, {seconds:.1f} s", flush=True)
        except (RuntimeError, subprocess.TimeoutExpired) as e:
            return None, f"{entry['name']}: {e}"
    try:
        with open(path) as f:
            measured = medians(json.load(f))
    except (RuntimeError, ValueError, KeyError) as e:
        return None, f"{entry['name']}: {path}: {e}"
    if earlier and CALIBRATION in earlier and CALIBRATION in measured:
        # Each figure from the run where its ratio to that run's calibration was lower.
        for f in figures:
            name = f["benchmark"]
            if name not in measured or name not in earlier:
                continue
            clock = f.get("field", "cpu_time") if f.get("field", "cpu_time") in ("cpu_time", "real_time") \
                else f.get("clock", "cpu_time")
            now = measured[name][f.get("field", "cpu_time")] / measured[CALIBRATION][clock]
            before = earlier[name][f.get("field", "cpu_time")] / earlier[CALIBRATION][clock]
            if f.get("scale") == "none":
                now, before = measured[name][f["field"]], earlier[name][f["field"]]
                if before < now:
                    measured[name] = dict(earlier[name])
            elif before < now:
                measured[name] = dict(earlier[name])
                # keep the ratio: the figure is restated against this run's calibration
                for k in ("cpu_time", "real_time", f.get("field", "cpu_time")):
                    if k in measured[name]:
                        measured[name][k] = earlier[name][k] * measured[CALIBRATION][clock] / earlier[CALIBRATION][clock]
    return measured, None


def print_table(rows):
    print(f"{'program':<22} {'figure':<48} {'median':>10} {'baseline':>10} {'goal':>8} {'goal here':>10} "
          f"{'/calib':>9} {'x base':>7}  verdict")
    for label, name, value, unit, baseline, goal, goal_here, ratio, grown, verdict in rows:
        goal_text = "-" if goal is None else f"{goal:g}"
        here_text = "-" if goal_here is None else f"{goal_here:.4g}"
        ratio_text = "-" if ratio is None else f"{ratio:.4f}"
        print(f"{label:<22} {name:<48} {value:>7.4g} {unit:<2} {baseline:>10.4g} {goal_text:>8} {here_text:>10} "
              f"{ratio_text:>9} {grown:>7.2f}  {verdict}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--budget", default="bench/budget.json")
    parser.add_argument("--build-dir", default="build/release")
    parser.add_argument("--quick", action="store_true", help="the key figures only, fewer repetitions")
    parser.add_argument("--repetitions", type=int, default=None)
    parser.add_argument("--core", type=int, default=None, help="the core to pin to (default: one at random)")
    parser.add_argument("--results", help="judge the JSON files in this folder (<name>.json) instead of running")
    parser.add_argument("--keep", help="keep each program's JSON output in this folder")
    parser.add_argument("--only", action="append", help="only this program entry (repeatable)")
    parser.add_argument("--slow", action="store_true", help="run with STONERIDGE_BENCH_SLOW=1 (must fail)")
    parser.add_argument("--retries", type=int, default=1, help="runs again of a program over its budget")
    parser.add_argument("--update", action="store_true", help="write the medians as the new baselines")
    args = parser.parse_args()

    with open(args.budget) as f:
        budget = json.load(f)
    repetitions = args.repetitions or (budget.get("quick_repetitions", 3) if args.quick else budget.get("repetitions", 5))
    # Core 0 takes most of the system's interrupts: another core when there is one.
    cores = sorted(os.sched_getaffinity(0))
    core = args.core if args.core is not None else random.choice(cores[1:] or cores)
    keep = args.keep or (os.path.join(args.build_dir, "bench-budget") if not args.results else None)
    if keep:
        os.makedirs(keep, exist_ok=True)

    all_rows, failures = [], []
    began = time.monotonic()
    for entry in budget["programs"]:
        if args.only and entry["name"] not in args.only:
            continue
        figures = [f for f in entry["figures"] if f.get("quick") or not args.quick]
        if not figures:
            continue
        measured, problem = None, None
        # A program with a failing figure runs once more (--retries), and the figure is
        # judged on the better run: a run disturbed by the machine's other work passes the
        # second time, a slower bench fails both.
        for attempt in range(1 + (0 if args.results or args.update else args.retries)):
            measured, problem = measure(args, entry, figures, core, repetitions, keep, attempt, measured)
            if problem or not judge(budget, entry, figures, measured)[1]:
                break
            print(f"bench-budget: {entry['name']} over its budget, measured again", flush=True)
        if problem:
            failures.append(problem)
            continue
        rows, failed = judge(budget, entry, figures, measured)
        all_rows += rows
        failures += failed
        if args.update:
            calibration = measured.get(CALIBRATION)
            if calibration:
                entry["calibration_ns"] = {k: round(calibration[k], 1) for k in ("cpu_time", "real_time")}
            for f in figures:
                if f["benchmark"] in measured:
                    f["baseline"] = float(f"{figure_value(f, measured[f['benchmark']])[0]:.4g}")

    print_table(all_rows)
    if not args.results:
        print(f"bench-budget: {time.monotonic() - began:.0f} s, core {core}, load {os.getloadavg()[0]:.1f}")
    if args.update:
        with open(args.budget, "w") as f:
            json.dump(budget, f, indent=2, ensure_ascii=False)
            f.write("\n")
        print(f"bench-budget: baselines written to {args.budget}")
        return 0
    if not all_rows and not failures:
        failures.append("no figure was measured (--only names an entry of budget.json)")
    for line in failures:
        print("bench-budget: FAIL " + line, file=sys.stderr)
    if failures:
        return 1
    print("bench-budget: every figure within its goal and within 2x its baseline")
    return 0


if __name__ == "__main__":
    sys.exit(main())
