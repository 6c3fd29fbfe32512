# SPDX-License-Identifier: MIT
"""Arrays of any shape and strides, searched whole in C order or along
an axis, and the objects taken for arrays."""

import array

import numpy as np
import pytest

import seq_search
from numpy_answers import answer

FUNCTIONS = [("find", (7,)), ("find_last", (7,)), ("count", (7,)), ("contains", (7,)),
             ("find_if", (">", 6)), ("find_in_range", (7, 8)), ("find_first_of", ([7, 99],))]


def views():
    """Arrays whose elements are laid out every way NumPy lays them out,
    with sevens in some rows and columns, none in others."""
    grid = np.arange(6 * 5, dtype=np.int32).reshape(6, 5) % 9
    cube = np.arange(4 * 3 * 5, dtype=np.float64).reshape(4, 3, 5) % 8
    long = np.zeros(2000, np.int16)
    long[[3, 1500, 1998]] = 7
    return {
        "1-d": np.array([1, 7, 3, 7, 5], np.int64),
        "reversed": np.array([1, 7, 3, 7, 5], np.uint8)[::-1],
        "every other": long[::2],
        "every third, reversed": long[::-3],
        "long reversed": long[::-1],
        "C order": grid,
        "Fortran order": np.asfortranarray(grid),
        "transposed": grid.T,
        "a column": grid[:, 2],
        "columns": grid[:, 1:4],
        "rows reversed": grid[::-1],
        "three dimensions": cube,
        "three dimensions, axes swapped": cube.transpose(2, 0, 1),
        "three dimensions, strided": cube[::2, :, ::-2],
        "empty": np.zeros(0, np.int32),
        "no rows": np.zeros((0, 4), np.int32),
        "empty rows": np.zeros((3, 0), np.int32),
        "unaligned": np.frombuffer(b"\0" + np.array([1, 7, 7], np.int32).tobytes(), np.int32,
                                   offset=1),
    }


VIEWS = views()


def assert_same(got, expected):
    if isinstance(expected, np.ndarray) and expected.ndim:
        assert isinstance(got, np.ndarray)
        assert got.shape == expected.shape
        np.testing.assert_array_equal(got, expected)
    else:
        assert got == expected


@pytest.mark.parametrize("function, arguments", FUNCTIONS, ids=[f for f, _ in FUNCTIONS])
@pytest.mark.parametrize("name", list(VIEWS))
def test_the_whole_array_is_read_in_c_order(name, function, arguments):
    data = VIEWS[name]
    assert_same(getattr(seq_search, function)(data, *arguments),
                answer(function, data, *arguments))


@pytest.mark.parametrize("function, arguments", FUNCTIONS, ids=[f for f, _ in FUNCTIONS])
@pytest.mark.parametrize("name", list(VIEWS))
def test_each_axis_gets_an_answer_for_every_position_of_the_others(name, function, arguments):
    data = VIEWS[name]
    for axis in range(-data.ndim, data.ndim):
        assert_same(getattr(seq_search, function)(data, *arguments, axis=axis),
                    answer(function, data, *arguments, axis=axis))


def test_answers_along_an_axis_are_numpy_arrays_or_scalars():
    grid = np.array([[1, 7, 7], [0, 0, 0]])
    found = seq_search.find(grid, 7, axis=1)
    assert found.dtype == np.intp and found.tolist() == [1, -1]
    assert seq_search.contains(grid, 7, axis=0).dtype == np.bool_
    assert seq_search.find(grid[0], 7, axis=0) == 1
    assert isinstance(seq_search.find(grid[0], 7, axis=0), np.integer)
    assert isinstance(seq_search.find(grid, 7), int)


def test_values_that_numpy_decides_take_every_shape_too():
    grid = np.array([[1, 7], [2**62, 5]], np.int64)
    # 2**63 makes NumPy compare as float64, where 2**62 is not it.
    assert seq_search.find(grid.T, 2**63) == -1
    assert seq_search.find(grid.T, 2.0**62) == 1
    assert seq_search.find(grid, 2.0**62, axis=0).tolist() == [1, -1]
    assert seq_search.find_last(grid[::-1, ::-1], 7.0) == 2


class Wrapped:
    """An object that is not an array but gives one, as pandas and xarray do."""

    def __init__(self, data):
        self.data = data

    def __array__(self, dtype=None):
        return self.data if dtype is None else self.data.astype(dtype)


def test_other_objects_are_taken_as_numpy_asarray_takes_them():
    text = b"find me, find me"
    for needle in b"fnm ,z":
        assert seq_search.find(text, needle) == text.find(bytes([needle]))
        assert seq_search.find_last(text, needle) == text.rfind(bytes([needle]))
    assert seq_search.find(bytearray(text), ord("m")) == 5
    assert seq_search.find(memoryview(text)[6:], ord("m")) == 14 - 6
    assert seq_search.find(array.array("i", [5, -6, 7]), -6) == 1
    assert seq_search.find(array.array("d", [0.5, 2.5]), 2.5) == 1
    assert seq_search.find(array.array("Q", [2**64 - 1]), 2**64 - 1) == 0
    assert seq_search.find([3, 1, 4, 1, 5], 1) == 1
    assert seq_search.count((3, 1, 4, 1, 5), 1) == 2
    assert seq_search.find([[3, 1], [4, 1]], 1, axis=1).tolist() == [1, 1]
    assert seq_search.find(b"", 0) == -1
    assert seq_search.find(Wrapped(np.array([2.5, 3.5])), 3.5) == 1


def test_an_object_that_gives_its_array_is_not_copied():
    data = np.zeros(10, np.int32)
    wrapped = Wrapped(data)
    data[8] = 3
    assert seq_search.find(wrapped, 3) == 8


def test_a_pandas_series_is_searched_as_its_values():
    pandas = pytest.importorskip("pandas")
    series = pandas.Series([5, 6, 7, 6], index=[10, 20, 30, 40])
    assert seq_search.find(series, 6) == 1
    assert seq_search.find_last(series, 6) == 3
