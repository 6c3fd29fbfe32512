#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the output of one `make bench` run into a plot of the time per
element against the list length, log scale, for sequential_search,
std::find and wmemchr, one panel per place of the match.

    python3 bench/plot.py build/bench/search_bench.txt bench/search_bench.png

Reads the table search_bench prints at its end; needs matplotlib
(Debian: python3-matplotlib).
"""
import sys

from plot_common import UNITS_NS, draw

CONTENDERS = ["sequential_search", "std::find", "wmemchr"]


def read_run(path):
    """The processor, the chosen instruction set, and the medians in ns as
    {place: {contender: [(elements, ns), ...]}}."""
    processor, instruction_set, table = "unknown", "unknown", {}
    in_table = False
    with open(path, encoding="utf-8") as run:
        for line in run:
            if line.startswith("processor:"):
                processor = line.split(":", 1)[1].strip()
            elif line.startswith("selected instruction set:"):
                instruction_set = line.split(":", 1)[1].strip()
            elif line.startswith("match "):
                in_table = True
            elif in_table and line.strip():
                words = line.split()
                where, elements = words[0], int(words[1])
                times = [float(words[i]) * UNITS_NS[words[i + 1]] for i in (2, 4, 6)]
                for contender, ns in zip(CONTENDERS, times):
                    table.setdefault(where, {}).setdefault(contender, []).append((elements, ns))
    if not table:
        sys.exit(f"{path}: no table of medians found")
    return processor, instruction_set, table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    processor, instruction_set, table = read_run(sys.argv[1])
    draw(table, CONTENDERS, lambda _, n, ns: ns / n, "median time per element (ns)",
         f"{processor}, sequential_search with {instruction_set}", sys.argv[2], log_y=True)


if __name__ == "__main__":
    main()
