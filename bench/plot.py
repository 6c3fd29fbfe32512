#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the output of one `make bench` run into a plot of the time per
element against the list length, log scale, for sequential_search,
std::find and wmemchr, one panel per shape of list.

    python3 bench/plot.py build/bench/search_bench.txt bench/search_bench.png

Reads the table search_bench prints at its end; needs matplotlib
(Debian: python3-matplotlib).
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402 (after the backend is chosen)

CONTENDERS = ["sequential_search", "std::find", "wmemchr"]
UNITS_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6}


def read_run(path):
    """The processor, the chosen instruction set, and the medians in ns as
    {shape: {contender: [(elements, ns), ...]}}."""
    processor, instruction_set, table = "unknown", "unknown", {}
    in_table = False
    with open(path, encoding="utf-8") as run:
        for line in run:
            if line.startswith("processor:"):
                processor = line.split(":", 1)[1].strip()
            elif line.startswith("selected instruction set:"):
                instruction_set = line.split(":", 1)[1].strip()
            elif line.startswith("shape "):
                in_table = True
            elif in_table and line.strip():
                words = line.split()
                shape, elements = words[0], int(words[1])
                times = [float(words[i]) * UNITS_NS[words[i + 1]] for i in (2, 4, 6)]
                for contender, ns in zip(CONTENDERS, times):
                    table.setdefault(shape, {}).setdefault(contender, []).append((elements, ns))
    if not table:
        sys.exit(f"{path}: no table of medians found")
    return processor, instruction_set, table


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    processor, instruction_set, table = read_run(sys.argv[1])
    figure, panels = plt.subplots(1, len(table), figsize=(5 * len(table), 4.2), sharey=True)
    for panel, (shape, by_contender) in zip(panels, table.items()):
        for contender in CONTENDERS:
            points = sorted(by_contender[contender])
            panel.plot([n for n, _ in points], [ns / n for n, ns in points], marker="o",
                       label=contender)
        panel.set_xscale("log")
        panel.set_yscale("log")
        panel.set_title(shape.replace("_", " "))
        panel.set_xlabel("elements in the list")
        panel.grid(True, which="both", alpha=0.3)
    panels[0].set_ylabel("median time per element (ns)")
    panels[0].legend()
    figure.suptitle(f"{processor}, sequential_search with {instruction_set}")
    figure.tight_layout()
    figure.savefig(sys.argv[2], dpi=100)


if __name__ == "__main__":
    main()
