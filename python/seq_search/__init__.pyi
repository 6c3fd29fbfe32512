# SPDX-License-Identifier: MIT
import array
from typing import Any, Literal, Sequence, SupportsIndex, Union, overload

import numpy
import numpy.typing

# What numpy.asarray takes: arrays, buffers, nested sequences, objects
# with __array__.
_Data = Union[numpy.typing.ArrayLike, bytes, bytearray, memoryview, "array.array[Any]"]
_Number = Union[int, float, complex, numpy.generic]
_Comparison = Literal["==", "!=", "<", "<=", ">", ">="]
# Along an axis: an array of answers, or one NumPy scalar for a 1-d array.
_Along = Union[numpy.typing.NDArray[numpy.intp], numpy.intp]
_AlongBool = Union[numpy.typing.NDArray[numpy.bool_], numpy.bool_]

__all__ = ["contains", "count", "find", "find_first_of", "find_if", "find_in_range", "find_last",
           "instruction_set", "version"]
__version__: str

@overload
def find(data: _Data, value: _Number, *, axis: None = None, threads: int | None = None) -> int: ...
@overload
def find(data: _Data, value: _Number, *, axis: SupportsIndex, threads: int | None = None) -> _Along: ...
@overload
def find_last(data: _Data, value: _Number, *, axis: None = None, threads: int | None = None) -> int: ...
@overload
def find_last(data: _Data, value: _Number, *, axis: SupportsIndex, threads: int | None = None) -> _Along: ...
@overload
def count(data: _Data, value: _Number, *, axis: None = None, threads: int | None = None) -> int: ...
@overload
def count(data: _Data, value: _Number, *, axis: SupportsIndex, threads: int | None = None) -> _Along: ...
@overload
def contains(data: _Data, value: _Number, *, axis: None = None, threads: int | None = None) -> bool: ...
@overload
def contains(data: _Data, value: _Number, *, axis: SupportsIndex, threads: int | None = None) -> _AlongBool: ...
@overload
def find_if(data: _Data, comparison: _Comparison, value: _Number, *, axis: None = None,
            threads: int | None = None) -> int: ...
@overload
def find_if(data: _Data, comparison: _Comparison, value: _Number, *, axis: SupportsIndex,
            threads: int | None = None) -> _Along: ...
@overload
def find_in_range(data: _Data, low: _Number, high: _Number, *, axis: None = None,
                  threads: int | None = None) -> int: ...
@overload
def find_in_range(data: _Data, low: _Number, high: _Number, *, axis: SupportsIndex,
                  threads: int | None = None) -> _Along: ...
@overload
def find_first_of(data: _Data, values: Sequence[_Number], *, axis: None = None,
                  threads: int | None = None) -> int: ...
@overload
def find_first_of(data: _Data, values: Sequence[_Number], *, axis: SupportsIndex,
                  threads: int | None = None) -> _Along: ...
def version() -> str: ...
def instruction_set() -> str: ...
