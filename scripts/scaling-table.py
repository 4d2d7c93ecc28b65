#!/usr/bin/env python3
"""Prints the scaling benchmarks of a Google Benchmark JSON file as one table:
   python3 scripts/scaling-table.py scaling.json
(made by `build/zuvo_bench --benchmark_filter=BM_Scale --benchmark_format=json`)."""
import json
import sys

# One row per scaling benchmark (and its flying ragdolls): the cost per unit at each count, and how
# much it rose from the smallest count to the largest.
scaling = json.load(open(sys.argv[1]))["benchmarks"]
names = {"BM_ScaleSoldiersPerColumn": "soldiers per column (per soldier)",
         "BM_ScaleBulletsInFlight": "bullets in flight (per bullet)",
         "BM_ScaleZombiesChasing": "zombies chasing (per zombie)",
         "BM_ScaleMoneyChain": "money-chain length (per link)",
         "BM_ScaleCoinsOnCourse": "coins on a course (per coin)",
         "BM_ScaleSpinners": "spinners (per spinner)"}
table = {}
def count_of(run_name):
    parts = run_name.split("/")[1:]
    return int(parts[0].split(":")[-1])
for b in scaling:
    base = b["run_name"].split("/")[0]
    parts = b["run_name"].split("/")
    extra = [p for p in parts[1:] if p.startswith("flying:") and not p.endswith(":0")]
    row = names.get(base, base) + (" with " + extra[0].split(":")[1] + " flying" if extra else "")
    table.setdefault(row, []).append((count_of(b["run_name"]), b["frame_us"], b["perUnit_us"]))
    if base == "BM_ScaleCoinsOnCourse":
        table.setdefault("a pickup, by coins on the course", []).append(
            (count_of(b["run_name"]), b["frame_us"], b["perPickup_us"]))
print("| scaling row | count: frame us, us per unit | rise of the cost per unit |")
print("|-------------|------------------------------|---------------------------|")
for row, cells in table.items():
    cells.sort()
    text = ", ".join(f"{n}: {f:.3g}, {u:.3g}" for n, f, u in cells)
    rise = cells[-1][2] / cells[0][2] if cells[0][2] > 0 else float("nan")
    print(f"| {row} | {text} | {rise:.2f}x |")
