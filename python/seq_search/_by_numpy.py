# SPDX-License-Identifier: MIT
"""The questions that NumPy decides: values that the array's dtype does
not hold exactly, and elements that the library does not hold (float16,
another byte order, datetimes ordered or compared with NaT).

``decide`` asks NumPy for the type in which a value and the elements
compare (``numpy.result_type``).  Where that is the elements' own dtype,
the value is cast to it as NumPy casts it, and the library searches.
Otherwise ``answer`` has NumPy compare the elements, a block at a time,
stopping at the first block with a match.
"""

import numpy as np

from seq_search import _core

# Elements compared by NumPy at a time: enough that each call is worth
# its cost, few enough that the block's copy and mask stay in cache.
BLOCK = 1 << 16

_COMPARISONS = {
    "equal": np.equal,
    "not_equal": np.not_equal,
    "less": np.less,
    "less_equal": np.less_equal,
    "greater": np.greater,
    "greater_equal": np.greater_equal,
}


def decide(function, wanted, asked, array, values, axis, threads):
    """Search for the values cast to the elements' dtype where NumPy
    compares them in it; otherwise have NumPy answer."""
    cast = []
    for value in values:
        try:
            common = np.result_type(array, value)
        except TypeError:
            raise _incomparable(function, array, value) from None
        if common != array.dtype:
            return answer(function, wanted, asked, array, values, axis, threads)
        cast.append(np.asarray(value).astype(common)[()])
    return _core._search_cast(function, wanted, asked, array, tuple(cast), axis, threads)


def answer(function, wanted, asked, array, values, axis, threads):
    """The answer of NumPy's own comparison of the elements with the
    values (``threads`` is not used)."""
    del threads
    try:
        # The library's searches give no warning for NaN: nor do these.
        with np.errstate(invalid="ignore"):
            return _answer(wanted, asked, array, values, axis)
    except TypeError:
        raise _incomparable(function, array, values[0]) from None


def _answer(wanted, asked, array, values, axis):
    if axis is None:
        return _answer_whole(wanted, asked, array, values)
    return _answer_along(wanted, asked, array, values, axis)


def _incomparable(function, array, value):
    return TypeError(f"{function}: elements of dtype {array.dtype} are not compared with "
                     f"{type(value).__name__} values")


def _matches(elements, asked, values):
    """Which elements pass the test, as NumPy's comparisons say."""
    if asked == "in_range":
        return np.greater_equal(elements, values[0]) & np.less_equal(elements, values[1])
    if asked == "any_of":
        found = np.equal(elements, values[0])
        for value in values[1:]:
            found |= np.equal(elements, value)
        return found
    return _COMPARISONS[asked](elements, values[0])


def _blocks(array):
    """The array in C order, as (offset, one-dimensional block) pairs of
    about BLOCK elements: views where the array allows, otherwise copies
    of one block each."""
    if array.ndim == 1 or array.flags.c_contiguous:
        flat = array.reshape(-1)
        for start in range(0, flat.size, BLOCK):
            yield start, flat[start:start + BLOCK]
        return
    row = array[0].size
    if row == 0:
        return
    step = max(1, BLOCK // row)
    for first in range(0, array.shape[0], step):
        if step == 1 and row > BLOCK:
            for offset, block in _blocks(array[first]):
                yield first * row + offset, block
        else:
            yield first * row, array[first:first + step].reshape(-1)


def _answer_whole(wanted, asked, array, values):
    if wanted == "count":
        return sum(int(np.count_nonzero(_matches(block, asked, values)))
                   for _, block in _blocks(array))
    if wanted == "last":
        # The last match is the first of the array read backwards.
        backwards = array[(slice(None, None, -1),) * array.ndim]
        found = _answer_whole("first", asked, backwards, values)
        return -1 if found < 0 else array.size - 1 - found
    for offset, block in _blocks(array):
        found = np.flatnonzero(_matches(block, asked, values))
        if found.size:
            return True if wanted == "any" else offset + int(found[0])
    return False if wanted == "any" else -1


def _answer_along(wanted, asked, array, values, axis):
    matches = _matches(array, asked, values)
    if wanted == "count":
        counts = np.count_nonzero(matches, axis=axis)
        return np.asarray(counts, dtype=np.intp)[()]
    found = matches.any(axis=axis)
    if wanted == "any":
        return found[()]
    if matches.shape[axis] == 0:
        return np.full(found.shape, -1, np.intp)[()]
    if wanted == "last":
        index = matches.shape[axis] - 1 - np.flip(matches, axis=axis).argmax(axis=axis)
    else:
        index = matches.argmax(axis=axis)
    return np.where(found, index, -1).astype(np.intp)[()]
