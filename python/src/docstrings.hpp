// SPDX-License-Identifier: MIT
#pragma once

// The module's docstrings, each after the signature that Python reads
// from it (inspect.signature, help) and the line "--".

namespace seq_search_python::docstrings {

// Holds the help text of the module's search functions as pointers to string literals, which live
// as long as the program, so a method table can keep them without copying. Each literal must open
// with the function's name and its parameter list, then "--" and a blank line, with nothing before
// the name: CPython splits the signature off at that marker. Python takes the signature purely as
// text, so a changed parameter or default has to be changed here too. The other texts refer to
// this first one for their shared arguments.
constexpr const char* find = R"doc(find(data, value, *, axis=None, threads=None)
--

Return the index of the first element of ``data`` equal to ``value``,
or -1 when none is, as ``str.find`` does: the first of
``numpy.flatnonzero(data == value)``, with NumPy's own comparison.

``data`` is a NumPy array of integers, floats, bools, datetime64 or
timedelta64, or anything ``numpy.asarray`` takes (a buffer, a list, a
pandas Series).  With ``axis=None`` the index is into the array read in
C order, as ``numpy.argmax`` reads it; with ``axis=k`` the answer is an
array of the first index along axis ``k`` for every position of the
other axes (-1 where none), each search stopping at its first match.
``threads=N`` searches a long contiguous array on up to N threads (0: as
many as the machine has).

Raises ``TypeError`` for elements of another dtype, a value that is not
a number (or, among datetimes, not of the array's unit), and
``ValueError`` for a 0-d array, an axis out of bounds or a negative
``threads``.
)doc";

// The index still counts from the front: for 3, 5, 3 and the value 3 the answer is 2, where find
// gives 0.
constexpr const char* find_last = R"doc(find_last(data, value, *, axis=None, threads=None)
--

Return the index of the last element of ``data`` equal to ``value``, or
-1 when none is, as ``str.rfind`` does; arguments as for ``find``.
)doc";

// No match gives 0 here, not -1, also along an axis.
constexpr const char* count = R"doc(count(data, value, *, axis=None, threads=None)
--

Return how many elements of ``data`` are equal to ``value``:
``numpy.count_nonzero(data == value)`` (with ``axis=k``, along that
axis); arguments as for ``find``.
)doc";

// An empty array gives False, as no index is below a size of 0.
constexpr const char* contains = R"doc(contains(data, value, *, axis=None, threads=None)
--

Return whether an element of ``data`` is equal to ``value``:
``(data == value).any()`` (with ``axis=k``, along that axis), stopping
at the first match; arguments as for ``find``.
)doc";

// A NaN element can match only "!=".
constexpr const char* find_if = R"doc(find_if(data, comparison, value, *, axis=None, threads=None)
--

Return the index of the first element ``x`` of ``data`` for which
``x <comparison> value`` holds, or -1: ``comparison`` is one of "==",
"!=", "<", "<=", ">" and ">=", compared as NumPy's ``data < value``
and the others compare (NaN is less than nothing and unequal to
everything).  ``find_if(a, ">", 0)`` is the first positive element.
Other arguments as for ``find``.
)doc";

// With low above high no element can match, so the answer is -1.
constexpr const char* find_in_range =
    R"doc(find_in_range(data, low, high, *, axis=None, threads=None)
--

Return the index of the first element ``x`` of ``data`` with
``low <= x <= high`` (both bounds included), or -1: the first of
``(data >= low) & (data <= high)``.  Other arguments as for ``find``.
)doc";

// The order of data decides, not that of values: 7, 2, 9 searched for 9 and 2 gives 1.
constexpr const char* find_first_of = R"doc(find_first_of(data, values, *, axis=None, threads=None)
--

Return the index of the first element of ``data`` equal to any of
``values``, a sequence of 1 to 4 numbers, or -1: the first of
``numpy.isin(data, values)`` with each value compared as ``data ==
value`` compares it.  Searched on one thread.  Other arguments as for
``find``.
)doc";

}  // namespace seq_search_python::docstrings
