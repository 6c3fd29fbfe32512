// SPDX-License-Identifier: MIT
// The library's checked entries: the view of a span and the 32-bit
// search's range checks, whose file and line name every check that fails.
// Their line numbers are part of the messages users see, and the README
// and the examples quote them ("seq_search.cpp:47 range check failed"):
// this file holds nothing else above them, and the scans, their choice
// and the names of the instruction sets live in files of their own, so
// that no change to the search can change a message.  checked_search.hpp
// declares the checks for the parallel search, which makes them too.

#include "seq_search/seq_search.hpp"

#include "seq_search/checked_search.hpp"
#include "seq_search/dispatch.hpp"
#include "support/checks.hpp"

namespace seq_search {
inline namespace v1 {

namespace {

using detail::natural;
using detail::positive;

}  // namespace

// A view with bounds 1 .. the span's size.  A span of more than
// 2147483647 elements fails the range check of its upper bound, which
// raises constraint_error naming this file and the line of the check
// below.  That line, and those of the search's two checks after it, are
// part of the messages users see; the tests pin all three, so that an
// edit that moves one fails at once, rather than change what a caught
// error says.  Nothing but the checked entries belongs in this file.
integer_array as_integer_array(std::span<const std::int32_t> elements) {
  // A span's size always fits the 64-bit signed range the check takes.
  const natural last =
      detail::range_check(static_cast<std::int64_t>(elements.size()), detail::natural_range);
  return {elements.data(), 1, last};
}

// The range checks of the 32-bit search, in that order.  Their line
// numbers are part of the messages users see, and the README and the
// examples quote them: code added above this point changes what every
// caught error says.
detail::checked_bounds detail::check_bounds(std::int32_t first, std::int32_t last) {
  const natural last_index = range_check(last, natural_range);
  const positive counter = range_check(first, positive_range);
  return {counter, last_index};
}

namespace {

// The search with bounds the entry below does not take straight to the
// scan: those that fail a range check, which raises, and empty lists,
// where no element is read.
[[gnu::noinline]] std::int32_t search_other_bounds(const std::int32_t* elements, std::int32_t first,
                                                   std::int32_t last, std::int32_t value) {
  const detail::checked_bounds bounds = detail::check_bounds(first, last);
  if (bounds.first > bounds.last) {
    return 0;
  }
  return detail::current_scans().index_search({elements, bounds.first, bounds.last}, value);
}

}  // namespace

std::int32_t detail::sequential_search_in_library(const std::int32_t* elements, std::int32_t first,
                                                  std::int32_t last, std::int32_t value) {
  // first >= 1 and last >= first: both range checks pass, and the list
  // has elements.  Such a list goes straight to the scan, by a jump;
  // everything else through the checks.
  if (first >= 1 && last >= first) [[likely]] {
    return current_scans().index_search({elements, first, last}, value);
  }
  return search_other_bounds(elements, first, last, value);
}

void detail::raise_index_check_failure() {
  raise_check_failure(check_kind::index, __FILE__, __LINE__);
}

}  // namespace v1
}  // namespace seq_search
