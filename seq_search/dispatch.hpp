// SPDX-License-Identifier: MIT
#pragma once

// The scans the searches use: the library's one dispatch state.  Internal
// to the library.

#include <atomic>

#include "seq_search/scan.hpp"

namespace seq_search::inline v1::detail {

// The scans chosen: none until the first search chooses the widest this
// processor runs, or limit_instruction_set stores a narrower set's.  An
// atomic, since any thread may make a first search, and so choose, or
// store a limit, at any time; a search loads it once.
extern std::atomic<const scan::scan_table*> chosen_scans;

// Chooses the widest scans this processor runs, unless a limit was stored
// meanwhile; the scans chosen.
[[nodiscard]] const scan::scan_table& choose_widest_scans() noexcept;

// The scans the searches use now.  Inline, so that a find is a load and a
// jump to its scan.
[[nodiscard, gnu::always_inline]] inline const scan::scan_table& current_scans() noexcept {
  const scan::scan_table* scans = chosen_scans.load(std::memory_order_relaxed);
  if (scans == nullptr) [[unlikely]] {
    return choose_widest_scans();
  }
  return *scans;
}

}  // namespace seq_search::inline v1::detail
