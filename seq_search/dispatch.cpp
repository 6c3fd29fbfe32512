// SPDX-License-Identifier: MIT
// The choice of the scans, and what the library says and takes of it.

#include "seq_search/dispatch.hpp"

#include <optional>
#include <stdexcept>

#include "seq_search/seq_search.hpp"
#include "support/bounded_text.hpp"

namespace seq_search::inline v1 {

std::atomic<const detail::scan::scan_table*> detail::chosen_scans{nullptr};

const detail::scan::scan_table& detail::choose_widest_scans() noexcept {
  const scan::scan_table* widest = scan::scans_for(scan::widest_here());
  const scan::scan_table* stored = nullptr;
  // A limit stored meanwhile stands: the failed exchange loads it.
  return chosen_scans.compare_exchange_strong(stored, widest, std::memory_order_relaxed) ? *widest
                                                                                         : *stored;
}

const char* instruction_set() noexcept {
  const detail::scan::scan_table* current = &detail::current_scans();
  for (const auto set : detail::scan::sets_that_run_here()) {
    if (detail::scan::scans_for(set) == current) {
      return detail::scan::name(set);
    }
  }
  return detail::scan::name(detail::scan::instruction_set::portable);  // not reached
}

void limit_instruction_set(std::string_view name) {
  const std::optional<detail::scan::instruction_set> limit = detail::scan::set_named(name);
  if (!limit) {
    // The message in fixed storage: std::string's code would be the
    // library's to define.  A name longer than fits is cut.
    detail::bounded_text message{"seq_search::limit_instruction_set: unknown instruction set \""};
    message.append(name.substr(0, 100));
    message.append("\"; the names are AVX-512, AVX2, SSE2, NEON and portable");
    throw std::invalid_argument(message.c_str());
  }
  detail::chosen_scans.store(detail::scan::scans_for(detail::scan::widest_here(*limit)),
                             std::memory_order_relaxed);
}

}  // namespace seq_search::inline v1
