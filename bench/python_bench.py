#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Every question of the seq_search module against what NumPy users
write today: NumPy's own idiom (np.argmax(a OP v) with its check for a
miss, np.count_nonzero(a == v), ...) and a warmed-up numba @njit loop;
and the fixed cost of a call on 10 int8 elements against bytes.find on
the same 10 bytes.

int8, int32, int64 and float64 arrays of 100 to 100 million elements,
the match at the first element, a hundredth of the way in, in the middle
or nowhere; and axis=1 of a 1000 x 1000 array against
np.argmax(a == v, axis=1).

Pinned to one processor, the contenders taking turns within each
repetition (each first in turn), medians of the repetitions; each
contender's time over seq_search's, so above 1 means seq_search is
faster.  Prints tables in Markdown; with a second argument, draws the
ratios to that PNG file (needs matplotlib).

usage: PYTHONPATH=<build>/python python3 bench/python_bench.py [PLOT.png]
"""

import os
import platform
import statistics
import sys
import time

import numpy as np

import seq_search

try:
    import numba
except ImportError:  # the table then says so
    numba = None

SIZES = [100, 10_000, 1_000_000, 100_000_000]
DTYPES = [np.int8, np.int32, np.int64, np.float64]
PLACES = {"first": lambda n: 0, "1%": lambda n: n // 100, "50%": lambda n: n // 2,
          "none": lambda n: None}
# The value searched for is 7 among zeros; each question is asked so that
# 7 is its only match.
QUESTIONS = ["find", "find_last", "count", "contains", "find_if >", "find_in_range",
             "find_first_of"]


def processor_name():
    """The processor's model name, as /proc/cpuinfo gives it."""
    try:
        with open("/proc/cpuinfo", encoding="utf-8") as info:
            for line in info:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return platform.processor() or "unknown"


def pin_to_one_processor():
    """Runs the rest on the last processor this process may use."""
    allowed = sorted(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {allowed[-1]})
    return allowed[-1]


def checked(mask):
    """np.argmax's index of the first True, or -1: the idiom with its check."""
    index = int(np.argmax(mask))
    return index if mask[index] else -1


def numpy_idioms(data):
    """{question: NumPy's own way}."""
    return {
        "find": lambda: checked(data == 7),
        "find_last": lambda: (lambda i: -1 if i < 0 else data.size - 1 - i)(
            checked((data == 7)[::-1])),
        "count": lambda: int(np.count_nonzero(data == 7)),
        "contains": lambda: bool((data == 7).any()),
        "find_if >": lambda: checked(data > 6),
        "find_in_range": lambda: checked((data >= 7) & (data <= 8)),
        "find_first_of": lambda: checked((data == 7) | (data == 9)),
    }


def module_calls(data):
    """{question: seq_search's call}."""
    return {
        "find": lambda: seq_search.find(data, 7),
        "find_last": lambda: seq_search.find_last(data, 7),
        "count": lambda: seq_search.count(data, 7),
        "contains": lambda: seq_search.contains(data, 7),
        "find_if >": lambda: seq_search.find_if(data, ">", 6),
        "find_in_range": lambda: seq_search.find_in_range(data, 7, 8),
        "find_first_of": lambda: seq_search.find_first_of(data, (7, 9)),
    }


def numba_loops():
    """{question: a function of the array}, compiled once for each dtype
    on its first call; None without numba."""
    if numba is None:
        return None
    njit = numba.njit(cache=False, nogil=True)

    @njit
    def find(a, v):
        for i in range(a.size):
            if a[i] == v:
                return i
        return -1

    @njit
    def find_last(a, v):
        for i in range(a.size - 1, -1, -1):
            if a[i] == v:
                return i
        return -1

    @njit
    def count(a, v):
        total = 0
        for i in range(a.size):
            if a[i] == v:
                total += 1
        return total

    @njit
    def find_greater(a, v):
        for i in range(a.size):
            if a[i] > v:
                return i
        return -1

    @njit
    def find_in_range(a, low, high):
        for i in range(a.size):
            if low <= a[i] <= high:
                return i
        return -1

    @njit
    def find_first_of(a, v, w):
        for i in range(a.size):
            if a[i] == v or a[i] == w:
                return i
        return -1

    def calls(data):
        seven = data.dtype.type(7)
        return {
            "find": lambda: find(data, seven),
            "find_last": lambda: find_last(data, seven),
            "count": lambda: count(data, seven),
            "contains": lambda: find(data, seven) >= 0,
            "find_if >": lambda: find_greater(data, data.dtype.type(6)),
            "find_in_range": lambda: find_in_range(data, seven, data.dtype.type(8)),
            "find_first_of": lambda: find_first_of(data, seven, data.dtype.type(9)),
        }

    return calls


def per_call(function, calls):
    """Nanoseconds per call of `calls` calls."""
    start = time.perf_counter_ns()
    for _ in range(calls):
        function()
    return (time.perf_counter_ns() - start) / calls


def measure(calls, repetitions):
    """The median nanoseconds of each contender, {name: call}."""
    for call in calls.values():
        call()  # numba compiles here
    rough = {name: per_call(call, 1) for name, call in calls.items()}
    # Each sample lasts about a millisecond or more.
    counts = {name: max(1, int(1e6 / max(ns, 1.0))) for name, ns in rough.items()}
    samples = {name: [] for name in calls}
    names = list(calls)
    for repetition in range(repetitions):
        order = names[repetition % len(names):] + names[:repetition % len(names)]
        for name in order:
            samples[name].append(per_call(calls[name], counts[name]))
    return {name: statistics.median(times) for name, times in samples.items()}


def text(ns):
    """A time with its unit."""
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def fixed_costs():
    """Each question's call on 10 int8 elements, and bytes.find on them."""
    data = np.zeros(10, np.int8)
    data[5] = 7
    raw = data.tobytes()
    calls = {"bytes.find": lambda: raw.find(7)}
    calls.update(module_calls(data))
    return measure(calls, 31)


def main():
    processor = pin_to_one_processor()
    print(f"processor: {processor_name()} (pinned to {processor}), "
          f"scan: {seq_search.instruction_set()}, NumPy {np.__version__}, "
          f"numba {numba.__version__ if numba else 'not installed'}")
    print()
    fixed = fixed_costs()
    print("Fixed cost, 10 int8 elements, the match at 5:")
    print()
    print("| call | time | over bytes.find |")
    print("|---|---:|---:|")
    for name, ns in fixed.items():
        print(f"| {name} | {text(ns)} | {ns / fixed['bytes.find']:.3g} |")
    print()
    loops = numba_loops()
    rows = []
    print("| question | dtype | elements | match | seq_search | NumPy | numba "
          "| seq_search / NumPy | seq_search / numba |")
    print("|---|---|---:|---|---:|---:|---:|---:|---:|")
    for dtype in DTYPES:
        for size in SIZES:
            data = np.zeros(size, dtype=dtype)
            idioms, ours = numpy_idioms(data), module_calls(data)
            theirs = loops(data) if loops else {}
            for place, at in PLACES.items():
                if (index := at(size)) is not None:
                    data[index] = 7
                for question in QUESTIONS:
                    calls = {"seq_search": ours[question], "NumPy": idioms[question]}
                    if question in theirs:
                        calls["numba"] = theirs[question]
                    times = measure(calls, 15 if size <= 1_000_000 else 5)
                    rows.append((question, np.dtype(dtype).name, size, place, times))
                    print_row(rows[-1])
                if index is not None:
                    data[index] = 0
            del data
    print()
    print_axis()
    worst = [row for row in rows
             if any(row[4]["seq_search"] > ns for name, ns in row[4].items() if name != "seq_search")]
    print()
    print(f"cells where a contender is faster: {len(worst)} of {len(rows)}")
    for row in worst:
        print_row(row)
    if len(sys.argv) > 1:
        plot(rows, sys.argv[1], processor_name())


def print_row(row):
    question, dtype, size, place, times = row
    ours = times["seq_search"]
    numba_time = times.get("numba")
    print(f"| {question} | {dtype} | {size:,} | {place} | {text(ours)} | {text(times['NumPy'])} "
          f"| {text(numba_time) if numba_time else '-'} | {ours / times['NumPy']:.3g} "
          f"| {f'{ours / numba_time:.3g}' if numba_time else '-'} |", flush=True)


def print_axis():
    """axis=1 of 1000 x 1000 int32, the match in the middle of each row
    and in each row's first hundredth."""
    print("axis=1, 1000 x 1000 int32, against np.argmax(a == v, axis=1):")
    print()
    print("| match in each row | seq_search | np.argmax | seq_search / np.argmax |")
    print("|---|---:|---:|---:|")
    for place, column in (("50%", 500), ("1%", 10)):
        data = np.zeros((1000, 1000), np.int32)
        data[:, column] = 7
        times = measure({"seq_search": lambda d=data: seq_search.find(d, 7, axis=1),
                         "np.argmax": lambda d=data: np.argmax(d == 7, axis=1)}, 15)
        print(f"| {place} | {text(times['seq_search'])} | {text(times['np.argmax'])} "
              f"| {times['seq_search'] / times['np.argmax']:.3g} |")


def plot(rows, path, processor):
    """seq_search's time over the best contender's, one panel per place."""
    try:
        import matplotlib  # pylint: disable=import-outside-toplevel
    except ImportError:
        print("no matplotlib: no plot")
        return

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt  # pylint: disable=import-outside-toplevel

    figure, panels = plt.subplots(1, len(PLACES), figsize=(16, 4.5), sharey=True)
    for panel, place in zip(panels, PLACES):
        for question in QUESTIONS:
            for dtype in DTYPES:
                name = np.dtype(dtype).name
                points = [(size, times["seq_search"] / min(v for k, v in times.items()
                                                             if k != "seq_search"))
                          for q, n, size, p, times in rows
                          if q == question and n == name and p == place]
                panel.plot([s for s, _ in points], [r for _, r in points], marker=".",
                           alpha=0.6, label=f"{question} {name}")
        panel.axhline(1.0, color="black", linewidth=0.8)
        panel.set_xscale("log")
        panel.set_yscale("log")
        panel.set_title(f"match: {place}")
        panel.set_xlabel("elements in the array")
        panel.grid(True, which="both", alpha=0.3)
    panels[0].set_ylabel("seq_search time / best of NumPy, numba")
    panels[-1].legend(fontsize=5, ncol=2)
    figure.suptitle(processor)
    figure.tight_layout()
    figure.savefig(path, dpi=100)


if __name__ == "__main__":
    main()
