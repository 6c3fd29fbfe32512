// SPDX-License-Identifier: MIT
#pragma once

// A typed question asked of one run of elements: contiguous, through the
// library (in parallel when asked), or at any stride, a block of copies
// at a time.

#include <pybind11/pybind11.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>

#include "questions.hpp"
#include "seq_search/seq_search.hpp"

namespace seq_search_python {

namespace py = pybind11;

// The library's answer for a contiguous list, with a policy when given:
// an offset (the list's size for none), or a count.
template <typename T, typename... Policy>
std::size_t ask(std::span<const T> list, const typed_question<T>& question,
                const Policy&... policy) {
  const T* value = question.values.data();
  if (question.wanted == answer::last) {
    return seq_search::find_last(policy..., list, value[0]);
  }
  if (question.wanted == answer::count) {
    return seq_search::count(policy..., list, value[0]);
  }
  switch (question.asked) {
    case test::equal:
      return seq_search::find(policy..., list, value[0]);
    case test::not_equal:
      return seq_search::find_if(policy..., list, seq_search::not_equal_to{value[0]});
    case test::less:
      return seq_search::find_if(policy..., list, seq_search::less_than{value[0]});
    case test::less_equal:
      return seq_search::find_if(policy..., list, seq_search::less_equal{value[0]});
    case test::greater:
      return seq_search::find_if(policy..., list, seq_search::greater_than{value[0]});
    case test::greater_equal:
      return seq_search::find_if(policy..., list, seq_search::greater_equal{value[0]});
    case test::in_range:
      return seq_search::find_if(policy..., list, seq_search::in_range{value[0], value[1]});
    case test::any_of:
      break;
  }
  // The library has no parallel form of this one.
  switch (question.value_count) {
    case 1:
      return seq_search::find(list, value[0]);
    case 2:
      return seq_search::find_first_of(list, {value[0], value[1]});
    case 3:
      return seq_search::find_first_of(list, {value[0], value[1], value[2]});
    default:
      return seq_search::find_first_of(list, {value[0], value[1], value[2], value[3]});
  }
}

// Lists shorter than this are searched with the GIL held: releasing and
// taking it again would cost more than the search.  A longer search holds
// it for its first stretch of this many bytes, so that a match there
// costs no more than in a short list.
constexpr std::size_t gil_free_bytes = std::size_t{1} << 16;

// The answer for a contiguous list, with the GIL released once the search
// goes past its first stretch (from the end, for the last match).
template <typename T>
std::size_t search_list(std::span<const T> list, const typed_question<T>& question,
                        const std::optional<seq_search::parallel_policy>& policy) {
  if (list.size_bytes() < gil_free_bytes) {
    return ask(list, question);
  }
#if SEQ_SEARCH_PARALLEL
  if (policy && question.asked != test::any_of) {
    const py::gil_scoped_release unlocked;
    return ask(list, question, *policy);
  }
#else
  (void)policy;
#endif
  if (question.wanted == answer::count) {
    const py::gil_scoped_release unlocked;
    return ask(list, question);
  }
  const std::size_t stretch = gil_free_bytes / sizeof(T);
  const std::size_t rest = list.size() - stretch;
  if (question.wanted == answer::last) {
    const std::size_t found = ask(list.last(stretch), question);
    if (found < stretch) {
      return rest + found;
    }
    const py::gil_scoped_release unlocked;
    const std::size_t earlier = ask(list.first(rest), question);
    return earlier < rest ? earlier : list.size();
  }
  const std::size_t found = ask(list.first(stretch), question);
  if (found < stretch) {
    return found;
  }
  const py::gil_scoped_release unlocked;
  return stretch + ask(list.last(rest), question);
}

// Elements copied at a time from a list that is not contiguous.
constexpr std::size_t copied_elements = 512;

// The answer for `count` elements `stride` bytes apart from `first` (a
// negative stride goes down in memory), with the GIL as the caller holds
// it.  Elements copied a block at a time also serve arrays whose
// elements are not aligned to their size.
template <typename T>
std::size_t search_strided(const char* first, std::size_t count, py::ssize_t stride, bool aligned,
                           const typed_question<T>& question) {
  if (aligned && stride == static_cast<py::ssize_t>(sizeof(T))) {
    return ask(std::span<const T>(reinterpret_cast<const T*>(first), count), question);
  }
  T copies[copied_elements];
  const auto copy = [&](std::size_t start, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      std::memcpy(&copies[i], first + static_cast<py::ssize_t>(start + i) * stride, sizeof(T));
    }
    return ask(std::span<const T>(copies, length), question);
  };
  if (question.wanted == answer::count) {
    std::size_t total = 0;
    for (std::size_t start = 0; start < count; start += copied_elements) {
      total += copy(start, std::min(copied_elements, count - start));
    }
    return total;
  }
  if (question.wanted == answer::last) {
    for (std::size_t end = count; end > 0;) {
      const std::size_t length = std::min(copied_elements, end);
      end -= length;
      const std::size_t found = copy(end, length);
      if (found < length) {
        return end + found;
      }
    }
    return count;
  }
  for (std::size_t start = 0; start < count; start += copied_elements) {
    const std::size_t length = std::min(copied_elements, count - start);
    const std::size_t found = copy(start, length);
    if (found < length) {
      return start + found;
    }
  }
  return count;
}

}  // namespace seq_search_python
