# SPDX-License-Identifier: MIT
"""Fast first-match search over NumPy arrays, answered as NumPy would.

Each function asks one question of an array's elements and stops
reading as soon as the answer is known:

- ``find(data, value)``: the index of the first element equal to
  ``value``, or -1 (as ``str.find``); ``find_last``: the last (as
  ``str.rfind``);
- ``count(data, value)`` and ``contains(data, value)``;
- ``find_if(data, "<", value)``: the first element for which the
  comparison ("==", "!=", "<", "<=", ">", ">=") holds;
- ``find_in_range(data, low, high)``: the first with low <= x <= high;
- ``find_first_of(data, values)``: the first equal to any of 1 to 4
  values.

Every answer is NumPy's on the same arguments: ``np.flatnonzero(data ==
value)``'s first element, ``np.count_nonzero(data == value)``, and so
on, value-based casting included; a value that the dtype does not hold
exactly is compared as ``numpy.result_type`` says.  Unlike
``np.argmax(data == value)`` a search makes no temporary array and
cannot mistake "not found" for index 0.

Every function takes ``axis=None`` (the whole array, read in C order as
``np.argmax`` reads it) or ``axis=k`` (an array of answers along that
axis, one for every position of the others), and ``threads=N`` to search
a long contiguous array on up to N threads.  The GIL is released while a
long search reads.
"""

from seq_search._core import contains, count, find, find_first_of, find_if, find_in_range
from seq_search._core import find_last
from seq_search._core import instruction_set as _instruction_set
from seq_search._core import version as _version

__all__ = ["contains", "count", "find", "find_first_of", "find_if", "find_in_range", "find_last",
           "instruction_set", "version"]


def version():
    """Return the version of the seq_search library, "MAJOR.MINOR.PATCH"."""
    return _version()


def instruction_set():
    """Return the instruction set of the scans in use, as "AVX2" or "NEON"."""
    return _instruction_set()


__version__ = _version()
