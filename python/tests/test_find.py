# SPDX-License-Identifier: MIT
"""seq_search.find against NumPy's own answer and a plain loop."""

import array
import sys
import threading
import time

import numpy as np
import pytest
from hypothesis import given
from hypothesis import strategies as st
from hypothesis.extra import numpy as hnp

import seq_search

INTEGER_DTYPES = [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64]
DTYPES = INTEGER_DTYPES + [np.float32, np.float64]


def numpy_find(data, value):
    """The index of NumPy's first match, or -1."""
    matches = np.flatnonzero(data == value)
    return int(matches[0]) if matches.size else -1


def places(length):
    """Where the matches go: nowhere, first, middle, last, and several."""
    return {
        "none": [],
        "first": [0],
        "middle": [length // 2],
        "last": [length - 1],
        "several": [length // 3, length // 2, length - 1],
    }


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("length", [1, 3, 7, 16, 17, 64, 65, 100, 1000, 4099])
@pytest.mark.parametrize("place", ["none", "first", "middle", "last", "several"])
def test_agrees_with_numpy_for_every_dtype_length_and_place(dtype, length, place):
    data = np.full(length, 3, dtype=dtype)
    data[places(length)[place]] = 7
    assert seq_search.find(data, 7) == numpy_find(data, 7)
    assert seq_search.find(data, dtype(7)) == numpy_find(data, 7)


VALUES = [0, 1, -1, 2, 2.0, 2.5, -0.0, 127, 128, 255, 256, 300, -129, 2**31, 2**32 + 2, 2**63 - 1,
          -(2**63), 2**64 - 1, 2**64, 10**30, 0.1, 1e300, float("inf"), float("-inf"),
          float("nan"), True, np.int64(5), np.uint8(2), np.float32(0.1), np.float64(0.1)]


def edge_array(dtype):
    """The dtype's edges and a few values that conversions reach."""
    info = np.iinfo(dtype) if np.issubdtype(dtype, np.integer) else np.finfo(dtype)
    values = [0, 1, 2, 5, 127, 255, 300, info.max, info.min]
    if np.issubdtype(dtype, np.floating):
        values += [0.1, 2.5, -0.0, np.inf, -np.inf, np.nan, 1e300]
    return np.array([v for v in values if info.min <= v <= info.max or v != v], dtype=dtype)


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("value", VALUES, ids=repr)
def test_compares_values_as_numpy_does(dtype, value):
    data = edge_array(dtype)
    rounds = (np.issubdtype(dtype, np.integer) and np.dtype(dtype).itemsize == 8
              and isinstance(value, (float, np.floating)) and abs(float(value)) >= 2**53)
    if rounds:
        with pytest.raises(ValueError, match="2\\*\\*53"):
            seq_search.find(data, value)
    else:
        assert seq_search.find(data, value) == numpy_find(data, value)


def test_examples_of_numpy_comparisons():
    assert seq_search.find(np.array([1, 2], np.uint8), 300) == -1
    assert seq_search.find(np.array([1, 2], np.uint8), 2.0) == 1
    assert seq_search.find(np.array([1.0, np.nan]), np.nan) == -1
    assert seq_search.find(np.array([1.0, 0.0]), -0.0) == 1
    assert seq_search.find(np.array([0.5, 0.1], np.float32), 0.1) == 1


@given(st.data())
def test_agrees_with_a_loop_on_random_arrays_values_and_slices(data):
    dtype = data.draw(st.sampled_from(DTYPES))
    elements = hnp.from_dtype(np.dtype(dtype), allow_nan=False)
    whole = data.draw(hnp.arrays(dtype, st.integers(0, 300), elements=elements))
    start = data.draw(st.integers(0, whole.size))
    stop = data.draw(st.integers(start, whole.size))
    part = whole[start:stop]
    value = data.draw(st.sampled_from(list(part)) if part.size and data.draw(st.booleans())
                      else elements)
    expected = next((i for i, x in enumerate(part) if x == value), -1)
    assert seq_search.find(part, value) == expected
    assert seq_search.find(part, value, threads=2) == expected


def test_other_buffers():
    text = b"find me, find me"
    for needle in b"fnm ,z":
        assert seq_search.find(text, needle) == text.find(bytes([needle]))
    assert seq_search.find(bytearray(text), ord("m")) == 5
    assert seq_search.find(memoryview(text)[6:], ord("m")) == 14 - 6
    assert seq_search.find(array.array("i", [5, -6, 7]), -6) == 1
    assert seq_search.find(array.array("d", [0.5, 2.5]), 2.5) == 1
    assert seq_search.find(array.array("Q", [2**64 - 1]), 2**64 - 1) == 0
    assert seq_search.find(b"", 0) == -1
    assert seq_search.find(np.array([], np.int32), 0) == -1


BAD_DATA = [
    (np.zeros((2, 2)), ValueError, "dimensions"),
    (np.zeros(()), ValueError, "dimensions"),
    (np.arange(10)[::2], ValueError, "ascontiguousarray"),
    (np.array([True]), TypeError, "bool"),
    (np.array([1], np.float16), TypeError, "float16"),
    (np.array([1j]), TypeError, "complex"),
    (np.array([1], dtype=object), TypeError, "objects"),
    (np.array(["a"]), TypeError, "strings"),
    (np.array([1], ">i4" if np.little_endian else "<i4"), ValueError, "byte order"),
    ([1, 2], TypeError, "buffer"),
    ("text", TypeError, "buffer"),
]


@pytest.mark.parametrize("data, error, words", BAD_DATA, ids=[str(i) for i in range(len(BAD_DATA))])
def test_refuses_bad_data_clearly(data, error, words):
    with pytest.raises(error, match=words):
        seq_search.find(data, 1)


@pytest.mark.parametrize("value", ["1", None, 1j, b"m", [1]], ids=repr)
def test_refuses_a_value_that_is_not_a_number(value):
    with pytest.raises(TypeError, match="int or a float"):
        seq_search.find(np.arange(4), value)


def test_refuses_a_negative_thread_count():
    with pytest.raises(ValueError, match="threads"):
        seq_search.find(np.arange(4), 1, threads=-1)


@pytest.mark.parametrize("threads", [None, 0, 1, 2, 64])
def test_threads_give_the_same_answer(threads):
    data = np.zeros(3_000_000, np.int32)
    data[2_500_000] = 9
    data[2_900_000] = 9
    assert seq_search.find(data, 9, threads=threads) == 2_500_000
    assert seq_search.find(data, 8, threads=threads) == -1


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


def test_has_docstrings():
    assert "-1" in seq_search.find.__doc__
    assert "ascontiguousarray" in seq_search.find.__doc__
