// SPDX-License-Identifier: MIT
#pragma once

// What the library's entries share: the range checks on the bounds of the
// 32-bit search, and the scans in use.  Internal to the library.

#include <atomic>
#include <cstdint>

#include "seq_search/scan.hpp"
#include "seq_search/seq_search.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {

// `last` stored into a natural and `first` into a positive: the range
// checks of the search, in that order, raising constraint_error with the
// message of their site.  The bounds, once they pass.
struct checked_bounds {
  std::int32_t first;  // >= 1
  std::int32_t last;   // >= 0
};
[[nodiscard]] checked_bounds check_bounds(std::int32_t first, std::int32_t last);

// The scans chosen, or none before the first search (seq_search.cpp).
extern std::atomic<const scan::scan_table*> chosen_scans;

// Chooses the widest scans this processor runs, unless a limit was stored
// meanwhile; the scans chosen.
[[nodiscard]] const scan::scan_table& choose_widest_scans() noexcept;

// The scans the searches use now: the widest this processor runs, unless
// limit_instruction_set asked for a narrower set.  Inline, so that a find
// is a load and a jump to its scan.
[[nodiscard, gnu::always_inline]] inline const scan::scan_table& current_scans() noexcept {
  const scan::scan_table* scans = chosen_scans.load(std::memory_order_relaxed);
  if (scans == nullptr) [[unlikely]] {
    return choose_widest_scans();
  }
  return *scans;
}

}  // namespace detail
}  // namespace v1
}  // namespace seq_search
