// SPDX-License-Identifier: MIT
// The Python module seq_search._core: every question of the library asked
// of a NumPy array (or anything numpy.asarray takes) as NumPy would answer
// it.  A thin layer: a value that the array's dtype holds exactly is
// searched for by the library at once; any other goes to
// seq_search._by_numpy, which asks NumPy how the two compare and comes
// back with the value cast, or has NumPy answer.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "array_search.hpp"
#include "docstrings.hpp"
#include "elements.hpp"
#include "fast_calls.hpp"
#include "own_values.hpp"
#include "questions.hpp"
#include "seq_search/seq_search.hpp"

namespace py = pybind11;
using namespace seq_search_python;

namespace {

std::string type_name(py::handle object) {
  return py::str(py::type::handle_of(object).attr("__name__")).cast<std::string>();
}

// The policy that `threads=` asks for, if any.
std::optional<seq_search::parallel_policy> policy_of(py::handle threads, const char* function) {
  if (threads.is_none()) {
    return std::nullopt;
  }
  if (PyLong_Check(threads.ptr()) == 0 || PyBool_Check(threads.ptr()) != 0) {
    throw py::type_error(std::string(function) + ": threads must be an int or None, not " +
                         type_name(threads));
  }
  int overflow = 0;
  const long long count = PyLong_AsLongLongAndOverflow(threads.ptr(), &overflow);
  if (overflow < 0 || (overflow == 0 && count < 0)) {
    throw py::value_error(std::string(function) +
                          ": threads must be 0 (as many as there are) or more");
  }
  if (overflow > 0 || count > INT_MAX) {
    throw py::value_error(std::string(function) + ": threads must be at most " +
                          std::to_string(INT_MAX));
  }
  return seq_search::parallel_policy{static_cast<int>(count)};
}

// The data as a NumPy array: an array as it is, a buffer or an object
// with __array__ (a pandas Series, an xarray DataArray) through
// numpy.asarray, without a copy where its elements allow.
py::array array_of(py::handle data, const char* function) {
  if (py::isinstance<py::array>(data)) {
    return py::reinterpret_borrow<py::array>(data);
  }
  const py::object as_array = py::module_::import("numpy").attr("asarray");
  if (PyObject_CheckBuffer(data.ptr()) != 0) {
    // bytes would otherwise be one string, not its bytes.
    return as_array(py::memoryview(py::reinterpret_borrow<py::object>(data)));
  }
  if (PyList_Check(data.ptr()) != 0 || PyTuple_Check(data.ptr()) != 0 ||
      py::hasattr(data, "__array__")) {
    return as_array(data);
  }
  throw py::type_error(std::string(function) +
                       ": the data must be an array (a NumPy array, a buffer, a list or "
                       "anything numpy.asarray takes), not " +
                       type_name(data));
}

// The axis that `axis=` names, counted from 0, or none for the whole array.
std::optional<std::size_t> axis_of(py::handle axis, py::ssize_t dimensions, const char* function) {
  if (axis.is_none()) {
    return std::nullopt;
  }
  if (PyIndex_Check(axis.ptr()) == 0 || PyBool_Check(axis.ptr()) != 0) {
    throw py::type_error(std::string(function) + ": axis must be an int or None, not " +
                         type_name(axis));
  }
  const py::ssize_t asked = PyNumber_AsSsize_t(axis.ptr(), nullptr);
  if (asked == -1 && PyErr_Occurred() != nullptr) {
    throw py::error_already_set();
  }
  if (asked < -dimensions || asked >= dimensions) {
    throw py::value_error(std::string(function) + ": axis " + std::to_string(asked) +
                          " is out of bounds for an array of " + std::to_string(dimensions) +
                          " dimensions");
  }
  return static_cast<std::size_t>(asked < 0 ? asked + dimensions : asked);
}

// A value as the question takes it: a Python number or a NumPy scalar (a
// 0-d array stands for its element).
py::object scalar_of(py::handle value, const char* function) {
  if (PyLong_Check(value.ptr()) != 0 || PyFloat_Check(value.ptr()) != 0 ||
      PyComplex_Check(value.ptr()) != 0 || is_numpy_scalar(value)) {
    return py::reinterpret_borrow<py::object>(value);
  }
  if (py::isinstance<py::array>(value) && py::reinterpret_borrow<py::array>(value).ndim() == 0) {
    return value[py::tuple()];
  }
  throw py::type_error(std::string(function) +
                       ": the value must be a number or a NumPy scalar, not " + type_name(value));
}

// Checks a datetime64 or timedelta64 array's values, which must have its
// own dtype, unit included; says whether one is NaT, which NumPy compares
// as no other value.
bool time_values_hold_nat(const question& asked, const py::dtype& dtype) {
  bool nat = false;
  for (std::size_t i = 0; i < asked.value_count; ++i) {
    const py::handle value = asked.values[i];
    if (!is_numpy_scalar(value) || !has_dtype(value, dtype)) {
      const std::string given = is_numpy_scalar(value)
                                    ? py::str(value.attr("dtype")).cast<std::string>()
                                    : type_name(value);
      throw py::type_error(std::string(asked.function) + ": an array of " + name_of(dtype) +
                           " is searched for values of " + name_of(dtype) + ", not " + given);
    }
    nat = nat || py::module_::import("numpy").attr("isnat")(value).cast<bool>();
  }
  return nat;
}

constexpr std::array<const char*, 4> answer_names = {"first", "last", "count", "any"};
constexpr std::array<const char*, 8> test_names = {
    "equal", "not_equal", "less", "less_equal", "greater", "greater_equal", "in_range", "any_of"};

// The question handed to seq_search._by_numpy: `decide` asks NumPy how the
// values compare with the elements, `answer` has NumPy answer.
py::object by_numpy(const char* how, const question& asked, const py::array& array,
                    std::optional<std::size_t> axis, py::handle threads) {
  py::tuple values(asked.value_count);
  for (std::size_t i = 0; i < asked.value_count; ++i) {
    values[i] = asked.values[i];
  }
  return py::module_::import("seq_search._by_numpy")
      .attr(how)(asked.function, answer_names[static_cast<std::size_t>(asked.wanted)],
                 test_names[static_cast<std::size_t>(asked.asked)], array, values,
                 axis ? py::object(py::int_(*axis)) : py::object(py::none()), threads);
}

// The question asked with each value as a T, or none when a value is not
// one of the elements' own.
template <typename T>
std::optional<py::object> search_as(const question& asked, const py::array& array,
                                    const py::dtype& dtype, family meaning,
                                    std::optional<std::size_t> axis,
                                    const std::optional<seq_search::parallel_policy>& policy) {
  typed_question<T> typed{asked.wanted, asked.asked, {}, asked.value_count};
  for (std::size_t i = 0; i < asked.value_count; ++i) {
    const std::optional<T> value = own_value<T>(asked.values[i], dtype, meaning);
    if (!value) {
      return std::nullopt;
    }
    typed.values[i] = *value;
  }
  return axis ? answer_along(array_layout(array), *axis, typed)
              : answer_whole(array, typed, policy);
}

using typed_search = std::optional<py::object> (*)(
    const question&, const py::array&, const py::dtype&, family, std::optional<std::size_t>,
    const std::optional<seq_search::parallel_policy>&);

// One search for each way of holding elements, in the order of `storage`.
constexpr std::array<typed_search, 10> searches = {
    &search_as<std::int8_t>,   &search_as<std::uint8_t>,  &search_as<std::int16_t>,
    &search_as<std::uint16_t>, &search_as<std::int32_t>,  &search_as<std::uint32_t>,
    &search_as<std::int64_t>,  &search_as<std::uint64_t>, &search_as<float>,
    &search_as<double>};

// The question asked of the data; `may_ask` is false once NumPy has cast
// the values.
py::object search(question asked, py::handle data, py::handle axis_given, py::handle threads,
                  bool may_ask) {
  const std::optional<seq_search::parallel_policy> policy = policy_of(threads, asked.function);
  const py::array array = array_of(data, asked.function);
  if (array.ndim() == 0) {
    throw py::value_error(std::string(asked.function) +
                          ": a 0-d array has no elements to search; give a 1-d array "
                          "(numpy.atleast_1d makes one)");
  }
  const std::optional<std::size_t> axis = axis_of(axis_given, array.ndim(), asked.function);
  std::array<py::object, 4> scalars;
  for (std::size_t i = 0; i < asked.value_count; ++i) {
    scalars[i] = scalar_of(asked.values[i], asked.function);
    asked.values[i] = scalars[i];
  }
  const py::dtype dtype = array.dtype();
  const element_type type = element_of(dtype, asked.function);
  const bool numpy_answers =
      type.meaning == family::other ||
      (type.meaning == family::time && (time_values_hold_nat(asked, dtype) || orders(asked.asked)));
  if (numpy_answers) {
    return by_numpy("answer", asked, array, axis, threads);
  }
  if (std::optional<py::object> found = searches[static_cast<std::size_t>(type.held)](
          asked, array, dtype, type.meaning, axis, policy)) {
    return *found;
  }
  return by_numpy(may_ask ? "decide" : "answer", asked, array, axis, threads);
}

question one_value(const char* function, answer wanted, test asked, py::handle value) {
  return {function, wanted, asked, {value}, 1};
}

// find, find_last, count and contains: one value, compared for equality.
template <answer wanted, const char* function>
py::object equal_to(py::handle data, py::handle value, py::handle axis, py::handle threads) {
  return search(one_value(function, wanted, test::equal, value), data, axis, threads, true);
}
constexpr char find_name[] = "seq_search.find";
constexpr char find_last_name[] = "seq_search.find_last";
constexpr char count_name[] = "seq_search.count";
constexpr char contains_name[] = "seq_search.contains";

// The test that a comparison names: "==", "!=", "<", "<=", ">" or ">=".
test comparison_of(py::handle comparison, const char* function) {
  constexpr std::array<std::pair<std::string_view, test>, 6> comparisons = {{
      {"==", test::equal},
      {"!=", test::not_equal},
      {"<", test::less},
      {"<=", test::less_equal},
      {">", test::greater},
      {">=", test::greater_equal},
  }};
  if (PyUnicode_Check(comparison.ptr()) != 0) {
    Py_ssize_t length = 0;
    const char* text = PyUnicode_AsUTF8AndSize(comparison.ptr(), &length);
    if (text == nullptr) {
      throw py::error_already_set();
    }
    const std::string_view name(text, static_cast<std::size_t>(length));
    for (const auto& [symbol, asked] : comparisons) {
      if (name == symbol) {
        return asked;
      }
    }
    throw py::value_error(std::string(function) +
                          ": the comparison must be one of '==', '!=', "
                          "'<', '<=', '>', '>=', not '" +
                          std::string(name) + "'");
  }
  throw py::type_error(std::string(function) + ": the comparison must be a str such as '<', not " +
                       type_name(comparison));
}

py::object find_if(py::handle data, py::handle comparison, py::handle value, py::handle axis,
                   py::handle threads) {
  const char* function = "seq_search.find_if";
  return search(one_value(function, answer::first, comparison_of(comparison, function), value),
                data, axis, threads, true);
}

py::object find_in_range(py::handle data, py::handle low, py::handle high, py::handle axis,
                         py::handle threads) {
  return search({"seq_search.find_in_range", answer::first, test::in_range, {low, high}, 2}, data,
                axis, threads, true);
}

py::object find_first_of(py::handle data, py::handle values, py::handle axis, py::handle threads) {
  const char* function = "seq_search.find_first_of";
  if (PyUnicode_Check(values.ptr()) != 0 || PyBytes_Check(values.ptr()) != 0 ||
      PySequence_Check(values.ptr()) == 0) {
    throw py::type_error(std::string(function) +
                         ": the values must be a sequence of 1 to 4 numbers, not " +
                         type_name(values));
  }
  const py::sequence given = py::reinterpret_borrow<py::sequence>(values);
  const std::size_t count = given.size();
  if (count < 1 || count > 4) {
    throw py::value_error(std::string(function) + ": 1 to 4 values are searched for at once, not " +
                          std::to_string(count));
  }
  std::array<py::object, 4> held;
  question asked{function, answer::first, test::any_of, {}, count};
  for (std::size_t i = 0; i < count; ++i) {
    held[i] = given[i];
    asked.values[i] = held[i];
  }
  return search(asked, data, axis, threads, true);
}

// seq_search._by_numpy's way back, once NumPy has cast the values to the
// elements' dtype.
py::object search_cast(const std::string& function, const std::string& wanted,
                       const std::string& asked, py::handle data, const py::tuple& values,
                       py::handle axis, py::handle threads) {
  question cast{function.c_str(), answer::first, test::equal, {}, values.size()};
  for (std::size_t i = 0; i < answer_names.size(); ++i) {
    if (wanted == answer_names[i]) {
      cast.wanted = static_cast<answer>(i);
    }
  }
  for (std::size_t i = 0; i < test_names.size(); ++i) {
    if (asked == test_names[i]) {
      cast.asked = static_cast<test>(i);
    }
  }
  for (std::size_t i = 0; i < cast.value_count; ++i) {
    cast.values[i] = values[i];
  }
  return search(cast, data, axis, threads, false);
}

// Each function's parameters, and the function that Python calls.
constexpr parameters<4> one_value_taken(const char* function) {
  return {function, {"data", "value", "axis", "threads"}, 2, 2};
}
constexpr parameters<4> find_taken = one_value_taken("find()");
constexpr parameters<4> find_last_taken = one_value_taken("find_last()");
constexpr parameters<4> count_taken = one_value_taken("count()");
constexpr parameters<4> contains_taken = one_value_taken("contains()");
constexpr parameters<5> find_if_taken{
    "find_if()", {"data", "comparison", "value", "axis", "threads"}, 3, 3};
constexpr parameters<5> find_in_range_taken{
    "find_in_range()", {"data", "low", "high", "axis", "threads"}, 3, 3};
constexpr parameters<4> find_first_of_taken{
    "find_first_of()", {"data", "values", "axis", "threads"}, 2, 2};

template <std::size_t n, const parameters<n>& taken, auto body>
PyObject* called(PyObject* /*module*/, PyObject* const* given, Py_ssize_t count,
                 PyObject* keywords) {
  return answered([&] { return std::apply(body, arguments_of(taken, given, count, keywords)); });
}

template <std::size_t n, const parameters<n>& taken, auto body>
PyMethodDef method(const char* name, const char* doc) {
  // Python's own cast of a METH_FASTCALL function to the type it stores.
  return {name,
          reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(&called<n, taken, body>)),
          METH_FASTCALL | METH_KEYWORDS, doc};
}

}  // namespace

PYBIND11_MODULE(_core, module) {
  // Kept for the module's life, as the module is.
  py::object scalar_type = py::module_::import("numpy").attr("generic");
  numpy_scalar_type = reinterpret_cast<PyTypeObject*>(scalar_type.release().ptr());
  module.doc() = "The compiled search of seq_search; use the seq_search package.";
  static PyMethodDef methods[] = {
      method<4, find_taken, &equal_to<answer::first, find_name>>("find", docstrings::find),
      method<4, find_last_taken, &equal_to<answer::last, find_last_name>>("find_last",
                                                                          docstrings::find_last),
      method<4, count_taken, &equal_to<answer::count, count_name>>("count", docstrings::count),
      method<4, contains_taken, &equal_to<answer::any, contains_name>>("contains",
                                                                       docstrings::contains),
      method<5, find_if_taken, &find_if>("find_if", docstrings::find_if),
      method<5, find_in_range_taken, &find_in_range>("find_in_range", docstrings::find_in_range),
      method<4, find_first_of_taken, &find_first_of>("find_first_of", docstrings::find_first_of),
      {nullptr, nullptr, 0, nullptr}};
  if (PyModule_AddFunctions(module.ptr(), methods) != 0) {
    throw py::error_already_set();
  }
  module.def("_search_cast", &search_cast);
  module.def("version", &seq_search::version);
  module.def("instruction_set", &seq_search::instruction_set);
}
