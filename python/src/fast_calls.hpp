// SPDX-License-Identifier: MIT
#pragma once

// Functions called the fastest way Python has (METH_FASTCALL): the
// arguments in an array, keywords by name, no tuple or dict made for a
// call.  A search of a short array costs little more than its call.

#include <pybind11/pybind11.h>

#include <array>
#include <cstddef>
#include <exception>
#include <new>
#include <string>

namespace seq_search_python {

namespace py = pybind11;

// A function's parameters: the first `positional` may be given by place
// or by name, the rest by name only, the first `required` must be given.
template <std::size_t n>
struct parameters {
  const char* function;  // as Python's own messages name it, "find()"
  std::array<const char*, n> names;
  std::size_t positional;
  std::size_t required;
};

// The arguments of a call in the order of the parameters, None for those
// not given; a TypeError as Python's own for a call that does not fit.
template <std::size_t n>
std::array<py::handle, n> arguments_of(const parameters<n>& taken, PyObject* const* given,
                                       Py_ssize_t count, PyObject* keywords) {
  std::array<py::handle, n> arguments{};
  const auto by_place = static_cast<std::size_t>(count);
  if (by_place > taken.positional) {
    throw py::type_error(std::string(taken.function) + " takes " +
                         std::to_string(taken.positional) + " positional arguments but " +
                         std::to_string(by_place) + " were given");
  }
  for (std::size_t i = 0; i < by_place; ++i) {
    arguments[i] = given[i];
  }
  const Py_ssize_t named = keywords != nullptr ? PyTuple_GET_SIZE(keywords) : 0;
  for (Py_ssize_t k = 0; k < named; ++k) {
    PyObject* name = PyTuple_GET_ITEM(keywords, k);
    std::size_t i = 0;
    while (i < n && PyUnicode_CompareWithASCIIString(name, taken.names[i]) != 0) {
      ++i;
    }
    if (i == n) {
      throw py::type_error(std::string(taken.function) + " got an unexpected keyword argument '" +
                           py::str(name).cast<std::string>() + "'");
    }
    if (arguments[i]) {
      throw py::type_error(std::string(taken.function) + " got multiple values for argument '" +
                           taken.names[i] + "'");
    }
    arguments[i] = given[count + k];
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!arguments[i]) {
      if (i < taken.required) {
        throw py::type_error(std::string(taken.function) + " missing required argument '" +
                             taken.names[i] + "'");
      }
      arguments[i] = Py_None;
    }
  }
  return arguments;
}

// The body's answer as a new reference, or null with the Python exception
// that it raised set.
template <typename Body>
PyObject* answered(Body&& body) noexcept {
  try {
    return body().release().ptr();
  } catch (py::error_already_set& raised) {
    raised.restore();
  } catch (const py::builtin_exception& raised) {
    raised.set_error();
  } catch (const std::bad_alloc&) {
    PyErr_NoMemory();
  } catch (const std::exception& raised) {
    PyErr_SetString(PyExc_RuntimeError, raised.what());
  }
  return nullptr;
}

}  // namespace seq_search_python
