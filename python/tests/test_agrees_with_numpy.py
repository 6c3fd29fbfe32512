# SPDX-License-Identifier: MIT
"""Every question, for every dtype and edge value, answered as NumPy
answers it on the same arguments; and against a plain loop on random
arrays."""

import numpy as np
import pytest
from hypothesis import given
from hypothesis import strategies as st
from hypothesis.extra import numpy as hnp

import seq_search
from numpy_answers import answer

INTEGER_DTYPES = [np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64]
FLOAT_DTYPES = [np.float16, np.float32, np.float64]
DTYPES = INTEGER_DTYPES + FLOAT_DTYPES + [np.bool_]

F32_MAX = float(np.finfo(np.float32).max)

# Values at every edge that NumPy's casting has: each type's extremes and
# one past them, the integers where float64 and float32 stop being exact,
# floats that round, NaN, -0.0, infinities, Python and NumPy scalars.
VALUES = [0, 1, -1, 2, 2.0, 2.5, -0.0, 0.1, True, False, 127, 128, -128, -129, 255, 256, 300,
          32767, 32768, 65535, 65536, 2**24, 2**24 + 1, 2**31 - 1, 2**31, 2**32, 2**53, 2**53 + 1,
          2.0**53, 2**63 - 1, 2**63, -(2**63), -(2**63) - 1, 2**64 - 1, 2**64, 2**64 + 1, 10**30,
          2**1024, -(2**1024), 1e300, 3.4e38, F32_MAX, 65504.0, 65520.0, float("inf"),
          float("-inf"), float("nan"), np.int8(-1), np.uint8(200), np.int64(2**62),
          np.uint64(2**64 - 1), np.float16(0.1), np.float32(0.1), np.float64(0.1),
          np.float32(F32_MAX), np.bool_(True)]


def edge_array(dtype):
    """The dtype's extremes and the values that conversions reach, each
    once, with a 7 at the front so that no search runs off an empty list."""
    if dtype == np.bool_:
        return np.array([True, False, True, False])
    info = np.iinfo(dtype) if np.issubdtype(dtype, np.integer) else np.finfo(dtype)
    wanted = [7, 0, 1, 2, 5, 127, 128, 255, 256, 300, 2**24, 2**24 + 1, 2**53, 2**53 + 1,
              2**62, 2**63 - 1, 2**64 - 1, -1, -128, -129, -(2**63)]
    values = [v for v in wanted if int(info.min) <= v <= int(info.max)] + [info.max, info.min]
    if np.issubdtype(dtype, np.floating):
        values += [0.1, 2.5, -0.0, 3.4e38, 1e300, np.inf, -np.inf, np.nan]
        values = [v for v in values if not np.isfinite(v) or abs(v) <= float(info.max)]
    return np.array(values, dtype=dtype)


def questions(value, others):
    """Every question of the module with `value` (and three others of the
    array's kind): (function, arguments)."""
    asked = [(name, (value,)) for name in ("find", "find_last", "count", "contains")]
    asked += [("find_if", (comparison, value)) for comparison in ("==", "!=", "<", "<=", ">", ">=")]
    asked += [("find_in_range", (value, value)), ("find_in_range", (others[0], value)),
              ("find_first_of", ([others[1], value],)), ("find_first_of", ([value, *others],))]
    return asked


def disagreements(data, values, others=(-1, 5, 2)):
    """The questions that the module answers otherwise than NumPy does."""
    wrong = []
    for value in values:
        for function, arguments in questions(value, others):
            expected = answer(function, data, *arguments)
            got = getattr(seq_search, function)(data, *arguments)
            if got != expected or type(got) is not type(expected):
                wrong.append((function, arguments, got, expected))
    return wrong


@pytest.mark.parametrize("dtype", DTYPES, ids=lambda d: np.dtype(d).name)
def test_every_question_and_edge_value_as_numpy_answers(dtype):
    data = edge_array(dtype)
    with np.errstate(all="ignore"):
        assert disagreements(data, VALUES) == []
        assert disagreements(data[::-1], VALUES) == []


@pytest.mark.parametrize("dtype", [np.int32, np.float64], ids=lambda d: np.dtype(d).name)
def test_another_byte_order_as_numpy_answers(dtype):
    data = edge_array(dtype).astype(np.dtype(dtype).newbyteorder())
    with np.errstate(all="ignore"):
        assert disagreements(data, VALUES) == []


@pytest.mark.parametrize("kind", ["M8", "m8"])
@pytest.mark.parametrize("unit", ["s", "D"])
def test_datetimes_of_the_same_unit_as_numpy_answers(kind, unit):
    dtype = np.dtype(f"{kind}[{unit}]")
    data = np.array([7, 0, -5, np.iinfo(np.int64).max, 7], dtype="i8").view(dtype)
    data[2] = np.array("NaT", dtype)
    values = [dtype.type(v, unit) for v in (7, 0, -5, 3)] + [dtype.type("NaT", unit)]
    assert disagreements(data, values, others=values[2:5]) == []


def test_datetimes_of_another_unit_or_kind_are_refused():
    data = np.array(["2024-01-01"], "M8[D]")
    for value in (np.datetime64("2024-01-01", "s"), np.timedelta64(1, "D"), 5, 2.0):
        with pytest.raises(TypeError, match=r"datetime64\[D\]"):
            seq_search.find(data, value)


def test_the_cases_that_once_went_wrong():
    # NumPy compares int64 with 2**63 as float64: 2**63 - 1 rounds to it.
    assert seq_search.find(np.array([5, 2**63 - 1]), 2**63) == 1
    # 3.4e38 is not a float32: NumPy compares it as a float64.
    assert seq_search.find(np.array([5, 3.4e38], np.float32), 3.4e38) == -1
    # Beyond uint64, NumPy compares Python's ints exactly.
    assert seq_search.find(np.array([5.0, 2.0**64]), 2**64 + 1) == -1
    assert seq_search.find(np.array([3, 2**53 + 1]), 9007199254740992.0) == 1
    assert seq_search.find(np.array([0.5, 0.1], np.float32), 0.1) == 1
    assert seq_search.find(np.array([1.0, 0.0]), -0.0) == 1
    assert seq_search.find_if(np.array([np.nan, 1.0]), "!=", np.nan) == 0


def places(length):
    """Where the matches go: nowhere, first, middle, last, and several."""
    return {
        "none": [],
        "first": [0],
        "middle": [length // 2],
        "last": [length - 1],
        "several": [length // 3, length // 2, length - 1],
    }


@pytest.mark.parametrize("dtype", INTEGER_DTYPES + FLOAT_DTYPES, ids=lambda d: np.dtype(d).name)
@pytest.mark.parametrize("length", [1, 3, 7, 16, 17, 64, 65, 100, 1000, 4099, 70_000])
@pytest.mark.parametrize("place", ["none", "first", "middle", "last", "several"])
def test_every_length_and_place_of_the_matches(dtype, length, place):
    data = np.full(length, 3, dtype=dtype)
    data[places(length)[place]] = 7
    for function, arguments in questions(7, others=(5, 4, 6)):
        assert (getattr(seq_search, function)(data, *arguments)
                == answer(function, data, *arguments)), (function, arguments)


def plain_loop(function, data, *arguments):
    """The answer of a loop over Python's own comparisons of the elements."""
    tests = {"find": lambda x: x == arguments[0], "find_last": lambda x: x == arguments[0],
             "count": lambda x: x == arguments[0], "contains": lambda x: x == arguments[0],
             "find_if": lambda x: {"<": x < arguments[1], ">=": x >= arguments[1]}[arguments[0]],
             "find_in_range": lambda x: arguments[0] <= x <= arguments[1],
             "find_first_of": lambda x: any(x == v for v in arguments[0])}
    found = [i for i, x in enumerate(data.tolist()) if tests[function](x)]
    if function == "count":
        return len(found)
    if function == "contains":
        return bool(found)
    if not found:
        return -1
    return found[-1] if function == "find_last" else found[0]


@given(st.data())
def test_agrees_with_a_loop_on_random_arrays_values_and_slices(data):
    dtype = data.draw(st.sampled_from(INTEGER_DTYPES + [np.float32, np.float64]))
    elements = hnp.from_dtype(np.dtype(dtype), allow_nan=False)
    whole = data.draw(hnp.arrays(dtype, st.integers(0, 300), elements=elements))
    start = data.draw(st.integers(0, whole.size))
    step = data.draw(st.sampled_from([1, 1, 2, 3, -1]))
    part = whole[start:] if step > 0 else whole[:start]
    part = part[::step]
    pick = st.sampled_from(part.tolist()) if part.size else elements.map(lambda x: x.item())
    value = data.draw(pick)
    other = data.draw(pick)
    low, high = sorted([value, other])
    for function, arguments in [("find", (value,)), ("find_last", (value,)), ("count", (value,)),
                                ("contains", (value,)), ("find_if", ("<", value)),
                                ("find_if", (">=", value)), ("find_in_range", (low, high)),
                                ("find_first_of", ([value, other],))]:
        expected = plain_loop(function, part, *arguments)
        assert getattr(seq_search, function)(part, *arguments) == expected, (function, arguments)
        assert getattr(seq_search, function)(part, *arguments, threads=2) == expected
