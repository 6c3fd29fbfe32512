# SPDX-License-Identifier: MIT
"""Fast first-match search over NumPy arrays and other buffers.

``seq_search.find(data, value)`` returns the index of the first element of
``data`` equal to ``value``, or -1 when there is none, as ``str.find``
does.  Unlike ``np.argmax(data == value)`` it stops at the first match,
makes no temporary array, and cannot mistake "not found" for index 0.
"""

from seq_search._core import find
from seq_search._core import instruction_set as _instruction_set
from seq_search._core import version as _version

__all__ = ["find", "instruction_set", "version"]


def version():
    """Return the version of the seq_search library, "MAJOR.MINOR.PATCH"."""
    return _version()


def instruction_set():
    """Return the instruction set of the scans in use, as "AVX2" or "NEON"."""
    return _instruction_set()
