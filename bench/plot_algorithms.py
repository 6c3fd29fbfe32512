#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the tables of algorithms_bench (one `make bench` run) into one
plot per question: seq_search's median time over each contender's
against the list length (below 1: seq_search is faster), one panel per
element type, for the match in the middle; and prints the ratios again as
one short table per question, a row per element type and place of the
match, a column per length.

    python3 bench/plot_algorithms.py build/bench/algorithms_bench.txt bench/

writes bench/algorithms_<question>.png.  Needs matplotlib (Debian:
python3-matplotlib).
"""
import os
import re
import sys

from plot_common import draw

PLACE = "middle"
TYPES = ["uint8", "uint16", "int32", "uint64", "double"]
PLACES = ["first", "middle", "last", "none"]
QUESTION = re.compile(r"^[a-z0-9_]+$")  # the line naming a question's table


def read_run(path):
    """The processor, the chosen instruction set, and the median ratios as
    {question: (contenders, {(type, place, elements): [ratio or None, ...]})}."""
    processor, instruction_set, tables = "unknown", "unknown", {}
    question = None
    with open(path, encoding="utf-8") as run:
        for line in run:
            if line.startswith("processor:"):
                processor = line.split(":", 1)[1].strip()
            elif line.startswith("selected instruction set:"):
                instruction_set = line.split(":", 1)[1].strip()
            elif QUESTION.match(line):
                question = line.strip()
            elif line.startswith("| type |") and question:
                contenders = [cell.strip()[1:] for cell in line.split("|")[5:-1]]
                tables[question] = (contenders, {})
            elif line.startswith("|") and not line.startswith("|---") and question in tables:
                cells = [cell.strip() for cell in line.split("|")[1:-1]]
                ratios = [None if ratio == "-" else float(ratio) for ratio in cells[4:]]
                tables[question][1][(cells[0], cells[1], int(cells[2]))] = ratios
    if not tables:
        sys.exit(f"{path}: no table of medians found")
    return processor, instruction_set, tables


def plot(question, contenders, ratios, title, path):
    """One panel per element type: each contender's ratio for the match in
    the middle, against the list length."""
    table = {}
    for (kind, place, elements), row in sorted(ratios.items()):
        if place != PLACE:
            continue
        for contender, ratio in zip(contenders, row):
            if ratio is not None:
                table.setdefault(kind, {}).setdefault(contender, []).append((elements, ratio))
    if table:  # else a run filtered to other places
        draw(table, contenders, lambda _, n, ratio: ratio,
             "seq_search's time over the contender's", title, path, log_y=True)


def print_short_table(question, contenders, ratios):
    """The ratios as Markdown: a row per type and place, a column per length."""
    sizes = sorted({elements for _, _, elements in ratios})
    present = [c for i, c in enumerate(contenders)
               if any(row[i] is not None for row in ratios.values())]
    print(f"\n`{question}`: seq_search's median time over each contender's ("
          + " · ".join(present) + ")\n")
    print("| type | match | " + " | ".join(f"{n:,}" for n in sizes) + " |")
    print("|---|---|" + "---:|" * len(sizes))
    for kind in TYPES:
        for place in PLACES:
            cells = []
            for n in sizes:
                row = ratios.get((kind, place, n))
                cells.append("-" if row is None else " · ".join(
                    "-" if r is None else f"{r:.2f}"
                    for c, r in zip(contenders, row) if c in present))
            if any(cell != "-" for cell in cells):
                print(f"| {kind} | {place} | " + " | ".join(cells) + " |")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    processor, instruction_set, tables = read_run(sys.argv[1])
    for question, (contenders, ratios) in tables.items():
        plot(question, contenders, ratios,
             f"{processor}: {question} with {instruction_set}, match in the {PLACE}",
             os.path.join(sys.argv[2], f"algorithms_{question}.png"))
        print_short_table(question, contenders, ratios)


if __name__ == "__main__":
    main()
