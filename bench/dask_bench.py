#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""seq_search.dask.find on a local cluster of two worker processes against
da.argmax(x == v) (with its check for a miss) and the first of
da.flatnonzero(x == v): int32 arrays of 100 million and 1 billion
elements, built lazily in chunks of 10 million, the match at 1%, at 50%
or nowhere.  Medians of interleaved repetitions; each contender's time
over seq_search's, so above 1 means seq_search is faster.  Prints a table
in Markdown.

usage: PYTHONPATH=<build>/python python3 bench/dask_bench.py
"""

import statistics
import time

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import seq_search.dask as sd

CHUNK = 10_000_000
SIZES = [100_000_000, 1_000_000_000]
PLACES = {"1%": 0.01, "50%": 0.5, "none": None}


def lazy(size, match):
    """`size` int32 zeros, computed chunk by chunk, with 7 at `match`."""

    def build(block, block_info=None):
        start = block_info[0]["array-location"][0][0]
        out = np.zeros(block.shape, dtype=np.int32)
        if match is not None and start <= match < start + out.size:
            out[match - start] = 7
        return out

    return da.zeros(size, dtype=np.int32, chunks=CHUNK).map_blocks(build, dtype=np.int32)


def argmax(x):
    index = int(da.argmax(x == 7).compute())
    return index if int(x[index].compute()) == 7 else -1


def flatnonzero(x):
    # da.flatnonzero(x == 7)[:1] itself is refused (its chunk sizes are
    # unknown until computed): all of it is computed, then the first kept.
    return da.flatnonzero(x == 7).compute()[:1]


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def main():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster):
        print("local cluster: 2 worker processes of 1 thread; int32, chunks of 10 million")
        print()
        print("| elements | match | seq_search.dask.find | da.argmax | da.flatnonzero "
              "| argmax / find | flatnonzero / find |")
        print("|---:|---|---:|---:|---:|---:|---:|")
        for size in SIZES:
            for place, fraction in PLACES.items():
                match = None if fraction is None else int(size * fraction)
                x = lazy(size, match)
                calls = {"find": lambda: sd.find(x, 7), "argmax": lambda: argmax(x),
                         "flatnonzero": lambda: flatnonzero(x)}
                samples = {name: [] for name in calls}
                names = list(calls)
                for repetition in range(3):
                    for name in names[repetition % 3:] + names[:repetition % 3]:
                        samples[name].append(seconds(calls[name]))
                times = {name: statistics.median(values) for name, values in samples.items()}
                print(f"| {size:,} | {place} | {times['find']:.3g} s | {times['argmax']:.3g} s "
                      f"| {times['flatnonzero']:.3g} s | {times['argmax'] / times['find']:.3g} "
                      f"| {times['flatnonzero'] / times['find']:.3g} |", flush=True)


if __name__ == "__main__":
    main()
