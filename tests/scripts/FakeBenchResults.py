#!/usr/bin/env python3
"""Writes Google Benchmark JSON for every program of a budget as if it had run: each
figure at its baseline times a machine factor (the calibration too, so the ratios hold),
times an extra factor for the figures named with --figure NAME=FACTOR. The budget check
tests judge these files instead of running benches, so they test the judging alone."""
import argparse
import json
import os

NS_PER = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

parser = argparse.ArgumentParser()
parser.add_argument("--budget", required=True)
parser.add_argument("--out", required=True)
parser.add_argument("--machine", type=float, default=1.0, help="this machine's slowness against the reference")
parser.add_argument("--figure", action="append", default=[], help="NAME=FACTOR, NAME a benchmark of the budget")
args = parser.parse_args()
extra = {k: float(v) for k, v in (f.split("=") for f in args.figure)}
budget = json.load(open(args.budget))
os.makedirs(args.out, exist_ok=True)


def run(name, values, unit, repeated):
    """A median aggregate as a repeated benchmark reports it, or three plain repetitions."""
    base = {"run_name": name + ("/repeats:5" if repeated else ""), "time_unit": unit, "iterations": 100, **values}
    if repeated:
        return [dict(base, name=base["run_name"] + "_median", run_type="aggregate", aggregate_name="median")]
    return [dict(base, name=name, run_type="iteration") for _ in range(3)]


for entry in budget["programs"]:
    machine = args.machine
    cal = entry["calibration_ns"]
    runs = run("BM_Calibration/iterations:1000", {"cpu_time": cal["cpu_time"] / 1e3 * machine,
                                                  "real_time": cal["real_time"] / 1e3 * machine}, "us", True)
    by_name = {}
    for f in entry["figures"]:
        by_name.setdefault(f["benchmark"], []).append(f)
    for i, (name, figures) in enumerate(by_name.items()):
        values = {"cpu_time": 1.0, "real_time": 1.0}
        for f in figures:
            factor = extra.get(name, 1.0) * (1.0 if f.get("scale") == "none" else machine)
            value = f["baseline"] * factor
            field = f.get("field", "cpu_time")
            if field in ("cpu_time", "real_time"):
                values[field] = value * NS_PER[f["unit"]] / NS_PER["us"]
            else:
                values[field] = value
        # cpu_time and real_time both set, whichever the figures read
        for clock in ("cpu_time", "real_time"):
            if not any(f.get("field", "cpu_time") == clock for f in figures):
                other = "real_time" if clock == "cpu_time" else "cpu_time"
                values[clock] = values[other]
        runs += run(name, values, "us", i % 2 == 0)
    with open(os.path.join(args.out, entry["name"].replace(" ", "_") + ".json"), "w") as out:
        json.dump({"context": {"fake": True}, "benchmarks": runs}, out)
