#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the tables of algorithms_bench (one `make bench` run) into one
plot per question: seq_search's median time over each contender's
against the list length (below 1: seq_search is faster), one panel per
element type, for the match in the middle.

    python3 bench/plot_algorithms.py build/bench/algorithms_bench.txt bench/

writes bench/algorithms_<question>.png.  Needs matplotlib (Debian:
python3-matplotlib).
"""
import os
import re
import sys

from plot_common import draw

PLACE = "middle"
QUESTION = re.compile(r"^[a-z0-9_]+$")  # the line naming a question's table


def read_run(path):
    """The processor, the chosen instruction set, and the median ratios as
    {question: {type: {contender: [(elements, ratio), ...]}}}."""
    processor, instruction_set, tables = "unknown", "unknown", {}
    question, contenders = None, []
    with open(path, encoding="utf-8") as run:
        for line in run:
            if line.startswith("processor:"):
                processor = line.split(":", 1)[1].strip()
            elif line.startswith("selected instruction set:"):
                instruction_set = line.split(":", 1)[1].strip()
            elif line.startswith("| type |"):
                contenders = [cell.strip()[1:] for cell in line.split("|")[5:-1]]
            elif line.startswith("|") and not line.startswith("|---") and question:
                cells = [cell.strip() for cell in line.split("|")[1:-1]]
                kind, place, elements, ratios = cells[0], cells[1], int(cells[2]), cells[4:]
                if place != PLACE:
                    continue
                for contender, ratio in zip(contenders, ratios):
                    if ratio != "-":
                        tables.setdefault(question, {}).setdefault(kind, {}).setdefault(
                            contender, []).append((elements, float(ratio)))
            elif QUESTION.match(line):
                question = line.strip()
    if not tables:
        sys.exit(f"{path}: no table of medians found")
    return processor, instruction_set, tables


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    processor, instruction_set, tables = read_run(sys.argv[1])
    for question, table in tables.items():
        contenders = sorted({name for by_contender in table.values() for name in by_contender})
        draw(table, contenders, lambda _, n, ratio: ratio,
             "seq_search's time over the contender's",
             f"{processor}: {question} with {instruction_set}, match in the {PLACE}",
             os.path.join(sys.argv[2], f"algorithms_{question}.png"), log_y=True)


if __name__ == "__main__":
    main()
