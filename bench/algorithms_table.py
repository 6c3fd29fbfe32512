#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The table of algorithms_bench's medians: for each question, element
type, place and size, seq_search's median time and its ratio to each
contender's (below 1: seq_search is faster).

Usage: bench/algorithms_table.py build/bench/algorithms_bench.txt
"""

import re
import sys
from collections import defaultdict

MEDIAN = re.compile(r"^(\w+)/(\w+)/(\w+)/(\w+)/(\d+)_median\s+([0-9.]+) ns")


def main(path: str) -> None:
    times = defaultdict(dict)
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            match = MEDIAN.match(line)
            if match:
                question, lane, place, contender, size, ns = match.groups()
                times[(question, lane, place, int(size))][contender] = float(ns)
    print("| question | type | match | elements | seq_search | ratios to |")
    print("|---|---|---|---:|---:|---|")
    for (question, lane, place, size), row in sorted(times.items()):
        ours = row.get("seq_search")
        if ours is None:
            continue
        ratios = ", ".join(
            f"{name} {ours / ns:.2f}" for name, ns in row.items() if name != "seq_search" and ns > 0
        )
        print(f"| {question} | {lane} | {place} | {size} | {ours:.1f} ns | {ratios} |")


if __name__ == "__main__":
    main(sys.argv[1])
