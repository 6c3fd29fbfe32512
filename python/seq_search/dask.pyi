# SPDX-License-Identifier: MIT
from typing import Any, Sequence, Union

from dask.array.core import Array

from seq_search import _Comparison, _Number

# A Dask array, or an xarray DataArray backed by one.
_Lazy = Union[Array, Any]

__all__ = ["contains", "count", "find", "find_first_of", "find_if", "find_in_range",
           "find_last"]

def find(x: _Lazy, value: _Number, *, threads: int | None = None,
         in_flight: int | None = None) -> int: ...
def find_last(x: _Lazy, value: _Number, *, threads: int | None = None,
              in_flight: int | None = None) -> int: ...
def contains(x: _Lazy, value: _Number, *, threads: int | None = None,
             in_flight: int | None = None) -> bool: ...
def find_if(x: _Lazy, comparison: _Comparison, value: _Number, *, threads: int | None = None,
            in_flight: int | None = None) -> int: ...
def find_in_range(x: _Lazy, low: _Number, high: _Number, *, threads: int | None = None,
                  in_flight: int | None = None) -> int: ...
def find_first_of(x: _Lazy, values: Sequence[_Number], *, threads: int | None = None,
                  in_flight: int | None = None) -> int: ...
def count(x: _Lazy, value: _Number, *, threads: int | None = None) -> int: ...
