// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <ranges>
#include <span>

#include <concepts>

#include "seq_search/config.hpp"
#include "seq_search/errors.hpp"
#include "seq_search/export.hpp"
#include "seq_search/short_list.hpp"

// The search library.  Its one error is seq_search::constraint_error,
// declared in seq_search/errors.hpp and derived from std::exception: catch
// it by that name, or as std::exception.  Its what() names the check that
// failed, as in "seq_search.cpp:46 range check failed".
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

// The whole search of list(first .. last), stored from `elements`, range
// checks included, in the library.
[[nodiscard]] SEQ_SEARCH_EXPORT std::int32_t sequential_search_in_library(
    const std::int32_t* elements, std::int32_t first, std::int32_t last, std::int32_t value);

}  // namespace detail

// The index of the lowest-indexed element of `list` equal to `value`, or 0
// when there is none.  With a lower bound of 1 this is the 1-based position.
//
// Raises seq_search::constraint_error ("range check failed") when list.last is
// negative, or else when list.first is below 1, before any element is read.
[[nodiscard]] inline std::int32_t sequential_search(const integer_array& list, std::int32_t value) {
  const std::int32_t first = list.first;
  const std::int32_t last = list.last;
  // A short list from a lower bound of at least 1 (its upper bound is then
  // at least 0) passes both range checks and is compared here, each read
  // kept within first .. last by the list's count, which is the index
  // check.  Any other list, and every failing check, goes to the library.
  // The count is taken in 64 bits, exact for any bounds.
  const std::int64_t count = std::int64_t{last} - first + 1;
  if (first >= 1) {
    if (static_cast<std::uint64_t>(count - 4) < detail::inline_list_length - 4) {
      return detail::search_four_to_sixteen(list.elements, first, static_cast<std::int32_t>(count),
                                            value);
    }
    if (static_cast<std::uint64_t>(count) < 4) {
      return detail::search_under_four(list.elements, first, static_cast<std::int32_t>(count),
                                       value);
    }
  }
  return detail::sequential_search_in_library(list.elements, first, last, value);
}

// The search spread over the processor's cores, for long lists: pass
// seq_search::parallel (or a parallel_policy with a cap on the threads) as
// the first argument.  The same result, the same range checks with the
// same messages, and nothing read outside the list, as the sequential
// search.  It runs on OpenMP's threads, as many as OMP_NUM_THREADS and
// omp_set_num_threads allow, and no more than max_threads when that is
// above 0; lists too short to gain are searched by the calling thread
// alone.  The first thread to find a match stops those searching higher
// indices.
struct parallel_policy {
  int max_threads = 0;  // 0: as many as OpenMP allows
};
inline constexpr parallel_policy parallel{};

#if SEQ_SEARCH_PARALLEL

namespace detail {

// Lists shorter than this are searched sequentially: starting threads
// would cost more than they save.
inline constexpr std::int64_t parallel_list_length = 1 << 18;

[[nodiscard]] SEQ_SEARCH_EXPORT std::int32_t parallel_search_in_library(parallel_policy policy,
                                                                        const integer_array& list,
                                                                        std::int32_t value);

}  // namespace detail

[[nodiscard]] inline std::int32_t sequential_search(parallel_policy policy,
                                                    const integer_array& list, std::int32_t value) {
  if (std::int64_t{list.last} - list.first < detail::parallel_list_length - 1) {
    return sequential_search(list, value);  // the same checks, in the same place
  }
  return detail::parallel_search_in_library(policy, list, value);
}

#else

// A call says at compile time that this build has no parallel search.
template <typename Policy>
requires std::same_as<Policy, parallel_policy> std::int32_t sequential_search(Policy,
                                                                              const integer_array&,
                                                                              std::int32_t) {
  static_assert(!std::same_as<Policy, Policy>,
                "this seq_search was built without the parallel search "
                "(SEQ_SEARCH_PARALLEL=OFF, for a platform without OpenMP)");
  return 0;
}

#endif

}  // namespace seq_search
