# SPDX-License-Identifier: MIT
"""Fast first-match search over NumPy arrays and other buffers.

``seq_search.find(data, value)`` returns the index of the first element of
``data`` equal to ``value``, or -1 when there is none, as ``str.find``
does.  Unlike ``np.argmax(data == value)`` it stops at the first match,
makes no temporary array, and cannot mistake "not found" for index 0.
"""

from seq_search._core import find as _find
from seq_search._core import instruction_set as _instruction_set
from seq_search._core import version as _version

__all__ = ["find", "instruction_set", "version"]


def find(data, value, *, threads=None):
    """Return the index of the first element of ``data`` equal to ``value``.

    ``data`` is any one-dimensional, contiguous buffer of integers of 8 to
    64 bits, float32 or float64: a NumPy array of such a dtype, ``bytes``,
    ``bytearray``, a ``memoryview`` or an ``array.array``.  ``value`` is an
    int or a float (Python's or NumPy's), compared as NumPy compares it
    with the array's elements: a value no element can equal is never found
    (300 among uint8, 2.5 among integers), 2.0 finds 2 among integers, a
    float is compared with float32 elements as a float32, NaN is never
    found, and -0.0 finds 0.0.

    Returns -1 when no element is equal.  The search stops at the first
    match and releases the GIL while it reads.  ``threads=N`` searches a
    long array on up to N threads (0: as many as the machine has).

    Raises ``TypeError`` for elements of another kind (bool, float16,
    complex, object or string dtypes) or a value that is not a number, and
    ``ValueError`` for an array of more than one dimension, one whose
    elements are not contiguous (``numpy.ascontiguousarray`` makes a
    contiguous copy), one not in this machine's byte order, a negative
    ``threads``, or a float of magnitude 2**53 or more with 64-bit integer
    elements (which NumPy would round; pass an int).
    """
    return _find(data, value, threads=threads)


def version():
    """Return the version of the seq_search library, "MAJOR.MINOR.PATCH"."""
    return _version()


def instruction_set():
    """Return the instruction set of the scans in use, as "AVX2" or "NEON"."""
    return _instruction_set()
