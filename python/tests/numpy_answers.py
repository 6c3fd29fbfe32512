# SPDX-License-Identifier: MIT
"""What NumPy itself answers to each of the module's questions: the
reference that every test compares the module with."""

import operator

import numpy as np

COMPARISONS = {"==": operator.eq, "!=": operator.ne, "<": operator.lt, "<=": operator.le,
               ">": operator.gt, ">=": operator.ge}


def matches(function, data, *arguments):
    """NumPy's mask of the elements that pass the function's test."""
    if function == "find_if":
        comparison, value = arguments
        return COMPARISONS[comparison](data, value)
    if function == "find_in_range":
        low, high = arguments
        return (data >= low) & (data <= high)
    if function == "find_first_of":
        (values,) = arguments
        found = np.zeros(data.shape, bool)
        for value in values:
            found |= data == value
        return found
    (value,) = arguments
    return data == value


def answer(function, data, *arguments, axis=None):
    """NumPy's answer: the first (or last) index of a match or -1, the
    number of matches, or whether there is one; along `axis` when given."""
    mask = matches(function, np.asarray(data), *arguments)
    if axis is None:
        found = np.flatnonzero(mask)
        if function == "count":
            return int(found.size)
        if function == "contains":
            return bool(found.size)
        if not found.size:
            return -1
        return int(found[-1] if function == "find_last" else found[0])
    if function == "count":
        return np.count_nonzero(mask, axis=axis)
    if function == "contains":
        return mask.any(axis=axis)
    length = mask.shape[axis]
    if length == 0:
        return np.full(np.delete(mask.shape, axis), -1)
    if function == "find_last":
        index = length - 1 - np.flip(mask, axis=axis).argmax(axis=axis)
    else:
        index = mask.argmax(axis=axis)
    return np.where(mask.any(axis=axis), index, -1)
