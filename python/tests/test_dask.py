# SPDX-License-Identifier: MIT
"""seq_search.dask against the module's answer on the whole array, on the
threaded scheduler and on a local cluster of two worker processes: every
dtype, chunking and place of the match, the work a search does, and the
faults a cluster has."""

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


def expected(data, value):
    """The module's answers on the whole array: first, last, whether, how many."""
    first = seq_search.find(data, value)
    matches = np.flatnonzero(data == value)
    return first, int(matches[-1]) if matches.size else -1, first >= 0, int(matches.size)


def check_every_case():
    for dtype in DTYPES:
        for chunking, chunks in CHUNKINGS.items():
            for place, indices in PLACES.items():
                data = np.full(100, 3, dtype=dtype)
                data[indices] = 7
                x = da.from_array(data, chunks=(chunks,))
                answers = (sd.find(x, 7), sd.find_last(x, 7), sd.contains(x, 7), sd.count(x, 7))
                assert answers == expected(data, 7), (np.dtype(dtype).name, chunking, place)


def test_threaded_scheduler_agrees_with_the_module():
    assert sd._client() is None  # pylint: disable=protected-access
    with dask.config.set(scheduler="threads"):
        check_every_case()


def test_refuses_what_the_module_refuses():
    with pytest.raises(TypeError, match="complex"):
        sd.find(da.zeros(10, dtype=np.complex64, chunks=5), 0)
    with pytest.raises(TypeError, match="value must be a number"):
        sd.find(da.zeros(10, chunks=5), "0")
    with pytest.raises(ValueError, match="one-dimensional"):
        sd.find(da.zeros((2, 2), chunks=1), 0)
    with pytest.raises(ValueError, match="wave"):
        sd.find(da.zeros(10, chunks=5), 0, wave=0)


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


def test_an_early_match_computes_at_most_one_wave_threaded(tmp_path):
    with dask.config.set(scheduler="threads"):
        assert sd.find(marked(str(tmp_path), 0), 7, wave=4) == 0
    assert 1 <= len(os.listdir(tmp_path)) <= 4


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                      dashboard_address=None) as cluster, Client(cluster) as connected:
        yield connected


def test_cluster_agrees_with_the_module(client):
    assert sd._client() is client  # pylint: disable=protected-access
    check_every_case()


def test_an_early_match_computes_at_most_one_wave_on_the_cluster(client, tmp_path):
    assert sd.find(marked(str(tmp_path), 0), 7) == 0
    wave = sum(client.nthreads().values())
    assert 1 <= len(os.listdir(tmp_path)) <= wave
    last = tmp_path / "last"
    last.mkdir()
    assert sd.find_last(marked(str(last), 999), 7) == 999_000
    assert 1 <= len(os.listdir(last)) <= wave


def nothing_left(client):
    """Whether the scheduler holds no task of a search any more."""
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        if client.run_on_scheduler(lambda dask_scheduler: len(dask_scheduler.tasks)) == 0:
            return True
        time.sleep(0.05)
    return False


def test_no_task_is_left_after_a_search(client, tmp_path):
    assert sd.find(marked(str(tmp_path), 3), 7, wave=2) == 3_000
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
        assert sd.find(x, 7, wave=2) == 15_005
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
