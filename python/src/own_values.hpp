// SPDX-License-Identifier: MIT
#pragma once

// A value that the array's own element type holds exactly, and that NumPy
// therefore compares as one of the elements without being asked: an int
// within an integer type's range or a float's exact integers, a whole
// float within an integer type's range, a float that float32 holds
// exactly, a NumPy scalar of the array's own dtype.  Any other value is
// NumPy's to decide (numpy.result_type).
//
// A whole float among integers is compared by NumPy as a float, in a
// type that holds every element exactly, in order, so that the answer is
// the integers' own; but for 64-bit integers that type is float64, which
// rounds elements beyond 2**53 to their neighbours, so that a float of
// that size is NumPy's to decide.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "elements.hpp"

namespace seq_search_python {

namespace py = pybind11;

// numpy.generic, the type of every NumPy scalar, set when the module loads.
inline PyTypeObject* numpy_scalar_type = nullptr;

inline bool is_numpy_scalar(py::handle value) {
  return PyObject_TypeCheck(value.ptr(), numpy_scalar_type) != 0;
}

// Whether a NumPy scalar has the array's own dtype (a datetime's unit
// included).
inline bool has_dtype(py::handle scalar, const py::dtype& dtype) {
  auto& api = py::detail::npy_api::get();
  const auto own = py::reinterpret_steal<py::object>(api.PyArray_DescrFromScalar_(scalar.ptr()));
  if (!own) {
    throw py::error_already_set();
  }
  return api.PyArray_EquivTypes_(own.ptr(), dtype.ptr());
}

// Among integers T: the int as a T, when T holds it.  Among floats T: the
// int as a T, when it is one of T's exact integers.
template <typename T>
std::optional<T> whole_number_as(py::handle number) {
  int overflow = 0;
  const long long small = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  if (small == -1 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  if constexpr (std::floating_point<T>) {
    constexpr long long exact = 1LL << std::numeric_limits<T>::digits;
    if (overflow != 0 || small < -exact || small > exact) {
      return std::nullopt;
    }
    return static_cast<T>(small);
  } else {
    if (overflow == 0) {
      return std::in_range<T>(small) ? std::optional<T>(static_cast<T>(small)) : std::nullopt;
    }
    if (overflow < 0 || !std::is_unsigned_v<T>) {
      return std::nullopt;
    }
    const unsigned long long large = PyLong_AsUnsignedLongLong(number.ptr());
    if (large == static_cast<unsigned long long>(-1) && PyErr_Occurred() != nullptr) {
      PyErr_Clear();  // 2**64 or more
      return std::nullopt;
    }
    return std::in_range<T>(large) ? std::optional<T>(static_cast<T>(large)) : std::nullopt;
  }
}

// Among integers: the float as a T, when it is a whole number that T holds
// and that NumPy's comparison in a float type cannot confuse with another
// element.
template <typename T>
std::optional<T> whole_float_as(double number) {
  constexpr double past_exact = sizeof(T) < 8 ? 0x1p63 : 0x1p53;
  const bool whole = std::fabs(number) < past_exact && std::trunc(number) == number;
  if (!whole) {
    return std::nullopt;  // NaN and the infinities too
  }
  const auto value = static_cast<std::int64_t>(number);
  return std::in_range<T>(value) ? std::optional<T>(static_cast<T>(value)) : std::nullopt;
}

// Among float32: the float as a float32 when float32 holds it exactly
// (NaN and the infinities included).
template <typename T>
std::optional<T> floating_as(double number) {
  if constexpr (std::same_as<T, double>) {
    return number;
  } else {
    const bool within = std::isnan(number) || std::fabs(number) <= std::numeric_limits<T>::max() ||
                        std::isinf(number);
    if (!within) {
      return std::nullopt;
    }
    const T narrowed = static_cast<T>(number);
    if (!std::isnan(number) && static_cast<double>(narrowed) != number) {
      return std::nullopt;
    }
    return narrowed;
  }
}

inline double as_double(py::handle number) {
  const double result = PyFloat_AsDouble(number.ptr());
  if (result == -1.0 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  return result;
}

// A NumPy integer (or datetime count) as a Python int.
inline py::object index_of(py::handle number) {
  auto result = py::reinterpret_steal<py::object>(PyNumber_Index(number.ptr()));
  if (!result) {
    throw py::error_already_set();
  }
  return result;
}

inline std::int64_t as_int64(py::handle number) {
  const long long result = PyLong_AsLongLong(number.ptr());
  if (result == -1 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  return result;
}

// The value as one of the elements, held as T, or none when NumPy must
// decide how the two compare.
template <typename T>
std::optional<T> own_value(py::handle value, const py::dtype& dtype, family meaning) {
  // Asked last: Python's numbers are the common case.
  const auto own_scalar = [&] { return is_numpy_scalar(value) && has_dtype(value, dtype); };
  switch (meaning) {
    case family::integer:
      if constexpr (std::integral<T>) {
        if (PyLong_Check(value.ptr()) != 0) {
          return whole_number_as<T>(value);
        }
        if (PyFloat_CheckExact(value.ptr()) != 0) {
          return whole_float_as<T>(PyFloat_AS_DOUBLE(value.ptr()));
        }
        if (own_scalar()) {
          return whole_number_as<T>(index_of(value));
        }
      }
      return std::nullopt;
    case family::floating:
      if constexpr (std::floating_point<T>) {
        if (PyFloat_CheckExact(value.ptr()) != 0) {
          return floating_as<T>(PyFloat_AS_DOUBLE(value.ptr()));
        }
        if (PyLong_Check(value.ptr()) != 0) {
          return whole_number_as<T>(value);
        }
        if (own_scalar()) {
          return static_cast<T>(as_double(value));
        }
      }
      return std::nullopt;
    case family::boolean:
      if (PyBool_Check(value.ptr()) != 0 || own_scalar()) {
        return static_cast<T>(PyObject_IsTrue(value.ptr()) == 1);
      }
      return std::nullopt;
    case family::time:
      // Checked before: a scalar of the array's own dtype, not NaT.
      if (own_scalar()) {
        const py::object count = value.attr("astype")("int64");
        return static_cast<T>(as_int64(index_of(count)));
      }
      return std::nullopt;
    case family::other:
      break;
  }
  return std::nullopt;
}

}  // namespace seq_search_python
