# SPDX-License-Identifier: MIT
"""seq_search over one-dimensional Dask arrays, stopping at the first hit.

``find(x, value)`` searches the chunks of ``x`` in order, a wave at a time,
each on a worker with the compiled ``seq_search.find``: the first wave as
many chunks as the cluster has worker threads (or ``wave=``), each later
one twice the one before, so that a long search makes few round trips.  It
returns once the earliest chunk holding a match is known, every chunk
before it has been searched and the rest of its wave, which runs beside
it, has ended; the chunks of later waves are never computed.  So a match
near the front costs a few chunks, where ``da.argmax(x == value)``
computes them all.  ``find_last`` does the same from the end; ``contains``
is ``find`` that says whether; ``count`` is one Dask reduction.

They use the ``dask.distributed`` client in use, and Dask's default
scheduler when there is none.  Values compare as ``seq_search.find``
compares them (as NumPy does); results are Python ints (or a bool), -1
when nothing is found.
"""

import os

import dask
import numpy as np

import seq_search

__all__ = ["find", "find_last", "contains", "count"]


def _client():
    """The dask.distributed client in use, or None."""
    try:
        from distributed import default_client  # pylint: disable=import-outside-toplevel
    except ImportError:
        return None
    try:
        return default_client()
    except ValueError:
        return None


def _checked(x, value):
    """The array's chunk starts, once its shape and the value are known
    to be searchable (the same errors as seq_search.find's)."""
    if getattr(x, "ndim", None) != 1 or not hasattr(x, "blocks"):
        raise ValueError("seq_search.dask: the array must be a one-dimensional Dask array")
    seq_search.find(np.empty(0, dtype=x.dtype), value)  # raises for a bad dtype or value
    return np.concatenate(([0], np.cumsum(x.chunks[0]))).tolist()


def _first_in_chunk(chunk, value):
    return seq_search.find(np.ascontiguousarray(chunk), value)


def _last_in_chunk(chunk, value):
    matches = np.flatnonzero(np.asarray(chunk) == value)
    return int(matches[-1]) if matches.size else -1


def _wave(client, wave):
    """How many chunks to search at once."""
    if wave is not None:
        if int(wave) < 1:
            raise ValueError("seq_search.dask: wave must be 1 or more")
        return int(wave)
    if client is not None:
        return max(1, sum(client.nthreads().values()))
    return max(1, dask.config.get("num_workers", None) or os.cpu_count() or 1)


def _search(x, value, wave, in_chunk, backwards):
    """The index of the match nearest the front (or the back) of x, or -1."""
    starts = _checked(x, value)
    client = _client()
    size = _wave(client, wave)
    order = list(range(x.numblocks[0]))
    if backwards:
        order.reverse()
    search = dask.delayed(in_chunk, pure=True)

    def task(position):
        return search(x.blocks[order[position]], value)

    found = _found_on(client, task, len(order), size)
    if found is None:
        return -1
    position, at = found
    return starts[order[position]] + at


def _release(futures):
    """Let the wave's searches end, then release them.  Cancelled while a
    worker ran one of them, a search, or the chunk it reads, was dropped
    under the worker, which logged a KeyError's traceback for a search
    that went well (a quarter of the searches of a 10-chunk array on 15
    threads); and a cancel still on its way to the scheduler cancelled
    the same search asked again at once.  A wave is by default as many
    chunks as the cluster has threads, all running at once, so the wait is
    the time of the slowest of them; a larger ``wave=`` has its queued
    chunks computed too."""
    from distributed import wait  # pylint: disable=import-outside-toplevel
    wait(futures)
    for future in futures:
        future.release()


def _found_on(client, task, chunks, size):
    """(position, offset in its chunk) of the earliest chunk, in search
    order, whose search found a match, or None.  A wave of `size` chunks
    first, each wave computed whole before the next is submitted, and each
    twice the one before: a match near the front costs one wave, and a
    long search few round trips between the caller and the workers."""
    first = 0
    while first < chunks:
        positions = range(first, min(first + size, chunks))
        tasks = [task(position) for position in positions]
        if client is None:
            found = dask.compute(*tasks)
        else:
            futures = client.compute(tasks)
            try:
                found = []
                for future in futures:  # in order: stop at the first that matched
                    found.append(future.result())
                    if found[-1] >= 0:
                        break
            finally:
                _release(futures)
        for position, at in zip(positions, found):
            if at >= 0:
                return position, at
        first += size
        size *= 2
    return None


def find(x, value, *, wave=None):
    """Return the index of the first element of the Dask array ``x`` equal
    to ``value``, or -1; the chunks after the match are never computed."""
    return _search(x, value, wave, _first_in_chunk, backwards=False)


def find_last(x, value, *, wave=None):
    """Return the index of the last element of ``x`` equal to ``value``, or
    -1; the chunks before the match are never computed."""
    return _search(x, value, wave, _last_in_chunk, backwards=True)


def contains(x, value, *, wave=None):
    """Return whether an element of ``x`` equals ``value``: find's search."""
    return find(x, value, wave=wave) >= 0


def count(x, value):
    """Return how many elements of ``x`` equal ``value``: one reduction."""
    _checked(x, value)
    per_chunk = x.map_blocks(lambda chunk: np.array([np.count_nonzero(chunk == value)]),
                             chunks=((1,) * x.numblocks[0],), dtype=np.int64)
    return int(per_chunk.sum().compute())
