#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns the tables search_bench and find_bench print at their end into
the Markdown tables of docs/performance.md: the ratios of each place of
the match to the contenders, and the times with no match.

    python3 bench/tables.py search build/bench/search_bench.txt
    python3 bench/tables.py find build/bench/find_bench.txt
    python3 bench/tables.py levels build/bench/find_bench_avx2.txt ...
"""
import sys

PLACES = ["first", "quarter", "middle", "last", "none"]


def take_time(words):
    """A time ("1.23 ns") or "-" from the front of `words`: its text and
    the words left."""
    if words[0] == "-":
        return "-", words[1:]
    return f"{words[0]} {words[1].replace('us', 'µs')}", words[2:]


def read_search(path):
    """{place: {elements: (time, /find, /wmemchr)}}"""
    rows = {}
    with open(path, encoding="utf-8") as run:
        for line in run:
            words = line.split()
            if len(words) == 10 and words[0] in PLACES and words[1].isdigit():
                time, _ = take_time(words[2:])
                rows.setdefault(words[0], {})[int(words[1])] = (time, words[8], words[9])
    return rows


def read_find(path):
    """{width: {place: {elements: {name: text}}}}"""
    rows = {}
    with open(path, encoding="utf-8") as run:
        for line in run:
            words = line.split()
            if len(words) < 12 or words[1] not in PLACES or not words[2].isdigit():
                continue
            figures, rest = {}, words[3:]
            for name in ("find", "std::find", "Highway", "libc"):
                figures[name], rest = take_time(rest)
            figures["/find"], figures["/Highway"], figures["/libc"] = rest[:3]
            figures["reads"], figures["/reads"] = "-", "-"
            if len(rest) > 3:  # runs before the list was also read alone have none
                figures["reads"], rest = take_time(rest[3:])
                figures["/reads"] = rest[0]
            rows.setdefault(words[0], {}).setdefault(words[1], {})[int(words[2])] = figures
    return rows


def markdown(header, body):
    lines = ["| " + " | ".join(header) + " |", "|" + "---:|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in body]
    return "\n".join(lines)


def search_tables(path):
    rows = read_search(path)
    sizes = sorted(rows["none"])
    print("\nThe ratios of `sequential_search`'s time to `wmemchr`'s, then to an"
          " inlined `std::find`'s, by where the match is, and its time with no match\n")
    body = [[f"{n:,}"] + [f"{rows[p][n][2]} · {rows[p][n][1]}" for p in PLACES]
            + [rows["none"][n][0]] for n in sizes]
    print(markdown(["elements"] + PLACES + ["time, none"], body))


def find_tables(path):
    for width, places in read_find(path).items():
        sizes = sorted(places["none"])
        libc = places["none"][sizes[0]]["libc"] != "-"
        print(f"\n**{width}**, ratios by where the match is: "
              + ("to the C library's, then" if libc else "") + " to Highway's and to `std::find`\n")
        header = ["elements"] + PLACES
        body = []
        for n in sizes:
            cells = []
            for p in PLACES:
                f = places[p][n]
                cells.append(" · ".join(([f["/libc"]] if libc else []) + [f["/Highway"], f["/find"]]))
            body.append([f"{n:,}"] + cells)
        print(markdown(header, body))


def level_tables(paths):
    for path in paths:
        level = "?"
        with open(path, encoding="utf-8") as run:
            for line in run:
                if line.startswith("selected instruction set:"):
                    level = line.split(":", 1)[1].strip()
        print(f"\n**{level}**, no match: `find`'s time, then its ratio to the C library's"
              " scan (bytes and 32-bit), to Highway's `Find` and to the list read alone\n")
        widths = read_find(path)
        sizes = sorted(next(iter(widths.values()))["none"])
        header = ["elements"] + list(widths)
        body = []
        for n in sizes:
            cells = []
            for places in widths.values():
                f = places["none"][n]
                ratios = ([f["/libc"]] if f["/libc"] != "-" else []) + [f["/Highway"], f["/reads"]]
                cells.append(f"{f['find']} ({' · '.join(ratios)})")
            body.append([f"{n:,}"] + cells)
        print(markdown(header, body))


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("search", "find", "levels"):
        sys.exit(__doc__)
    if sys.argv[1] == "search":
        search_tables(sys.argv[2])
    elif sys.argv[1] == "find":
        find_tables(sys.argv[2])
    else:
        level_tables(sys.argv[2:])


if __name__ == "__main__":
    main()
