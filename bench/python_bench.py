#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""seq_search.find from Python against what NumPy users write today:
np.argmax(a == v) with its check for a miss, np.flatnonzero(a == v)[:1],
and, for bytes, bytes.find.  Arrays of 1,000 to 100 million uint8, int32,
int64 and float64 elements, the match a hundredth of the way in, in the
middle or nowhere; and the fixed cost of a call, on a one-element array.

Pinned to one processor, the contenders taking turns within each
repetition (each first in turn), medians of the repetitions; each
contender's time over seq_search's, so above 1 means seq_search is
faster.  Prints a table in Markdown; with a second argument, draws the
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

SIZES = [1_000, 10_000, 100_000, 1_000_000, 10_000_000, 100_000_000]
DTYPES = [np.uint8, np.int32, np.int64, np.float64]
PLACES = {"1%": lambda n: n // 100, "middle": lambda n: n // 2, "none": lambda n: None}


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


def per_call(function, calls):
    """Nanoseconds per call of `calls` calls."""
    start = time.perf_counter_ns()
    for _ in range(calls):
        function()
    return (time.perf_counter_ns() - start) / calls


def contenders(data, value):
    """{name: a call that answers the search}, seq_search first."""

    def argmax():
        index = int(np.argmax(data == value))
        return index if data[index] == value else -1

    found = {
        "seq_search": lambda: seq_search.find(data, value),
        "argmax": argmax,
        "flatnonzero": lambda: np.flatnonzero(data == value)[:1],
    }
    if data.dtype == np.uint8:
        raw = data.tobytes()
        found["bytes.find"] = lambda: raw.find(value)
    return found


def measure(data, value, repetitions):
    """The median nanoseconds of each contender."""
    calls = contenders(data, value)
    # Each sample lasts about a millisecond or more.
    rough = {name: per_call(call, 1) for name, call in calls.items()}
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


def main():
    processor = pin_to_one_processor()
    print(f"processor: {processor_name()} (pinned to {processor}), "
          f"scan: {seq_search.instruction_set()}, NumPy {np.__version__}")
    print()
    print("| dtype | match | elements | seq_search | argmax | flatnonzero | bytes.find "
          "| argmax / seq_search | flatnonzero / seq_search | bytes.find / seq_search |")
    print("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|")
    rows = []
    for dtype in DTYPES:
        one = np.array([7], dtype=dtype)
        fixed = measure(one, 7, 31)
        rows.append((np.dtype(dtype).name, "one element", 1, fixed))
        for size in SIZES:
            data = np.zeros(size, dtype=dtype)
            for place, at in PLACES.items():
                if (index := at(size)) is not None:
                    data[index] = 7
                repetitions = 15 if size <= 1_000_000 else 5
                rows.append((np.dtype(dtype).name, place, size, measure(data, 7, repetitions)))
                if index is not None:
                    data[index] = 0
    for name, place, size, times in rows:
        base = times["seq_search"]
        ratio = {k: f"{v / base:.3g}" for k, v in times.items()}
        print(f"| {name} | {place} | {size:,} | {text(base)} | {text(times['argmax'])} "
              f"| {text(times['flatnonzero'])} | "
              f"{text(times['bytes.find']) if 'bytes.find' in times else '-'} "
              f"| {ratio['argmax']} | {ratio['flatnonzero']} | {ratio.get('bytes.find', '-')} |")
    if len(sys.argv) > 1:
        plot(rows, sys.argv[1], processor_name())


def plot(rows, path, processor):
    """argmax's time over seq_search's, one panel per place of the match."""
    import matplotlib  # pylint: disable=import-outside-toplevel

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt  # pylint: disable=import-outside-toplevel

    figure, panels = plt.subplots(1, len(PLACES), figsize=(15, 4.2), sharey=True)
    for panel, place in zip(panels, PLACES):
        for dtype in DTYPES:
            name = np.dtype(dtype).name
            points = [(size, times["argmax"] / times["seq_search"])
                      for n, p, size, times in rows if n == name and p == place]
            panel.plot([s for s, _ in points], [r for _, r in points], marker="o", label=name)
        panel.set_xscale("log")
        panel.set_yscale("log")
        panel.set_title(f"match: {place}")
        panel.set_xlabel("elements in the array")
        panel.grid(True, which="both", alpha=0.3)
    panels[0].set_ylabel("np.argmax(a == v) time / seq_search.find time")
    panels[0].legend()
    figure.suptitle(processor)
    figure.tight_layout()
    figure.savefig(path, dpi=100)


if __name__ == "__main__":
    main()
