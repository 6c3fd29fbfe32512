// SPDX-License-Identifier: MIT
#include "seq_search/seq_search.hpp"

#include <atomic>
#include <stdexcept>

#include "seq_search/checked_search.hpp"
#include "seq_search/scan.hpp"
#include "support/bounded_text.hpp"
#include "support/checks.hpp"

namespace seq_search {
inline namespace v1 {

namespace {

using detail::natural;
using detail::positive;
using detail::scan::index_search_function;
using detail::scan::scan_table;

// The scans the searches use: none until the first search chooses the
// widest, or limit_instruction_set stores a narrower set's (defined with
// choose_widest_scans, below).  The 32-bit search's own, apart, is reached
// with one load less.  Atomics, since any thread may make a first search,
// and so choose, or store a limit, at any time; a search loads them once.
using detail::chosen_scans;

std::int32_t choose_and_search(integer_array list, std::int32_t value) noexcept;
std::atomic<index_search_function> chosen_index_search{choose_and_search};

}  // namespace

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

std::int32_t choose_and_search(integer_array list, std::int32_t value) noexcept {
  // The first search, or one that started before the choice was stored.
  const index_search_function chosen = detail::current_scans().index_search;
  index_search_function expected = choose_and_search;
  chosen_index_search.compare_exchange_strong(expected, chosen, std::memory_order_relaxed);
  return chosen(list, value);
}

}  // namespace

std::atomic<const scan_table*> detail::chosen_scans{nullptr};

const scan_table& detail::choose_widest_scans() noexcept {
  const scan_table* widest = scan::scans_for(scan::widest_here());
  const scan_table* stored = nullptr;
  // A limit stored meanwhile stands: the failed exchange loads it.
  return chosen_scans.compare_exchange_strong(stored, widest, std::memory_order_relaxed) ? *widest
                                                                                         : *stored;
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
  return chosen_index_search.load(std::memory_order_relaxed)({elements, bounds.first, bounds.last},
                                                             value);
}

}  // namespace

std::int32_t detail::sequential_search_in_library(const std::int32_t* elements, std::int32_t first,
                                                  std::int32_t last, std::int32_t value) {
  // first >= 1 and last >= first: both range checks pass, and the list
  // has elements.  Such a list goes straight to the scan, by a jump;
  // everything else through the checks.
  if (first >= 1 && last >= first) [[likely]] {
    return chosen_index_search.load(std::memory_order_relaxed)({elements, first, last}, value);
  }
  return search_other_bounds(elements, first, last, value);
}

void detail::raise_index_check_failure() {
  raise_check_failure(check_kind::index, __FILE__, __LINE__);
}

const char* instruction_set() noexcept {
  const scan_table* current = &detail::current_scans();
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
  const scan_table* scans = detail::scan::scans_for(detail::scan::widest_here(*limit));
  chosen_scans.store(scans, std::memory_order_relaxed);
  chosen_index_search.store(scans->index_search, std::memory_order_relaxed);
}

}  // namespace v1
}  // namespace seq_search
