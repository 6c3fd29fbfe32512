// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ranges>
#include <span>

#include "seq_search/errors.hpp"
#include "seq_search/export.hpp"

// The search library.  Its one error is seq_search::constraint_error,
// declared in seq_search/errors.hpp and derived from std::exception: catch
// it by that name, or as std::exception.  Its what() names the check that
// failed, as in "seq_search.cpp:45 range check failed".
namespace seq_search {

// A read-only view of integers that carries its own index bounds: it holds
// list(first) .. list(last) and is empty when last < first.  `elements`
// points at the element of index `first`; nothing is copied or owned, so
// bounds 2147483645 to 2147483647 need only three elements of storage:
//
//   seq_search::integer_array list{elements, first, last};
struct integer_array {
  const std::int32_t* elements;
  std::int32_t first;
  std::int32_t last;
};

// A view with bounds 1 .. elements.size() over the span's storage.
// Raises seq_search::constraint_error ("range check failed") when the span
// holds more than 2147483647 elements.
[[nodiscard]] SEQ_SEARCH_EXPORT integer_array
as_integer_array(std::span<const std::int32_t> elements);

// A view of a temporary container would dangle as soon as the statement
// ends, so one that owns its elements (a std::vector or std::array
// rvalue) is refused; a span or other borrowed range is still accepted.
template <typename Container>
requires(!std::ranges::borrowed_range<Container>) integer_array
    as_integer_array(Container&& temporary)
= delete;

namespace detail {

// Lists shorter than this are searched where the search is called: a call
// into the library would cost more than comparing them.
inline constexpr std::int32_t inline_list_length = 16;

// The whole search, range checks included, in the library.
[[nodiscard]] SEQ_SEARCH_EXPORT std::int32_t sequential_search_in_library(const integer_array& list,
                                                                          std::int32_t value);

}  // namespace detail

// The index of the lowest-indexed element of `list` equal to `value`, or 0
// when there is none.  With a lower bound of 1 this is the 1-based position.
//
// Raises seq_search::constraint_error ("range check failed") when list.last is
// negative, or else when list.first is below 1, before any element is read.
[[nodiscard]] inline std::int32_t sequential_search(const integer_array& list, std::int32_t value) {
  const std::int32_t first = list.first;
  const std::int32_t last = list.last;
  // Bounds that pass both range checks (first >= 1, so last >= first - 1
  // >= 0) around a short list: compared here, each index kept within
  // first .. last by the loop's bound, which is the index check.  Any other
  // list, and every failing check, goes to the library.
  if (first >= 1 && last >= first - 1 && last - first < detail::inline_list_length - 1) {
#pragma GCC unroll 4
    for (std::int32_t offset = 0; offset <= last - first; ++offset) {
      if (list.elements[offset] == value) {
        return first + offset;
      }
    }
    return 0;
  }
  return detail::sequential_search_in_library(list, value);
}

}  // namespace seq_search
