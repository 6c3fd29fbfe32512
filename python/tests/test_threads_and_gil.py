# SPDX-License-Identifier: MIT
"""Searches on several threads, searches beside other Python threads
(the GIL released for long ones), and the module's own facts."""

import inspect
import sys
import threading
import time

import numpy as np
import pytest

import seq_search
from numpy_answers import answer


QUESTIONS = [("find", (9,)), ("find_last", (9,)), ("count", (9,)), ("contains", (9,)),
             ("find_if", (">", 8)), ("find_in_range", (9, 10)), ("find_first_of", ([9, 11],)),
             ("find", (8,)), ("find_last", (8,)), ("find_if", ("<", 0))]


@pytest.mark.parametrize("threads", [None, 0, 1, 2, 64])
def test_threads_give_the_same_answer(threads):
    data = np.zeros(3_000_000, np.int32)
    data[[1_000, 2_500_000, 2_900_000]] = 9
    for function, arguments in QUESTIONS:
        for part in (data, data[:2_000_000], data[2_000:]):
            assert (getattr(seq_search, function)(part, *arguments, threads=threads)
                    == answer(function, part, *arguments)), (function, arguments)


def test_two_threads_search_at_once():
    data = np.zeros(2_000_000, np.int64)
    data[1_999_999] = 5
    results = []

    def search():
        results.extend(seq_search.find(data, 5) for _ in range(50))

    workers = [threading.Thread(target=search) for _ in range(2)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    assert results == [1_999_999] * 100


def test_long_searches_in_two_threads_overlap():
    """A long search lets go of the interpreter's lock, so that two
    threads search at once: their calls overlap in time.  The lock is
    otherwise handed over only once a second here, so a search that held
    it would run alone from start to end."""
    data = np.zeros(1 << 25, np.int8)
    calls = {0: [], 1: []}

    def search(thread):
        for _ in range(10):
            start = time.perf_counter()
            assert seq_search.find(data, 1) == -1
            calls[thread].append((start, time.perf_counter()))

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1.0)
    try:
        workers = [threading.Thread(target=search, args=(i,)) for i in (0, 1)]
        for worker in workers:
            worker.start()
        for worker in workers:
            worker.join()
    finally:
        sys.setswitchinterval(interval)
    overlap = sum(max(0.0, min(end, other_end) - max(start, other_start))
                  for start, end in calls[0] for other_start, other_end in calls[1])
    alone = sum(end - start for start, end in calls[0])
    assert overlap > 0.2 * alone


@pytest.mark.parametrize("dtype", [np.int8, np.int32, np.float64], ids=lambda d: np.dtype(d).name)
def test_a_writer_meanwhile_gets_only_answers_that_matched(dtype):
    """Another thread toggles one element while long searches run
    without the interpreter's lock: each answer is that element, which
    held the value at some moment, or none; never another place."""
    # 8 MiB, so that a search lasts long enough for the writer to wake,
    # the element three quarters of the way in.
    data = np.zeros((8 << 20) // np.dtype(dtype).itemsize, dtype)
    place = data.size * 3 // 4
    stop = threading.Event()

    def toggle():
        while not stop.is_set():
            data[place] = 1
            data[place] = 0

    # The lock handed over often, so that each search gets it back soon.
    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-4)
    writer = threading.Thread(target=toggle)
    writer.start()
    try:
        # Until the writer has been seen at work, for a while at most.
        answers = set()
        for searches in range(20_000):
            answers.add(seq_search.find(data, 1))
            if place in answers and searches >= 500:
                break
    finally:
        stop.set()
        writer.join()
        sys.setswitchinterval(interval)
    assert answers <= {place, -1}
    assert place in answers  # the writer did write while searches ran


def test_says_its_version_and_scan():
    assert seq_search.version().count(".") == 2
    assert seq_search.instruction_set() in {"AVX-512", "AVX2", "SSE2", "NEON", "portable"}


def test_says_its_version_as_packages_do():
    assert seq_search.__version__ == seq_search.version()


def test_every_function_has_a_docstring_and_a_signature():
    for name in seq_search.__all__:
        function = getattr(seq_search, name)
        assert function.__doc__, name
        if name not in ("version", "instruction_set"):
            parameters = inspect.signature(function).parameters
            assert list(parameters)[0] == "data" and "threads" in parameters, name
            assert parameters["axis"].kind == inspect.Parameter.KEYWORD_ONLY, name
            assert "-1" in function.__doc__ or name == "count" or name == "contains", name
