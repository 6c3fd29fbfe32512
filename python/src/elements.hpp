// SPDX-License-Identifier: MIT
#pragma once

// The element types of NumPy arrays that the library searches, read from
// the array's dtype.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <string>

namespace seq_search_python {

namespace py = pybind11;

// How the library holds an array's elements.
enum class storage { int8, uint8, int16, uint16, int32, uint32, int64, uint64, float32, float64 };

// What the elements mean, which decides which values are their own.
enum class family {
  integer,
  floating,
  boolean,  // held as bytes of 0 and 1
  time,     // datetime64 and timedelta64, held as int64 counts of their unit
  other     // searched by NumPy: float16, and elements not in this machine's byte order
};

struct element_type {
  storage held;
  family meaning;
};

inline storage sized_integer(py::ssize_t itemsize, bool is_signed) {
  switch (itemsize) {
    case 1:
      return is_signed ? storage::int8 : storage::uint8;
    case 2:
      return is_signed ? storage::int16 : storage::uint16;
    case 4:
      return is_signed ? storage::int32 : storage::uint32;
    default:
      return is_signed ? storage::int64 : storage::uint64;
  }
}

inline std::string name_of(const py::dtype& dtype) {
  return py::str(static_cast<py::handle>(dtype)).cast<std::string>();
}

// The element type of a dtype of the machine's byte order, or a TypeError
// naming a dtype that is not searched (complex, objects, strings, records).
inline element_type searched_type(const py::dtype& dtype, const char* function) {
  const char kind = dtype.kind();
  const py::ssize_t itemsize = dtype.itemsize();
  switch (kind) {
    case 'i':
    case 'u':
      return {sized_integer(itemsize, kind == 'i'), family::integer};
    case 'b':
      return {storage::uint8, family::boolean};
    case 'M':
    case 'm':
      return {storage::int64, family::time};
    case 'f':
      if (itemsize == 4 || itemsize == 8) {
        return {itemsize == 4 ? storage::float32 : storage::float64, family::floating};
      }
      if (itemsize == 2) {
        return {storage::uint8, family::other};
      }
      break;
    default:
      break;
  }
  throw py::type_error(std::string(function) + ": elements of dtype " + name_of(dtype) +
                       " are not searched; the elements may be integers, floats, bools, "
                       "datetime64 or timedelta64");
}

// The element type of an array's dtype: elements in the other byte order
// are searched by NumPy.
inline element_type element_of(const py::dtype& dtype, const char* function) {
  const element_type type = searched_type(dtype, function);
  const char order = dtype.byteorder();
  return order == '=' || order == '|' ? type : element_type{type.held, family::other};
}

}  // namespace seq_search_python
