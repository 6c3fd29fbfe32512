# SPDX-License-Identifier: MIT
"""seq_search.dask against the module's answer on the whole array, on the
threaded scheduler and on a local cluster of two worker processes: every
dtype, chunking and place of the match, the work a search does, and the
faults a cluster has."""

import math
import os
import signal
import threading
import time

import numpy as np
import pytest

dask = pytest.importorskip("dask")
da = pytest.importorskip("dask.array")
distributed = pytest.importorskip("distributed")
Client, LocalCluster = distributed.Client, distributed.LocalCluster

import seq_search  # noqa: E402 (after the skips)
import seq_search.dask as sd  # noqa: E402

DTYPES = [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64,
          np.float32, np.float64]
CHUNKINGS = {
    "equal": (25, 25, 25, 25),
    "unequal": (1, 30, 7, 62),
    "one": (100,),
    "empty": (0, 40, 0, 60, 0),
}
PLACES = {"none": [], "first": [0], "boundary": [25, 31, 40], "last": [99], "several": [3, 50, 99]}


QUESTIONS = [("find", (7,)), ("find_last", (7,)), ("count", (7,)), ("contains", (7,)),
             ("find_if", (">", 6)), ("find_if", ("!=", 3)), ("find_in_range", (7, 8)),
             ("find_first_of", ((7, 9),))]


def disagreements(x, data, questions=QUESTIONS):
    """The questions whose answer on the Dask array differs from the
    module's on its elements."""
    wrong = []
    for function, arguments in questions:
        got = getattr(sd, function)(x, *arguments)
        expected = getattr(seq_search, function)(data, *arguments)
        if got != expected or type(got) is not type(expected):
            wrong.append((function, arguments, got, expected))
    return wrong


def check_every_case():
    for dtype in DTYPES:
        for chunking, chunks in CHUNKINGS.items():
            for place, indices in PLACES.items():
                data = np.full(100, 3, dtype=dtype)
                data[indices] = 7
                x = da.from_array(data, chunks=(chunks,))
                assert disagreements(x, data) == [], (np.dtype(dtype).name, chunking, place)


# The module's edge values: each must get the module's answer, which is
# NumPy's, from every function.
EDGES = [
    (np.array([5, 2**63 - 1, 7, 2**63 - 1], np.int64), 2**63),
    (np.array([5, 3.4e38, 7, 3.4e38], np.float32), 3.4e38),
    (np.array([5, 2.0**64, 7, 2.0**64]), 2**64 + 1),
    (np.array([3, 2**53 + 1, 7, 2**53 + 1]), 9007199254740992.0),
    (np.array([1, 44, 255, 7], np.uint8), 300),
    (np.array([0.5, np.nan, 0.1, np.nan], np.float32), 0.1),
    (np.array([1.0, -0.0, 0.0, np.nan]), 0.0),
    (np.array([True, False, True, False]), False),
]


def check_edges():
    for data, value in EDGES:
        x = da.from_array(data, chunks=2)
        questions = [(name, (value,)) for name in ("find", "find_last", "count", "contains")]
        questions += [("find_if", ("<", value)), ("find_in_range", (value, value)),
                      ("find_first_of", ((value, 7),))]
        assert disagreements(x, data, questions) == [], (data.dtype, value)


def unknown_sizes():
    """The issue's array after boolean indexing, whose chunks' sizes are
    unknown, and an N-dimensional one."""
    data = np.array([5, 1, 5, 1, 5, 2, 2, 2, 1, 9])
    whole = da.from_array(data, chunks=3)
    return whole[whole != 5], data[data != 5]


def test_threaded_scheduler_agrees_with_the_module():
    assert sd._client() is None  # pylint: disable=protected-access
    with dask.config.set(scheduler="threads"):
        check_every_case()
        check_edges()
        x, data = unknown_sizes()
        assert math.isnan(x.chunks[0][0])
        assert disagreements(x, data) == []
        assert disagreements(x, data, [("find", (2,)), ("find_last", (1,)), ("contains", (9,))]) == []


def test_an_n_dimensional_array_is_searched_in_c_order():
    data = np.arange(60).reshape(3, 4, 5) % 11
    x = da.from_array(data, chunks=(2, 3, 2))
    with dask.config.set(scheduler="threads"):
        assert disagreements(x, data) == []
        assert sd.find(x, 10) == seq_search.find(data, 10) == 10


def test_an_xarray_data_array_is_searched_as_its_data():
    xarray = pytest.importorskip("xarray")
    data = np.array([4, 7, 9, 7])
    wrapped = xarray.DataArray(da.from_array(data, chunks=2), dims=["time"])
    with dask.config.set(scheduler="threads"):
        assert sd.find(wrapped, 7) == 1
        assert sd.find_last(wrapped, 7) == 3
        assert sd.count(wrapped, 7) == 2


def test_refuses_what_the_module_refuses():
    with pytest.raises(TypeError, match="complex"):
        sd.find(da.zeros(10, dtype=np.complex64, chunks=5), 0)
    with pytest.raises(TypeError, match="value must be a number"):
        sd.find(da.zeros(10, chunks=5), "0")
    with pytest.raises(TypeError, match="must be a Dask array"):
        sd.find(np.zeros(10), 0)
    with pytest.raises(ValueError, match="0-d"):
        sd.find(da.zeros((), chunks=()), 0)
    with pytest.raises(ValueError, match="in_flight must be 1 or more"):
        sd.find(da.zeros(10, chunks=5), 0, in_flight=0)
    with pytest.raises(ValueError, match="threads must be 0"):
        sd.find(da.zeros(10, chunks=5), 0, threads=-1)


def test_a_chunk_read_from_zarr_is_read_only_when_the_search_needs_it(tmp_path):
    zarr = pytest.importorskip("zarr")
    data = np.zeros(20_000, np.int32)
    data[1_500] = 7
    zarr.save_array(str(tmp_path / "store"), data, chunks=(1_000,))

    class Counting(zarr.storage.DirectoryStore):
        """A store that counts the chunks read from it."""

        reads = []

        def __getitem__(self, key):
            if key.split("/")[-1].isdigit():
                self.reads.append(key)
            return super().__getitem__(key)

    x = da.from_zarr(zarr.open_array(Counting(str(tmp_path / "store")), mode="r"))
    with dask.config.set(scheduler="threads"):
        assert sd.find(x, 7, in_flight=2) == 1_500
    assert sorted(Counting.reads) == ["0", "1"]


def marked(directory, match_in):
    """1,000 chunks of 1,000 int32, built lazily: each leaves a file in
    `directory` when it is computed (so that computed chunks can be
    counted, whichever process computes them); 7 at the start of chunk
    `match_in`."""

    def build(block, block_info=None):
        chunk = block_info[0]["chunk-location"][0]
        open(os.path.join(directory, str(chunk)), "w", encoding="utf-8").close()
        out = np.zeros_like(block)
        if chunk == match_in:
            out[0] = 7
        return out

    return da.zeros(1_000_000, dtype=np.int32, chunks=1_000).map_blocks(build, dtype=np.int32)


def test_an_early_match_computes_at_most_one_round_threaded(tmp_path):
    with dask.config.set(scheduler="threads"):
        assert sd.find(marked(str(tmp_path), 0), 7, in_flight=4) == 0
    assert 1 <= len(os.listdir(tmp_path)) <= 4


@pytest.fixture(scope="module")
def client():
    # Three threads a worker, so that the cluster's threads (6) are more
    # than twice its workers (2).
    with LocalCluster(n_workers=2, threads_per_worker=3, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as connected:
        yield connected


def test_cluster_agrees_with_the_module(client):
    assert sd._client() is client  # pylint: disable=protected-access
    check_every_case()
    check_edges()
    x, data = unknown_sizes()
    assert disagreements(x, data) == []


def test_an_early_match_computes_a_few_chunks_of_a_thousand(client, tmp_path):
    # Those in flight (two a thread), and one more for each that finished
    # before the first chunk's answer arrived: a few, of 1,000.
    threads = sum(client.nthreads().values())
    assert sd.find(marked(str(tmp_path), 0), 7) == 0
    assert 1 <= len(os.listdir(tmp_path)) <= 4 * threads
    last = tmp_path / "last"
    last.mkdir()
    assert sd.find_last(marked(str(last), 999), 7) == 999_000
    assert 1 <= len(os.listdir(last)) <= 4 * threads


def timed_chunks(directory, chunks, seconds, match_in):
    """`chunks` chunks of 100 int32, each taking `seconds`, that write when
    they ran into `directory`; 7 in chunk `match_in`."""

    def build(block, block_info=None):
        chunk = block_info[0]["chunk-location"][0]
        start = time.time()
        time.sleep(seconds)
        with open(os.path.join(directory, str(chunk)), "w", encoding="utf-8") as ran:
            ran.write(f"{start} {time.time()}")
        out = np.zeros_like(block)
        if chunk == match_in:
            out[0] = 7
        return out

    return da.zeros(chunks * 100, dtype=np.int32, chunks=100).map_blocks(build, dtype=np.int32)


def most_at_once(directory):
    """The most chunks that ran at the same time."""
    spans = []
    for name in os.listdir(directory):
        with open(os.path.join(directory, name), encoding="utf-8") as ran:
            spans.append(tuple(map(float, ran.read().split())))
    return max(sum(1 for s, e in spans if s <= start < e) for start, _ in spans)


def test_every_thread_of_the_cluster_searches_at_once(client, tmp_path):
    threads = sum(client.nthreads().values())
    assert threads - 1 > 2 * len(client.nthreads())
    # The match in the last chunk: every chunk runs, the cluster kept busy.
    assert sd.find(timed_chunks(str(tmp_path), 18, 0.4, 17), 7) == 1_700
    assert threads - 1 <= most_at_once(tmp_path) <= threads


def nothing_left(client):
    """Whether the scheduler holds no task of a search any more."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if client.run_on_scheduler(lambda dask_scheduler: len(dask_scheduler.tasks)) == 0:
            return True
        time.sleep(0.05)
    return False


def test_no_task_is_left_after_a_search(client, tmp_path):
    assert sd.find(marked(str(tmp_path), 3), 7, in_flight=2) == 3_000
    assert nothing_left(client)


def test_a_failing_chunk_reaches_the_caller(client):
    def build(block, block_info=None):
        if block_info[0]["chunk-location"][0] == 2:
            raise ArithmeticError("chunk 2 could not be computed")
        return block

    x = da.zeros(100, dtype=np.int32, chunks=10).map_blocks(build, dtype=np.int32)
    with pytest.raises(ArithmeticError, match="chunk 2"):
        sd.find(x, 7)
    assert nothing_left(client)


def test_a_killed_worker_costs_no_answer(client, tmp_path):
    def slow(block, block_info=None):
        time.sleep(0.2)
        out = np.zeros_like(block)
        if block_info[0]["chunk-location"][0] == 15:
            out[5] = 7
        return out

    x = da.zeros(20_000, dtype=np.int32, chunks=1_000).map_blocks(slow, dtype=np.int32)
    pids = list(client.run(os.getpid).values())
    killer = threading.Timer(0.5, os.kill, args=(pids[0], signal.SIGKILL))
    killer.start()
    try:
        assert sd.find(x, 7, in_flight=2) == 15_005
    finally:
        killer.cancel()
    client.wait_for_workers(2, timeout=60)


def test_the_same_search_again_at_once_on_a_wide_cluster():
    # More threads than the chunks before the match, so that the wave's
    # other searches are still running when the match is known; the same
    # search asked again at once has the same tasks.  Neither may reach
    # the caller as a cancelled search or the workers' logs as an error.
    with LocalCluster(n_workers=2, threads_per_worker=4, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as connected:
        for _ in range(10):
            assert sd.find(da.arange(40_000_000, chunks=4_000_000), 4_123_456) == 4_123_456
        errors = [message for records in connected.get_worker_logs().values()
                  for level, message in records if level == "ERROR"]
        assert errors == []


def test_an_interrupt_cancels_the_search_and_reaches_the_caller_at_once(client, tmp_path):
    # Chunks of 5 seconds each; the interrupt comes after half a second.
    x = timed_chunks(str(tmp_path), 16, 5.0, None)
    interrupt = threading.Timer(0.5, os.kill, args=(os.getpid(), signal.SIGINT))
    start = time.monotonic()
    interrupt.start()
    with pytest.raises(KeyboardInterrupt):
        sd.find(x, 7)
    assert time.monotonic() - start < 2.5
    assert nothing_left(client)
