#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the output of find_bench (one `make bench` run) into a plot of
the time per element against the list length with no match, log scales,
one panel per element width, for seq_search::find, std::find, Highway's
Find and the C library's memchr or wmemchr.

    python3 bench/plot_find.py build/bench/find_bench.txt bench/find_bench.png

Reads the tables find_bench prints at its end; needs matplotlib (Debian:
python3-matplotlib).
"""
import sys

from plot_common import UNITS_NS, draw

CONTENDERS = ["seq_search::find", "std::find", "Highway", "C library"]


def read_run(path):
    """The processor, the chosen instruction set, and the medians in ns as
    {width: {contender: [(elements, ns), ...]}}."""
    processor, instruction_set, table = "unknown", "unknown", {}
    with open(path, encoding="utf-8") as run:
        for line in run:
            words = line.split()
            if line.startswith("processor:"):
                processor = line.split(":", 1)[1].strip()
            elif line.startswith("selected instruction set:"):
                instruction_set = line.split(":", 1)[1].strip()
            elif len(words) >= 11 and words[2].isdigit() and words[1] == "none":
                width, elements, times = words[0], int(words[2]), words[3:11]
                for contender, (number, unit) in zip(CONTENDERS, zip(times[::2], times[1::2])):
                    if number != "-":
                        table.setdefault(width, {}).setdefault(contender, []).append(
                            (elements, float(number) * UNITS_NS[unit]))
    if not table:
        sys.exit(f"{path}: no table of medians found")
    return processor, instruction_set, table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    processor, instruction_set, table = read_run(sys.argv[1])
    draw(table, CONTENDERS, lambda _, n, ns: ns / n, "median time per element (ns)",
         f"{processor}, seq_search::find with {instruction_set}, no match", sys.argv[2],
         log_y=True)


if __name__ == "__main__":
    main()
