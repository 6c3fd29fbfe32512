// SPDX-License-Identifier: MIT
#pragma once

// What a call asks, before and after its values are turned into the
// array's element type.

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>

namespace seq_search_python {

namespace py = pybind11;

// What the caller wants to know of the elements that pass the test.
enum class answer { first, last, count, any };

// The test each element is put to, with one value (two for in_range, one
// to four for any_of).
enum class test { equal, not_equal, less, less_equal, greater, greater_equal, in_range, any_of };

// A call's question, with the values as the caller gave them.
struct question {
  const char* function;  // the name that messages begin with
  answer wanted;
  test asked;
  std::array<py::handle, 4> values;
  std::size_t value_count;
};

// The same question with each value as an element of type T.
template <typename T>
struct typed_question {
  answer wanted;
  test asked;
  std::array<T, 4> values;
  std::size_t value_count;
};

// Whether the test orders elements (as NumPy's datetimes do not order
// NaT), rather than asking for equality.
constexpr bool orders(test asked) {
  return asked != test::equal && asked != test::not_equal && asked != test::any_of;
}

}  // namespace seq_search_python
