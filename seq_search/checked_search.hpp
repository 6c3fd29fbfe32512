// SPDX-License-Identifier: MIT
#pragma once

// The range checks on the bounds of the 32-bit search, which the
// sequential and the parallel search both make.  Internal to the library.

#include <cstdint>

#include "seq_search/seq_search.hpp"

namespace seq_search::inline v1::detail {

// `last` stored into a natural and `first` into a positive: the range
// checks of the search, in that order, raising constraint_error with the
// message of their site (seq_search.cpp).  The bounds, once they pass.
struct checked_bounds {
  std::int32_t first;  // >= 1
  std::int32_t last;   // >= 0
};
[[nodiscard]] checked_bounds check_bounds(std::int32_t first, std::int32_t last);

}  // namespace seq_search::inline v1::detail
