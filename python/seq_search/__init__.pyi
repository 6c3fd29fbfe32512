# SPDX-License-Identifier: MIT
import array
from typing import Any, Union

import numpy
import numpy.typing

_Buffer = Union[bytes, bytearray, memoryview, "array.array[Any]", numpy.typing.NDArray[Any]]
_Number = Union[int, float, numpy.integer[Any], numpy.floating[Any]]

__all__ = ["find", "instruction_set", "version"]

def find(data: _Buffer, value: _Number, *, threads: int | None = None) -> int: ...
def version() -> str: ...
def instruction_set() -> str: ...
