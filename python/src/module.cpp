// SPDX-License-Identifier: MIT
// The Python module seq_search._core: find over any one-dimensional,
// contiguous buffer of integers, float32 or float64 (NumPy arrays, bytes,
// bytearray, memoryview, array.array), with NumPy's comparison of the
// value.  A thin layer: the buffer's element type is read from its format,
// the value turned into the one element it can equal (or none), and the
// library's find does the rest with the GIL released.

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "seq_search/seq_search.hpp"

namespace py = pybind11;

namespace {

// The element types a buffer may hold, from its format.
enum class element { int8, uint8, int16, uint16, int32, uint32, int64, uint64, float32, float64 };

// The element type of a buffer's struct format of one item (`@` or `=`
// or the machine's own byte order first, if anything), or a ValueError or
// TypeError saying why there is none.
element element_of(std::string_view format, py::ssize_t itemsize) {
  constexpr bool little = std::endian::native == std::endian::little;
  if (!format.empty() &&
      (format[0] == '@' || format[0] == '=' || format[0] == (little ? '<' : '>'))) {
    format.remove_prefix(1);
  } else if (!format.empty() && (format[0] == '<' || format[0] == '>' || format[0] == '!')) {
    throw py::value_error(
        "seq_search.find: the buffer's elements are not in this machine's byte order; "
        "convert it first, as with array.astype(array.dtype.newbyteorder('='))");
  }
  const auto sized = [itemsize](bool is_signed) -> element {
    switch (itemsize) {
      case 1:
        return is_signed ? element::int8 : element::uint8;
      case 2:
        return is_signed ? element::int16 : element::uint16;
      case 4:
        return is_signed ? element::int32 : element::uint32;
      default:
        return is_signed ? element::int64 : element::uint64;
    }
  };
  if (format.size() == 1) {
    switch (format[0]) {
      case 'b':
      case 'h':
      case 'i':
      case 'l':
      case 'q':
      case 'n':
        return sized(true);
      case 'B':
      case 'c':
      case 'H':
      case 'I':
      case 'L':
      case 'Q':
      case 'N':
        return sized(false);
      case 'f':
        return element::float32;
      case 'd':
        return element::float64;
      default:
        break;
    }
  }
  throw py::type_error("seq_search.find: elements of format '" + std::string(format) +
                       "' are not searched; the elements may be integers of 8 to 64 bits, "
                       "float32 or float64 (not bool, float16, complex, objects or strings)");
}

// What the value is, as NumPy compares it: an integer of any size, or a
// floating-point number.
struct integer_value {
  bool negative;
  std::uint64_t magnitude;  // valid when `fits`
  bool fits;                // |value| < 2**64
  double rounded;           // the value as a float64, as NumPy converts it
};

std::optional<integer_value> as_integer(const py::handle& value) {
  if (PyFloat_Check(value.ptr()) != 0 || PyIndex_Check(value.ptr()) == 0) {
    return std::nullopt;
  }
  const py::int_ number = py::reinterpret_steal<py::int_>(PyNumber_Index(value.ptr()));
  if (!number) {
    throw py::error_already_set();
  }
  integer_value result{};
  int overflow = 0;
  const long long small = PyLong_AsLongLongAndOverflow(number.ptr(), &overflow);
  if (overflow == 0 && !(small == -1 && PyErr_Occurred() != nullptr)) {
    // The common case, without a Python object more.
    result.negative = small < 0;
    result.magnitude =
        result.negative ? 0 - static_cast<std::uint64_t>(small) : static_cast<std::uint64_t>(small);
    result.fits = true;
    result.rounded = static_cast<double>(small);  // rounded to nearest, as Python does
    return result;
  }
  PyErr_Clear();
  result.negative = overflow < 0;
  const py::int_ magnitude = py::reinterpret_steal<py::int_>(PyNumber_Absolute(number.ptr()));
  result.magnitude = PyLong_AsUnsignedLongLong(magnitude.ptr());
  result.fits = !(result.magnitude == static_cast<std::uint64_t>(-1) && PyErr_Occurred());
  PyErr_Clear();
  result.rounded = PyLong_AsDouble(number.ptr());
  if (result.rounded == -1.0 && PyErr_Occurred()) {
    PyErr_Clear();
    result.rounded = result.negative ? -HUGE_VAL : HUGE_VAL;  // beyond every float
  }
  return result;
}

// The library's find of `wanted` in the list, in parallel when a policy
// is given, with the GIL released for a long list: the buffer stays
// exported meanwhile.
template <typename T, typename V>
std::size_t search_holding_the_gil(std::span<const T> list, V wanted,
                                   const std::optional<seq_search::parallel_policy>& policy) {
#if SEQ_SEARCH_PARALLEL
  if (policy) {
    return seq_search::find(*policy, list, wanted);
  }
#else
  (void)policy;
#endif
  return seq_search::find(list, wanted);
}

// Lists shorter than this are searched with the GIL held: releasing and
// taking it again would cost more than the search.
constexpr std::size_t gil_free_bytes = std::size_t{1} << 16;

template <typename T, typename V>
std::size_t search(std::span<const T> list, V wanted,
                   const std::optional<seq_search::parallel_policy>& policy) {
  if (list.size_bytes() < gil_free_bytes) {
    return search_holding_the_gil(list, wanted, policy);
  }
  const py::gil_scoped_release unlocked;
  return search_holding_the_gil(list, wanted, policy);
}

// The offset of the first element equal to the integer value, or count.
template <typename T>
std::size_t find_integer(std::span<const T> list, const integer_value& value,
                         const std::optional<seq_search::parallel_policy>& policy) {
  if constexpr (std::floating_point<T>) {
    // Compared as float64, the value rounded to it as NumPy does.
    if (std::isinf(value.rounded)) {
      return list.size();
    }
    return search(list, value.rounded, policy);
  } else {
    // Compared exactly: a value outside T's range equals no element.
    using wide = std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>;
    if (!value.fits) {
      return list.size();
    }
    wide wanted{};
    if constexpr (std::is_signed_v<T>) {
      constexpr auto limit = std::uint64_t{1} << 63;
      if (value.negative ? value.magnitude > limit : value.magnitude >= limit) {
        return list.size();
      }
      wanted = value.negative ? static_cast<std::int64_t>(0 - value.magnitude)
                              : static_cast<std::int64_t>(value.magnitude);
    } else {
      if (value.negative && value.magnitude != 0) {
        return list.size();
      }
      wanted = value.magnitude;
    }
    if (wanted < std::numeric_limits<T>::min() || wanted > std::numeric_limits<T>::max()) {
      return list.size();
    }
    return search(list, static_cast<T>(wanted), policy);
  }
}

// The offset of the first element equal to the float64 value, or count.
template <typename T>
std::size_t find_floating(std::span<const T> list, double value,
                          const std::optional<seq_search::parallel_policy>& policy) {
  if constexpr (std::same_as<T, float>) {
    // A float within float32's range is compared as a float32, as NumPy
    // casts a scalar that fits the array's type; beyond it, as a float64,
    // which no float32 equals.
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::isfinite(value) && std::fabs(value) > largest) {
      return list.size();
    }
    return search(list, static_cast<float>(value), policy);
  } else if constexpr (std::same_as<T, double> || sizeof(T) <= 4) {
    // Exact: a float64 holds every such element.
    return search(list, value, policy);
  } else {
    // 64-bit integers, which NumPy rounds to float64 to compare: exact
    // only below 2**53 in magnitude.
    if (std::isnan(value)) {
      return list.size();
    }
    if (!(std::fabs(value) < 0x1p53)) {
      throw py::value_error(
          "seq_search.find: a float of magnitude 2**53 or more is not compared with 64-bit "
          "integers, which would be rounded to it; pass an int");
    }
    if (std::trunc(value) != value || (std::is_unsigned_v<T> && value < 0)) {
      return list.size();
    }
    return search(list, static_cast<T>(value), policy);
  }
}

// Whether the value is a float: Python's (NumPy's float64 is one), or a
// NumPy floating-point scalar.
bool is_floating(const py::handle& value) {
  if (PyFloat_Check(value.ptr()) != 0) {
    return true;
  }
  if (!py::hasattr(value, "dtype") || py::hasattr(value, "__len__")) {
    return false;
  }
  return py::str(value.attr("dtype").attr("kind")).cast<std::string>() == "f";
}

template <typename T>
std::size_t find_typed(const void* elements, std::size_t count, const py::handle& value,
                       const std::optional<seq_search::parallel_policy>& policy) {
  const std::span<const T> list(static_cast<const T*>(elements), count);
  if (const std::optional<integer_value> integer = as_integer(value)) {
    return find_integer(list, *integer, policy);
  }
  if (is_floating(value)) {
    const double number = PyFloat_AsDouble(value.ptr());
    if (number == -1.0 && PyErr_Occurred() != nullptr) {
      throw py::error_already_set();
    }
    return find_floating(list, number, policy);
  }
  throw py::type_error("seq_search.find: the value must be an int or a float, not " +
                       py::str(py::type::handle_of(value).attr("__name__")).cast<std::string>());
}

// A buffer exported for the length of a search: its shape, strides and
// format, read only.
struct exported_buffer {
  Py_buffer view{};
  explicit exported_buffer(const py::object& data) {
    if (PyObject_GetBuffer(data.ptr(), &view, PyBUF_FORMAT | PyBUF_STRIDES) != 0) {
      throw py::error_already_set();
    }
  }
  exported_buffer(const exported_buffer&) = delete;
  exported_buffer& operator=(const exported_buffer&) = delete;
  ~exported_buffer() { PyBuffer_Release(&view); }
};

py::ssize_t find(const py::object& data, const py::handle& value, std::optional<int> threads) {
  if (PyObject_CheckBuffer(data.ptr()) == 0) {
    throw py::type_error(
        "seq_search.find: the data must be a buffer of numbers (a NumPy array, "
        "bytes, bytearray, memoryview or array.array), not " +
        py::str(py::type::handle_of(data).attr("__name__")).cast<std::string>());
  }
  std::optional<seq_search::parallel_policy> policy;
  if (threads) {
    if (*threads < 0) {
      throw py::value_error("seq_search.find: threads must be 0 (as many as there are) or more");
    }
    policy = seq_search::parallel_policy{*threads};
  }
  const exported_buffer buffer(data);
  const Py_buffer& view = buffer.view;
  if (view.ndim != 1) {
    throw py::value_error("seq_search.find: the buffer has " + std::to_string(view.ndim) +
                          " dimensions, not one; search array.ravel() for a flat offset");
  }
  const auto count = static_cast<std::size_t>(view.shape[0]);
  if (count > 1 && view.strides[0] != view.itemsize) {
    throw py::value_error(
        "seq_search.find: the buffer's elements are not contiguous; numpy.ascontiguousarray "
        "makes a contiguous copy");
  }
  const element type = element_of(view.format != nullptr ? view.format : "B", view.itemsize);
  // One search for each element type, in the order of `element`.
  using typed_find = std::size_t (*)(const void*, std::size_t, const py::handle&,
                                     const std::optional<seq_search::parallel_policy>&);
  static constexpr typed_find finds[] = {&find_typed<std::int8_t>,  &find_typed<std::uint8_t>,
                                         &find_typed<std::int16_t>, &find_typed<std::uint16_t>,
                                         &find_typed<std::int32_t>, &find_typed<std::uint32_t>,
                                         &find_typed<std::int64_t>, &find_typed<std::uint64_t>,
                                         &find_typed<float>,        &find_typed<double>};
  const std::size_t found = finds[static_cast<std::size_t>(type)](view.buf, count, value, policy);
  return found < count ? static_cast<py::ssize_t>(found) : -1;
}

constexpr const char* find_doc = R"doc(find(data, value, *, threads=None) -> int

Return the index of the first element of ``data`` equal to ``value``.

``data`` is any one-dimensional, contiguous buffer of integers of 8 to
64 bits, float32 or float64: a NumPy array of such a dtype, ``bytes``,
``bytearray``, a ``memoryview`` or an ``array.array``.  ``value`` is an
int or a float (Python's or NumPy's), compared as NumPy compares it
with the array's elements: a value no element can equal is never found
(300 among uint8, 2.5 among integers), 2.0 finds 2 among integers, a
float is compared with float32 elements as a float32, NaN is never
found, and -0.0 finds 0.0.

Returns -1 when no element is equal.  The search stops at the first
match and releases the GIL while it reads.  ``threads=N`` searches a
long array on up to N threads (0: as many as the machine has).

Raises ``TypeError`` for elements of another kind (bool, float16,
complex, object or string dtypes) or a value that is not a number, and
``ValueError`` for an array of more than one dimension, one whose
elements are not contiguous (``numpy.ascontiguousarray`` makes a
contiguous copy), one not in this machine's byte order, a negative
``threads``, or a float of magnitude 2**53 or more with 64-bit integer
elements (which NumPy would round; pass an int).
)doc";

}  // namespace

PYBIND11_MODULE(_core, module) {
  py::options options;
  options.disable_function_signatures();
  module.doc() = "The compiled search of seq_search; use the seq_search package.";
  module.def("find", &find, py::arg("data"), py::arg("value"), py::kw_only(),
             py::arg("threads") = py::none(), find_doc);
  module.def("version", &seq_search::version);
  module.def("instruction_set", &seq_search::instruction_set);
}
