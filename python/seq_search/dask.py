# SPDX-License-Identifier: MIT
"""The questions of seq_search asked of Dask arrays, chunk by chunk on the
cluster, stopping as soon as the answer is known.

``find(x, value)`` searches the chunks of ``x`` in order, each with the
compiled ``seq_search.find`` on a worker.  It keeps two chunks in flight
for each of the cluster's threads (or ``in_flight=``), submitting the
next as each one finishes, and takes each chunk's answer as it arrives:
once the earliest chunk holding a match and every chunk before it are
known, it returns, and cancels what is still in flight.  So a match near
the front costs a few chunks, where ``da.argmax(x == value)`` computes
them all.  ``find_last`` does the same from the end; ``contains``,
``find_if``, ``find_in_range`` and ``find_first_of`` are searches alike;
``count`` is one Dask reduction.

Each answers as the module does on the whole array (NumPy's comparison
of the values with the elements), with the module's names and
arguments: an array of any number of dimensions is searched in C order
(as ``x.ravel()``), chunks of unknown size (after boolean indexing) and
empty ones included; an xarray DataArray backed by Dask is searched as
its ``.data``.  ``threads=`` is each chunk's search's, on its worker.

They use the ``dask.distributed`` client in use, and Dask's default
scheduler when there is none (a round of chunks at a time).  Results
are Python ints (or a bool), -1 when nothing is found.  An interrupt
(KeyboardInterrupt) cancels what is in flight and reaches the caller at
once.
"""

import math
import os
import uuid

import dask
import dask.array as da
import numpy as np
from dask.core import ishashable, istask
from dask.optimization import cull

import seq_search

__all__ = ["contains", "count", "find", "find_first_of", "find_if", "find_in_range",
           "find_last"]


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


def _array(x, function, arguments):
    """x as a one-dimensional Dask array in C order, once the module has
    taken its dtype and the question's arguments (the module's errors)."""
    if not isinstance(x, da.Array) and isinstance(getattr(x, "data", None), da.Array):
        x = x.data  # an xarray DataArray
    if not isinstance(x, da.Array):
        raise TypeError(f"seq_search.dask.{function}: the array must be a Dask array (or an "
                        f"xarray DataArray backed by one), not {type(x).__name__}")
    if x.ndim == 0:
        raise ValueError(f"seq_search.dask.{function}: a 0-d array has no elements to search")
    getattr(seq_search, function)(np.empty(0, dtype=x.dtype), *arguments)
    return x if x.ndim == 1 else x.reshape(-1)


def _in_flight(client, in_flight, function):
    """How many chunks to search at once: on a cluster, two for each of
    its threads, one running and one waiting beside it, so that no thread
    waits for the round trip between the caller and the scheduler that
    brings its next chunk; locally, a round of one a thread."""
    if in_flight is not None:
        if isinstance(in_flight, bool) or not isinstance(in_flight, int):
            raise TypeError(f"seq_search.dask.{function}: in_flight must be an int or None")
        if in_flight < 1:
            raise ValueError(f"seq_search.dask.{function}: in_flight must be 1 or more")
        return in_flight
    if client is not None:
        return max(1, 2 * sum(client.nthreads().values()))
    return max(1, dask.config.get("num_workers", None) or os.cpu_count() or 1)


def _ask_chunk(chunk, function, arguments, threads):
    """The chunk's length and the module's answer for it, as an array."""
    found = getattr(seq_search, function)(chunk, *arguments, threads=threads)
    return np.array([len(chunk), found], dtype=np.int64)


def _search(x, function, arguments, threads, in_flight, backwards):
    """The index of the match nearest the front (or the back) of x, or -1."""
    x = _array(x, function, arguments)
    client = _client()
    limit = _in_flight(client, in_flight, function)
    # Each chunk's search one task with the chunk's own, fused by Dask's
    # optimization, so that a search cancelled on a worker cannot lose its
    # chunk under it; and named for this search alone, so that a cancel
    # cannot reach the same search asked again.
    chunks = x.numblocks[0]
    searches = x.map_blocks(_ask_chunk, function, arguments, threads,
                            chunks=((2,) * chunks,), dtype=np.int64,
                            name=f"seq-search-{function}-{uuid.uuid4().hex}")
    order = list(range(chunks))
    if backwards:
        order.reverse()
    if client is None:
        found = _first_found_locally(lambda position: searches.blocks[order[position]],
                                     chunks, limit)
    else:
        found = _first_found_on(client, _submitter(client, searches, order), chunks, limit)
    if found is None:
        return -1
    position, at = found
    block = order[position]
    before = x.chunks[0][:block]
    if any(math.isnan(length) for length in before):
        # Counted from the front: the lengths of the chunks before it.
        before = [length for length, _ in dask.compute(*[searches.blocks[i]
                                                          for i in range(block)])]
    return int(sum(before)) + at


def _submitter(client, searches, order):
    """A function that submits the search of the chunk at a position in
    search order and gives its future: the chunk's task alone, cut from
    the optimized graph, in which Dask fuses the chunk and its search
    into one task.  The future is that task's own, not the alias that
    names it, so that no task stands between the two."""
    (optimized,) = dask.optimize(searches)
    graph = dict(optimized.__dask_graph__())
    keys = optimized.__dask_keys__()

    def fused(key):
        while not istask(graph[key]) and ishashable(graph[key]) and graph[key] in graph:
            key = graph[key]
        return key

    def submit(position):
        key = fused(keys[order[position]])
        needed, _ = cull(graph, [key])
        return client.get(needed, key, sync=False)

    return submit


def _first_found_locally(task, chunks, limit):
    """(position, offset in its chunk) of the earliest chunk, in search
    order, whose search found a match, or None, a round of chunks at a
    time on Dask's local scheduler: `limit` chunks first, each round twice
    the one before, so that a long search makes few rounds."""
    first = 0
    while first < chunks:
        positions = range(first, min(first + limit, chunks))
        for position, (_, at) in zip(positions, dask.compute(*[task(p) for p in positions])):
            if at >= 0:
                return position, int(at)
        first += limit
        limit *= 2
    return None


def _first_found_on(client, task, chunks, limit):
    """The same on a cluster: `limit` chunks in flight, the next submitted
    as each finishes, each answer taken as it arrives, and whatever is in
    flight once the answer is known (or on an interrupt) dropped, which
    cancels it."""
    from distributed import as_completed  # pylint: disable=import-outside-toplevel

    in_flight = {}
    answers = {}
    arrived = as_completed()
    submitted = 0
    needed = 0  # the first position whose answer is not known yet

    def submit():
        nonlocal submitted
        while len(in_flight) < limit and submitted < chunks:
            future = task(submitted)
            in_flight[future] = submitted
            arrived.add(future)
            submitted += 1

    try:
        submit()
        for future in arrived:
            answers[in_flight.pop(future)] = future.result()[1]
            future.release()
            while needed in answers:
                if answers[needed] >= 0:
                    return needed, int(answers[needed])
                del answers[needed]
                needed += 1
            submit()
        return None
    finally:
        # Released rather than cancelled: the scheduler then forgets them
        # all the same, but the caller does not wait for its answer.
        for future in in_flight:
            future.release()


def find(x, value, *, threads=None, in_flight=None):
    """Return the index of the first element of the Dask array ``x`` equal
    to ``value``, or -1; the chunks after the match are never computed."""
    return _search(x, "find", (value,), threads, in_flight, backwards=False)


def find_last(x, value, *, threads=None, in_flight=None):
    """Return the index of the last element of ``x`` equal to ``value``, or
    -1; the chunks after the match (from the end) are never computed."""
    return _search(x, "find_last", (value,), threads, in_flight, backwards=True)


def contains(x, value, *, threads=None, in_flight=None):
    """Return whether an element of ``x`` equals ``value``: find's search."""
    return _search(x, "find", (value,), threads, in_flight, backwards=False) >= 0


def find_if(x, comparison, value, *, threads=None, in_flight=None):
    """Return the index of the first element ``e`` of ``x`` for which
    ``e <comparison> value`` holds ("==", "!=", "<", "<=", ">", ">="), or -1."""
    return _search(x, "find_if", (comparison, value), threads, in_flight, backwards=False)


def find_in_range(x, low, high, *, threads=None, in_flight=None):
    """Return the index of the first element ``e`` of ``x`` with
    ``low <= e <= high``, or -1."""
    return _search(x, "find_in_range", (low, high), threads, in_flight, backwards=False)


def find_first_of(x, values, *, threads=None, in_flight=None):
    """Return the index of the first element of ``x`` equal to any of
    ``values`` (1 to 4 of them), or -1."""
    return _search(x, "find_first_of", (tuple(values),), threads, in_flight, backwards=False)


def _count_chunk(chunk, value, threads):
    return np.array([seq_search.count(chunk, value, threads=threads)], dtype=np.int64)


def count(x, value, *, threads=None):
    """Return how many elements of ``x`` equal ``value``: one reduction."""
    x = _array(x, "count", (value,))
    per_chunk = x.map_blocks(_count_chunk, value, threads, chunks=((1,) * x.numblocks[0],),
                             dtype=np.int64)
    return int(per_chunk.sum().compute())
