// SPDX-License-Identifier: MIT
#pragma once

// Short lists, where a search is a few nanoseconds: the library against
// the standard algorithms compiled inline with -O3 -march=native and
// Highway's Find and FindIf compiled inline for this processor alone
// (short_lists_native.cpp), each timed in a loop of its own.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>

#include "seq_search/seq_search.hpp"

namespace bench::short_lists {

// What each call asks of the list, whose elements are all 1 but for 7 at
// the place of a match: find(7), find_last(7), count(7), find_if(> 5),
// find_if(!= 1) and find_first_of({7, 8, 9}).
enum class question { find, find_last, count, find_if_greater, find_if_not_equal, find_first_of };
inline constexpr question questions[] = {question::find,
                                         question::find_last,
                                         question::count,
                                         question::find_if_greater,
                                         question::find_if_not_equal,
                                         question::find_first_of};

// Nanoseconds a call of `search`, over `calls` calls.  The list's address
// is hidden from the compiler at each call, and each answer is kept, so
// that no call can be hoisted out of the loop or dropped.
template <typename Search>
[[gnu::noinline]] double time_calls(std::size_t calls, Search search) {
  const auto start = std::chrono::steady_clock::now();
  for (std::size_t call = 0; call < calls; ++call) {
    const std::size_t found = search();
    asm volatile("" : : "r"(found));
  }
  const std::chrono::duration<double, std::nano> taken = std::chrono::steady_clock::now() - start;
  return taken.count() / static_cast<double>(calls);
}

template <typename T>
[[gnu::always_inline]] inline const T* hidden(const T* list) {
  asm volatile("" : "+r"(list));
  return list;
}

// The library's call, compiled in each file that includes this one for
// that file's processor (so in a namespace of the file's own).
namespace {
template <typename T>
double time_library(question asked, const T* list, std::size_t count, std::size_t calls) {
  const auto of = [count](const T* at) { return std::span<const T>(at, count); };
  const T values[3] = {T(7), T(8), T(9)};
  switch (asked) {
    case question::find:
      return time_calls(calls, [&] { return seq_search::find(of(hidden(list)), T(7)); });
    case question::find_last:
      return time_calls(calls, [&] { return seq_search::find_last(of(hidden(list)), T(7)); });
    case question::count:
      return time_calls(calls, [&] { return seq_search::count(of(hidden(list)), T(7)); });
    case question::find_if_greater:
      return time_calls(calls, [&] {
        return seq_search::find_if(of(hidden(list)), seq_search::greater_than{T(5)});
      });
    case question::find_if_not_equal:
      return time_calls(calls, [&] {
        return seq_search::find_if(of(hidden(list)), seq_search::not_equal_to{T(1)});
      });
    case question::find_first_of:
      return time_calls(calls, [&] { return seq_search::find_first_of(of(hidden(list)), values); });
  }
  return -1;
}
}  // namespace

// The contenders, for T = std::uint8_t, std::uint16_t, std::int32_t,
// std::uint64_t, float and double: the standard algorithm's time, and
// Highway's (a negative time where Highway has no such call).
template <typename T>
double time_standard(question asked, const T* list, std::size_t count, std::size_t calls);
template <typename T>
double time_highway(question asked, const T* list, std::size_t count, std::size_t calls);
// The library's call built -O3 -march=native as they are.
template <typename T>
double time_native_library(question asked, const T* list, std::size_t count, std::size_t calls);

}  // namespace bench::short_lists
