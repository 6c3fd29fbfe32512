// SPDX-License-Identifier: MIT
#include "seq_search/seq_search.hpp"

#include <atomic>

#include "seq_search/checked_search.hpp"
#include "seq_search/scan.hpp"
#include "seq_search/scan_blocks.hpp"
#include "support/checks.hpp"

namespace seq_search {

using support::natural;
using support::positive;

namespace {

constexpr std::int32_t one_by_one_block = 64;

std::int32_t choose_scan_and_search(const std::int32_t* elements, std::int32_t first,
                                    std::int32_t last, std::int32_t value);

// The widest scan this processor runs.  It starts out as the function that
// chooses it, so the first search chooses once and later ones call the
// choice directly; an atomic, since two threads may both make that first
// search (they store the same choice).
std::atomic<scan::scan_function> widest_scan{choose_scan_and_search};

std::int32_t choose_scan_and_search(const std::int32_t* elements, std::int32_t first,
                                    std::int32_t last, std::int32_t value) {
  const scan::scan_function chosen = scan::scan_for(scan::selected());
  widest_scan.store(chosen, std::memory_order_relaxed);
  return chosen(elements, first, last, value);
}

}  // namespace

integer_array as_integer_array(std::span<const std::int32_t> elements) {
  // A span's size always fits the 64-bit signed range the check takes.
  const natural last =
      support::range_check(static_cast<std::int64_t>(elements.size()), support::natural_range);
  return {elements.data(), 1, last};
}

checked_bounds check_bounds(std::int32_t first, std::int32_t last) {
  const natural last_index = support::range_check(last, support::natural_range);
  const positive counter = support::range_check(first, support::positive_range);
  return {counter, last_index};
}

std::int32_t search_checked(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                            std::int32_t value) {
  if (first > last) {
    return 0;  // empty: no element is read
  }
  return widest_scan.load(std::memory_order_relaxed)(elements, first, last, value);
}

namespace {

// The search with bounds the entry below does not take straight to the
// scan: those that fail a range check, which raises, and empty lists.
[[gnu::noinline]] std::int32_t search_other_bounds(const std::int32_t* elements, std::int32_t first,
                                                   std::int32_t last, std::int32_t value) {
  const checked_bounds bounds = check_bounds(first, last);
  return search_checked(elements, bounds.first, bounds.last, value);
}

}  // namespace

std::int32_t detail::sequential_search_in_library(const std::int32_t* elements, std::int32_t first,
                                                  std::int32_t last, std::int32_t value) {
  // first >= 1 and last >= first: both range checks pass, and the list
  // has elements.  Such a list goes straight to the scan, everything else
  // through the checks.
  if (first >= 1 && last >= first) [[likely]] {
    return search_checked(elements, first, last, value);
  }
  return search_other_bounds(elements, first, last, value);
}

std::int32_t scan::scan_one_by_one(const std::int32_t* elements, std::int32_t first,
                                   std::int32_t last, std::int32_t value) {
  // last - block_first never overflows, since first <= block_first <= last.
  for (std::int32_t block_first = first;; block_first += one_by_one_block) {
    const std::int32_t block_last =
        last - block_first < one_by_one_block ? last : block_first + (one_by_one_block - 1);
    const std::int32_t found =
        scan_block_one_by_one(elements, first, last, block_first, block_last, value);
    // Leave at the upper bound rather than step past it: the bound may be
    // the largest 32-bit integer.
    if (found != 0 || block_last == last) {
      return found;
    }
  }
}

}  // namespace seq_search
