#!/usr/bin/env python3
"""Summarises a gcovr JSON report per src folder.

Prints line and branch coverage for each folder under src/ and the total,
and writes every function no test executed, by file, to the given list.
"""
import json
import sys
from collections import defaultdict


def folder_of(path):
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == "src" else parts[0]


def main(report_path, unexecuted_path):
    with open(report_path) as f:
        report = json.load(f)

    totals = defaultdict(lambda: [0, 0, 0, 0])  # lines hit, lines, branches hit, branches
    unexecuted = defaultdict(list)
    for entry in report["files"]:
        path = entry["file"]
        sums = totals[folder_of(path)]
        for line in entry["lines"]:
            if line.get("gcovr/noncode"):
                continue
            sums[1] += 1
            if line["count"] > 0:
                sums[0] += 1
            for branch in line.get("branches", []):
                sums[3] += 1
                if branch["count"] > 0:
                    sums[2] += 1
        for function in entry.get("functions", []):
            if function.get("execution_count", 0) == 0:
                unexecuted[path].append((function["lineno"], function["name"]))

    def percent(hit, total):
        return "   -  " if total == 0 else f"{100.0 * hit / total:5.1f}%"

    print(f"{'folder':<16}{'lines':>8}{'covered':>10}{'branches':>10}{'covered':>10}")
    grand = [0, 0, 0, 0]
    for folder in sorted(totals):
        hit, lines, bhit, branches = totals[folder]
        grand = [a + b for a, b in zip(grand, totals[folder])]
        print(f"{folder:<16}{lines:>8}{percent(hit, lines):>10}{branches:>10}{percent(bhit, branches):>10}")
    print(f"{'total':<16}{grand[1]:>8}{percent(grand[0], grand[1]):>10}"
          f"{grand[3]:>10}{percent(grand[2], grand[3]):>10}")

    count = 0
    with open(unexecuted_path, "w") as out:
        for path in sorted(unexecuted):
            for lineno, name in sorted(unexecuted[path]):
                out.write(f"{path}:{lineno}: {name}\n")
                count += 1
    print(f"{count} functions never executed: {unexecuted_path}")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: coverage_summary.py REPORT.json UNEXECUTED.txt")
    main(sys.argv[1], sys.argv[2])
