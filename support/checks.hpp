// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "support/bounded_text.hpp"

// The checks are part of the search library, so their names are the
// library's own (a program that links it may have a `support` of its own);
// the program's run-time layer takes them into `support` at the end.
namespace seq_search {
inline namespace v1 {
namespace detail {

// The file and line of a check site.  current() as a defaulted argument
// names the caller's, as std::source_location does; unlike it, every
// member is always inlined, so that no out-of-line copy is ever emitted
// (see the checks below), not even in an unoptimised build.
struct source_location {
  [[gnu::always_inline]] static constexpr source_location current(
      const char* file = __builtin_FILE(), std::uint_least32_t line = __builtin_LINE()) noexcept {
    return {file, line};
  }
  [[nodiscard, gnu::always_inline]] constexpr const char* file_name() const noexcept {
    return file_;
  }
  [[nodiscard, gnu::always_inline]] constexpr std::uint_least32_t line() const noexcept {
    return line_;
  }

  const char* file_;
  std::uint_least32_t line_;
};

// The program's integer subranges.  The aliases document intent; the
// subrange values are what the range checks test against.
using natural = std::int32_t;   // 0 .. 2147483647
using positive = std::int32_t;  // 1 .. 2147483647

struct subrange {
  std::int32_t first;
  std::int32_t last;
};

inline constexpr subrange natural_range{0, std::numeric_limits<std::int32_t>::max()};
inline constexpr subrange positive_range{1, std::numeric_limits<std::int32_t>::max()};

enum class check_kind { range, index };

// "file:line range check failed" (or "index check failed"), where file is
// the base name of file_name.  Built left to right within the message
// limit: the name is cut at the limit, ":line" is added only if it fits
// whole, and the blank and check text only while at most 198 characters
// are used, as much of them as fits.
[[nodiscard]] bounded_text check_message(std::string_view file_name, std::uint_least32_t line,
                                         check_kind kind);

// Raises constraint_error naming the check site.  Kept out of line so that
// a passing check costs only its comparisons at the call site; the site
// comes as plain values, so its signature is the same for every compiler.
[[noreturn]] void raise_check_failure(check_kind kind, const char* file_name,
                                      std::uint_least32_t line);

// The checks are always inlined: a passing check is only its comparisons
// at its site, and no out-of-line copy is ever emitted that the linker
// could take from a file compiled for a wider instruction set and use on
// a processor without it.

// Range check at a store into a variable of the given subrange; returns the
// value so that the store reads as one statement at the call site.
[[nodiscard, gnu::always_inline]] inline std::int32_t range_check(
    std::int64_t value, subrange range, source_location site = source_location::current()) {
  if (value < range.first || value > range.last) [[unlikely]] {
    raise_check_failure(check_kind::range, site.file_name(), site.line());
  }
  return static_cast<std::int32_t>(value);
}

// Whether index lies within first .. last of an array, which is never
// true of an empty array: the test of the index check.  Past the
// emptiness test, one unsigned comparison covers both bounds (an index
// below first has a distance that wraps to a huge value); 64 bits keep
// the distances exact.
[[nodiscard, gnu::always_inline]] inline bool within(std::int32_t index, std::int32_t first,
                                                     std::int32_t last) {
  const auto distance = static_cast<std::uint64_t>(std::int64_t{index} - first);
  const auto length_less_one = static_cast<std::uint64_t>(std::int64_t{last} - first);
  return first <= last && distance <= length_less_one;
}

// Index check: index must lie within first .. last of the array.
[[gnu::always_inline]] inline void index_check(std::int32_t index, std::int32_t first,
                                               std::int32_t last,
                                               source_location site = source_location::current()) {
  if (!within(index, first, last)) [[unlikely]] {
    raise_check_failure(check_kind::index, site.file_name(), site.line());
  }
}

}  // namespace detail
}  // namespace v1
}  // namespace seq_search

namespace support {

using seq_search::detail::check_kind;
using seq_search::detail::check_message;
using seq_search::detail::index_check;
using seq_search::detail::natural;
using seq_search::detail::natural_range;
using seq_search::detail::positive;
using seq_search::detail::positive_range;
using seq_search::detail::range_check;
using seq_search::detail::source_location;
using seq_search::detail::subrange;
using seq_search::detail::within;

}  // namespace support
