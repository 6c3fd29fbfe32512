#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the parallel benchmark's output from one `make bench` run into a
plot of each search's speed relative to one wmemchr against the list
length, one panel per shape of list.

    python3 bench/plot_parallel.py build/bench/parallel_bench.txt bench/parallel_bench.png

Reads the table parallel_bench prints at its end; needs matplotlib
(Debian: python3-matplotlib).
"""
import sys

from plot_common import UNITS_NS, draw

# Column of each contender's time in the table, after shape and elements.
CONTENDERS = {"parallel": 0, "sequential": 1, "wmemchr": 2, "std::find(par_unseq)": 3}


def read_run(path):
    """The processor line and {shape: {contender: [(elements, ns), ...]}}."""
    processor, table, in_table = "unknown", {}, False
    with open(path, encoding="utf-8") as run:
        for line in run:
            words = line.split()
            if line.startswith("processor:"):
                processor = line.split(":", 1)[1].strip()
            elif line.startswith("shape "):
                in_table = True
            elif in_table and len(words) > 12 and words[1].isdigit():
                shape, elements = words[0], int(words[1])
                for contender, column in CONTENDERS.items():
                    value, unit = words[2 + 2 * column], words[3 + 2 * column]
                    table.setdefault(shape, {}).setdefault(contender, []).append(
                        (elements, float(value) * UNITS_NS[unit]))
            elif in_table and not line.strip():
                in_table = False
    if not table:
        sys.exit(f"{path}: no table of medians found")
    return processor, table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    processor, table = read_run(sys.argv[1])
    # Speed relative to wmemchr's on the same list: its time over theirs.
    draw(table, CONTENDERS, lambda by_contender, n, ns: dict(by_contender["wmemchr"])[n] / ns,
         "speed relative to one wmemchr", processor, sys.argv[2])


if __name__ == "__main__":
    main()
