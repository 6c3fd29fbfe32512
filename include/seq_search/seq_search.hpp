// SPDX-License-Identifier: MIT
#pragma once

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>

#include "seq_search/algorithms.hpp"
#include "seq_search/config.hpp"
#include "seq_search/errors.hpp"
#include "seq_search/export.hpp"
#include "seq_search/find.hpp"
#include "seq_search/integer_array.hpp"
#include "seq_search/kernel.hpp"
#include "seq_search/parallel.hpp"
#include "seq_search/target.hpp"
#include "seq_search/version.hpp"

// The search library.  Its one error is seq_search::constraint_error,
// declared in seq_search/errors.hpp and derived from std::exception: catch
// it by that name, or as std::exception.  Its what() names the check that
// failed, as in "seq_search.cpp:46 range check failed".
//
// Every name is declared in the inline namespace seq_search::v1, so that a
// later major version can be linked into the same program beside this one.
namespace seq_search::inline v1 {

// A view with bounds 1 .. elements.size() over the span's storage.
// Raises seq_search::constraint_error ("range check failed") when the span
// holds more than 2147483647 elements.
[[nodiscard]] SEQ_SEARCH_EXPORT integer_array
as_integer_array(std::span<const std::int32_t> elements);

// A view of a temporary container that owns its elements (a std::vector
// or std::array rvalue) would dangle, so it is refused; a span or other
// borrowed range is accepted.
template <typename Container>
requires(!std::ranges::borrowed_range<Container>) integer_array
    as_integer_array(Container&& temporary)
= delete;

// The instruction set whose scans search long lists, past their first
// read, now: "AVX-512", "AVX2", "SSE2", "NEON" or "portable" (one element
// at a time).  The widest this processor runs, unless
// limit_instruction_set capped it.  Worth quoting in a bug report.
[[nodiscard]] SEQ_SEARCH_EXPORT const char* instruction_set() noexcept;

// Makes later searches use no wider instruction set than `name`, one of
// the names above (AVX-512, then AVX2, then SSE2 and NEON, then portable):
// the widest this processor runs within that cap.  Thread-safe, at any
// time; a search already running finishes with its scan.  "AVX-512" lifts
// any cap.  Short lists, and the first read of longer ones, are compared
// inline with the caller's own target flags, whatever the cap.  Raises
// std::invalid_argument, naming the sets, for any other name.
SEQ_SEARCH_EXPORT void limit_instruction_set(std::string_view name);

namespace detail {

// The whole search of list(first .. last), stored from `elements`, range
// checks included: the index of the first match, or 0.
[[nodiscard]] SEQ_SEARCH_EXPORT std::int32_t sequential_search_in_library(
    const std::int32_t* elements, std::int32_t first, std::int32_t last, std::int32_t value);

// Raises seq_search::constraint_error ("index check failed"): kept for
// programs built with version 1.0.0's header, whose inline search called
// it.
[[noreturn]] SEQ_SEARCH_EXPORT void raise_index_check_failure();

}  // namespace detail

#if SEQ_SEARCH_PARALLEL

namespace detail {

[[nodiscard]] SEQ_SEARCH_EXPORT std::int32_t parallel_search_in_library(parallel_policy policy,
                                                                        const integer_array& list,
                                                                        std::int32_t value);

}  // namespace detail

#endif

// The inline search, in the target namespace (target.hpp says why).
inline namespace SEQ_SEARCH_TARGET {

// The index of the lowest-indexed element of `list` equal to `value`, or 0
// when there is none.  With a lower bound of 1 this is the 1-based position.
//
// Raises seq_search::constraint_error ("range check failed") when list.last is
// negative, or else when list.first is below 1, before any element is read.
[[nodiscard, gnu::always_inline]] inline std::int32_t sequential_search(const integer_array& list,
                                                                        std::int32_t value) {
  const std::int32_t first = list.first;
  const std::int32_t last = list.last;
  // A list from a lower bound of at least 1 with a count of at least 0
  // passes both range checks: a short one is compared here, and of a longer
  // one the first read, the rest by the library's find, every read kept
  // within the count (the index check).  Any other list goes to the
  // library's search, whose checks raise the library's messages.  The count
  // is taken in 64 bits, exact for any bounds.
  const std::int64_t count = std::int64_t{last} - first + 1;
  namespace short_list = detail::SEQ_SEARCH_TARGET;
  if (first >= 1) {
    if (count >= short_list::inline_list_length) {
      const auto size = static_cast<std::size_t>(count);
      const std::size_t offset = short_list::search<short_list::asking::first>(
          reinterpret_cast<const std::uint32_t*>(list.elements), size,
          static_cast<std::uint32_t>(value));
      return short_list::index_at_without_branch(first, offset, size);
    }
    if (count >= 4) {
      return short_list::search_four_to_sixteen(list, value);
    }
    if (count >= 0) {
      return short_list::search_under_four(list, value);
    }
  }
  return detail::sequential_search_in_library(list.elements, first, last, value);
}

#if SEQ_SEARCH_PARALLEL

[[nodiscard, gnu::always_inline]] inline std::int32_t sequential_search(parallel_policy policy,
                                                                        const integer_array& list,
                                                                        std::int32_t value) {
  // A short list under a thread cap that passes its check: the sequential
  // search's checks, in the same place.
  if (policy.max_threads >= 0 &&
      std::int64_t{list.last} - list.first < detail::parallel_list_length - 1) {
    return sequential_search(list, value);
  }
  return detail::parallel_search_in_library(policy, list, value);
}

#else

// A call says at compile time that this build has no parallel search.
template <typename Policy>
requires std::same_as<Policy, parallel_policy> std::int32_t sequential_search(Policy,
                                                                              const integer_array&,
                                                                              std::int32_t) {
  detail::refuse_parallel_search<Policy>();
  return 0;
}

#endif

}  // namespace SEQ_SEARCH_TARGET

}  // namespace seq_search::inline v1

#endif  // C++20
