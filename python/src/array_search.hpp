// SPDX-License-Identifier: MIT
#pragma once

// A typed question asked of a whole array (axis=None, in C order as
// numpy.argmax reads it) or along one axis, for every position of the
// others.  No element is copied but a block at a time from a row that is
// not contiguous.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "questions.hpp"
#include "span_search.hpp"

namespace seq_search_python {

namespace py = pybind11;

// Where an array's elements are.
struct array_layout {
  const char* data;
  std::vector<py::ssize_t> shape;
  std::vector<py::ssize_t> strides;  // in bytes, of either sign
  std::size_t size;
  bool aligned;

  explicit array_layout(const py::array& array)
      : data(static_cast<const char*>(array.data())),
        shape(array.shape(), array.shape() + array.ndim()),
        strides(array.strides(), array.strides() + array.ndim()),
        size(static_cast<std::size_t>(array.size())),
        aligned((array.flags() & py::detail::npy_api::NPY_ARRAY_ALIGNED_) != 0) {}
};

// The rows of an array along one axis: one for every position of the
// other axes, in C order.
class rows {
 public:
  rows(const array_layout& layout, std::size_t axis)
      : data_(layout.data),
        length_(static_cast<std::size_t>(layout.shape[axis])),
        stride_(layout.strides[axis]) {
    for (std::size_t k = 0; k < layout.shape.size(); ++k) {
      if (k != axis) {
        shape_.push_back(layout.shape[k]);
        strides_.push_back(layout.strides[k]);
        count_ *= static_cast<std::size_t>(layout.shape[k]);
      }
    }
  }

  [[nodiscard]] std::size_t count() const { return count_; }
  [[nodiscard]] std::size_t length() const { return length_; }
  [[nodiscard]] py::ssize_t stride() const { return stride_; }
  [[nodiscard]] const std::vector<py::ssize_t>& shape() const { return shape_; }

  // The first element of row `row`.
  [[nodiscard]] const char* start(std::size_t row) const {
    const char* at = data_;
    for (std::size_t k = shape_.size(); k-- > 0;) {
      const auto extent = static_cast<std::size_t>(shape_[k]);
      at += static_cast<py::ssize_t>(row % extent) * strides_[k];
      row /= extent;
    }
    return at;
  }

 private:
  const char* data_;
  std::size_t length_;
  py::ssize_t stride_;
  std::vector<py::ssize_t> shape_;
  std::vector<py::ssize_t> strides_;
  std::size_t count_ = 1;
};

// The GIL released meanwhile for a search of this many bytes, which
// lasts longer than releasing it costs.
class unlocked_when_long {
 public:
  explicit unlocked_when_long(std::size_t bytes)
      : state_(bytes >= gil_free_bytes ? PyEval_SaveThread() : nullptr) {}
  unlocked_when_long(const unlocked_when_long&) = delete;
  unlocked_when_long& operator=(const unlocked_when_long&) = delete;
  ~unlocked_when_long() {
    if (state_ != nullptr) {
      PyEval_RestoreThread(state_);
    }
  }

 private:
  PyThreadState* state_;
};

// The answer as Python gives it: an index or -1, a count, or a bool.
inline py::object answer_object(answer wanted, std::size_t found, std::size_t size) {
  switch (wanted) {
    case answer::count:
      return py::int_(found);
    case answer::any:
      return py::bool_(found < size);
    default:
      return found < size ? py::int_(found) : py::int_(-1);
  }
}

// Whether the array's elements are one contiguous list, aligned to their
// size: the library reads them where they are.
inline bool is_one_list(const py::array& array) {
  constexpr int wanted = static_cast<int>(py::array::c_style) |
                         static_cast<int>(py::detail::npy_api::NPY_ARRAY_ALIGNED_);
  return (array.flags() & wanted) == wanted;
}

// The question asked of the whole array, read in C order.
template <typename T>
py::object answer_whole(const py::array& array, const typed_question<T>& question,
                        const std::optional<seq_search::parallel_policy>& policy) {
  const auto size = static_cast<std::size_t>(array.size());
  if (is_one_list(array)) {
    const std::span<const T> list(static_cast<const T*>(array.data()), size);
    return answer_object(question.wanted, search_list(list, question, policy), size);
  }
  const array_layout layout(array);
  const rows along(layout, layout.shape.size() - 1);
  const std::size_t length = along.length();
  std::size_t found = question.wanted == answer::count ? 0 : size;
  if (size == 0) {
    return answer_object(question.wanted, found, size);
  }
  const unlocked_when_long unlocked(size * sizeof(T));
  const auto search = [&](std::size_t row) {
    return search_strided(along.start(row), length, along.stride(), layout.aligned, question);
  };
  if (question.wanted == answer::count) {
    for (std::size_t row = 0; row < along.count(); ++row) {
      found += search(row);
    }
  } else if (question.wanted == answer::last) {
    for (std::size_t row = along.count(); row-- > 0;) {
      if (const std::size_t at = search(row); at < length) {
        found = row * length + at;
        break;
      }
    }
  } else {
    for (std::size_t row = 0; row < along.count(); ++row) {
      if (const std::size_t at = search(row); at < length) {
        found = row * length + at;
        break;
      }
    }
  }
  return answer_object(question.wanted, found, size);
}

// The question asked along one axis: an array of answers in the shape of
// the other axes (a NumPy scalar for a one-dimensional array), as
// numpy.argmax(..., axis=axis) shapes its answer.
template <typename T>
py::object answer_along(const array_layout& layout, std::size_t axis,
                        const typed_question<T>& question) {
  const rows along(layout, axis);
  const std::size_t length = along.length();
  const auto search = [&](std::size_t row) {
    return search_strided(along.start(row), length, along.stride(), layout.aligned, question);
  };
  const auto each_row = [&](auto* into, auto answer_of) {
    const unlocked_when_long unlocked(layout.size * sizeof(T));
    for (std::size_t row = 0; row < along.count(); ++row) {
      into[row] = answer_of(search(row));
    }
  };
  py::array answers;
  if (question.wanted == answer::any) {
    py::array_t<bool> found(along.shape());
    each_row(found.mutable_data(), [&](std::size_t at) { return at < length; });
    answers = found;
  } else {
    py::array_t<py::ssize_t> found(along.shape());
    const bool counts = question.wanted == answer::count;
    each_row(found.mutable_data(), [&](std::size_t at) {
      return counts || at < length ? static_cast<py::ssize_t>(at) : py::ssize_t{-1};
    });
    answers = found;
  }
  return answers.ndim() == 0 ? answers[py::tuple()] : py::object(answers);
}

}  // namespace seq_search_python
