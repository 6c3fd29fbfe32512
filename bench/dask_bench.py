#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""seq_search.dask.find on a local cluster of three single-threaded
worker processes against da.argmax(x == v) with its check for a miss:
int32 arrays of 200 million and 1 billion elements, built lazily in
chunks of 10 or 100 million (each array under a fresh name, so that
nothing computed before is reused), the match at 1%, at 50% or nowhere.
Then how long an interrupt takes to reach the caller of a search whose
chunks each take far longer than that.

Medians of interleaved repetitions; seq_search's time over da.argmax's,
so below 1 means seq_search is faster.  Prints tables in Markdown.

usage: PYTHONPATH=<build>/python python3 bench/dask_bench.py
"""

import os
import signal
import statistics
import threading
import time
import uuid

import dask.array as da
import numpy as np
from distributed import Client, LocalCluster

import seq_search.dask as sd

CASES = [(200_000_000, 10_000_000), (1_000_000_000, 10_000_000), (1_000_000_000, 100_000_000)]
PLACES = {"1%": 0.01, "50%": 0.5, "none": None}
REPETITIONS = 3


def lazy(size, chunk, match):
    """`size` int32 zeros, computed chunk by chunk, with 7 at `match`,
    under a name of its own."""

    def build(block, block_info=None):
        start = block_info[0]["array-location"][0][0]
        out = np.zeros(block.shape, dtype=np.int32)
        if match is not None and start <= match < start + out.size:
            out[match - start] = 7
        return out

    return da.zeros(size, dtype=np.int32, chunks=chunk).map_blocks(
        build, dtype=np.int32, name=f"lazy-{uuid.uuid4().hex}")


def slow(chunks, seconds):
    """`chunks` chunks of int32 zeros, each taking `seconds` to compute."""

    def build(block):
        time.sleep(seconds)
        return np.zeros(block.shape, dtype=np.int32)

    return da.zeros(chunks * 1_000, dtype=np.int32, chunks=1_000).map_blocks(
        build, dtype=np.int32, name=f"slow-{uuid.uuid4().hex}")


def argmax(x):
    index = int(da.argmax(x == 7).compute())
    return index if int(x[index].compute()) == 7 else -1


def seconds(call):
    start = time.perf_counter()
    call()
    return time.perf_counter() - start


def interrupted_after(x, delay):
    """Seconds from the interrupt to the caller's KeyboardInterrupt."""
    timer = threading.Timer(delay, os.kill, args=(os.getpid(), signal.SIGINT))
    start = time.perf_counter()
    timer.start()
    try:
        sd.find(x, 7)
    except KeyboardInterrupt:
        return time.perf_counter() - start - delay
    finally:
        timer.cancel()
    raise RuntimeError("the search ended before the interrupt")


def main():
    with LocalCluster(n_workers=3, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster):
        print("local cluster: 3 worker processes of 1 thread, int32")
        print()
        print("| elements | chunk | match | seq_search.dask.find | da.argmax | find / argmax |")
        print("|---:|---:|---|---:|---:|---:|")
        for size, chunk in CASES:
            for place, fraction in PLACES.items():
                match = None if fraction is None else int(size * fraction)
                expected = -1 if match is None else match
                samples = {"find": [], "argmax": []}
                for repetition in range(REPETITIONS):
                    names = ["find", "argmax"] if repetition % 2 == 0 else ["argmax", "find"]
                    for name in names:
                        x = lazy(size, chunk, match)
                        call = (lambda: sd.find(x, 7)) if name == "find" else (lambda: argmax(x))
                        start = time.perf_counter()
                        found = call()
                        samples[name].append(time.perf_counter() - start)
                        assert found == expected, (name, found, expected)
                times = {name: statistics.median(values) for name, values in samples.items()}
                print(f"| {size:,} | {chunk:,} | {place} | {times['find']:.3g} s "
                      f"| {times['argmax']:.3g} s | {times['find'] / times['argmax']:.3g} |",
                      flush=True)
        print()
        print("| each chunk takes | interrupt after | reaches the caller after |")
        print("|---:|---:|---:|")
        for seconds_a_chunk in (5, 20):
            waits = [interrupted_after(slow(12, seconds_a_chunk), 1.0) for _ in range(3)]
            print(f"| {seconds_a_chunk} s | 1 s | {max(waits):.3g} s at most |", flush=True)
            # The workers' threads still sleep in the cancelled chunks.
            time.sleep(seconds_a_chunk)


if __name__ == "__main__":
    main()
