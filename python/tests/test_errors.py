# SPDX-License-Identifier: MIT
"""Every bad argument gets a TypeError or a ValueError that says what is
wrong, in the words of the function that was called."""

import numpy as np
import pytest

import seq_search

NUMBERS = np.arange(6).reshape(2, 3)

BAD_CALLS = [
    # The data.
    (lambda: seq_search.find("text", 1), TypeError, "find: the data must be an array"),
    (lambda: seq_search.count(None, 1), TypeError, "count: the data must be an array.*NoneType"),
    (lambda: seq_search.find(np.zeros(()), 1), ValueError, "0-d array"),
    (lambda: seq_search.find(np.array([1j]), 1), TypeError, "dtype complex128"),
    (lambda: seq_search.find(np.array([1], object), 1), TypeError, "dtype object"),
    (lambda: seq_search.find(np.array(["a"]), 1), TypeError, "dtype <U1"),
    (lambda: seq_search.find(np.zeros(2, "i4,i4"), 1), TypeError, "dtype"),
    # The value.
    (lambda: seq_search.find(NUMBERS, "1"), TypeError, "value must be a number.*str"),
    (lambda: seq_search.find(NUMBERS, None), TypeError, "value must be a number"),
    (lambda: seq_search.find(NUMBERS, [1]), TypeError, "value must be a number.*list"),
    (lambda: seq_search.find(NUMBERS, np.arange(2)), TypeError, "value must be a number"),
    (lambda: seq_search.find(NUMBERS, np.str_("a")), TypeError, "not compared with str_"),
    (lambda: seq_search.find_in_range(NUMBERS, 1, "9"), TypeError, "find_in_range: the value"),
    # threads=.
    (lambda: seq_search.find(NUMBERS, 1, threads=2.5), TypeError, "threads must be an int"),
    (lambda: seq_search.find(NUMBERS, 1, threads=True), TypeError, "threads must be an int"),
    (lambda: seq_search.find(NUMBERS, 1, threads=-1), ValueError, "threads must be 0"),
    (lambda: seq_search.find(NUMBERS, 1, threads=10**30), ValueError, "threads must be at most"),
    (lambda: seq_search.find(NUMBERS, 1, threads=-(10**30)), ValueError, "threads must be 0"),
    # axis=.
    (lambda: seq_search.find(NUMBERS, 1, axis=2), ValueError, "axis 2 is out of bounds"),
    (lambda: seq_search.find(NUMBERS, 1, axis=-3), ValueError, "axis -3 is out of bounds"),
    (lambda: seq_search.find(NUMBERS, 1, axis=1.0), TypeError, "axis must be an int"),
    # The comparison and the values.
    (lambda: seq_search.find_if(NUMBERS, "=<", 1), ValueError, "comparison must be one of"),
    (lambda: seq_search.find_if(NUMBERS, np.less, 1), TypeError, "comparison must be a str"),
    (lambda: seq_search.find_first_of(NUMBERS, []), ValueError, "1 to 4 values.*not 0"),
    (lambda: seq_search.find_first_of(NUMBERS, range(5)), ValueError, "not 5"),
    (lambda: seq_search.find_first_of(NUMBERS, 3), TypeError, "sequence of 1 to 4"),
    (lambda: seq_search.find_first_of(NUMBERS, "ab"), TypeError, "sequence of 1 to 4"),
]


@pytest.mark.parametrize("call, error, words", BAD_CALLS, ids=[w for _, _, w in BAD_CALLS])
def test_refuses_bad_arguments_clearly(call, error, words):
    with pytest.raises(error, match=words):
        call()


def test_threads_at_the_limit_are_taken():
    assert seq_search.find(NUMBERS, 4, threads=2**31 - 1) == 4
    assert seq_search.find(NUMBERS, 4, threads=0) == 4


def test_a_complex_value_is_compared_as_numpy_compares_it():
    assert seq_search.find(NUMBERS, 4 + 0j) == 4
    assert seq_search.find(NUMBERS, 4 + 1j) == -1


CALLS_THAT_DO_NOT_FIT = [
    (lambda: seq_search.find(NUMBERS), "find\\(\\) missing required argument 'value'"),
    (lambda: seq_search.find(NUMBERS, 1, 0), "find\\(\\) takes 2 positional arguments but 3"),
    (lambda: seq_search.find(NUMBERS, 1, axes=0), "unexpected keyword argument 'axes'"),
    (lambda: seq_search.find(NUMBERS, 1, value=1), "multiple values for argument 'value'"),
    (lambda: seq_search.find_if(NUMBERS, "<"), "find_if\\(\\) missing required argument 'value'"),
]


@pytest.mark.parametrize("call, words", CALLS_THAT_DO_NOT_FIT,
                         ids=[w for _, w in CALLS_THAT_DO_NOT_FIT])
def test_a_call_that_does_not_fit_is_refused_as_python_refuses_it(call, words):
    with pytest.raises(TypeError, match=words):
        call()


def test_every_argument_may_be_named():
    assert seq_search.find(data=NUMBERS, value=4, axis=None, threads=None) == 4
    assert seq_search.find_if(NUMBERS, value=2, comparison=">") == 3
    assert seq_search.find_in_range(high=4, low=4, data=NUMBERS) == 4
    assert seq_search.find_first_of(NUMBERS, values=(5, 4)) == 4
