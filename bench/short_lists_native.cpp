// SPDX-License-Identifier: MIT
// The contenders of short_lists.cpp, compiled with -O3 -march=native (see
// CMakeLists.txt): the standard algorithms, and Highway's Find and FindIf
// for this processor's own target alone, each inlined in its loop.

// Highway for the target the compiler is told of, alone.
#define HWY_COMPILE_ONLY_STATIC 1

#include <hwy/contrib/algo/find-inl.h>
#include <hwy/highway.h>
#include <algorithm>
#include <iterator>

#include "short_lists.hpp"

namespace bench::short_lists {

namespace hn = hwy::HWY_NAMESPACE;

// Each lambda takes the hidden pointer once and derives both ends from it, then turns the
// resulting iterator into an index, so no match gives count.
template <typename T>
double time_standard(question asked, const T* list, std::size_t count, std::size_t calls) {
  // With lists of 1s and a single 7, the 8 and 9 are never found; they only add comparisons for
  // each element that does not match.
  const T values[3] = {T(7), T(8), T(9)};
  switch (asked) {
    case question::find:
      return time_calls(calls, [&] {
        const T* at = hidden(list);
        return static_cast<std::size_t>(std::find(at, at + count, T(7)) - at);
      });
    case question::find_last:
      return time_calls(calls, [&] {
        const T* at = hidden(list);
        const auto back = std::make_reverse_iterator(at + count);
        const auto found = std::find(back, std::make_reverse_iterator(at), T(7));
        // A reverse iterator's base is one past the element it refers to: a match at index 7 has
        // its base at at + 8, and 8 - 1 gives 7. With no match the base is at itself, where
        // subtracting 1 would wrap, so count is returned instead.
        return found.base() == at ? count : static_cast<std::size_t>(found.base() - at - 1);
      });
    case question::count:
      return time_calls(calls, [&] {
        const T* at = hidden(list);
        // Unlike the searches, this reads the whole list wherever the match lies.
        return static_cast<std::size_t>(std::count(at, at + count, T(7)));
      });
    case question::find_if_greater:
      return time_calls(calls, [&] {
        const T* at = hidden(list);
        return static_cast<std::size_t>(std::find_if(at, at + count, [](T x) { return x > T(5); }) -
                                        at);
      });
    case question::find_if_not_equal:
      return time_calls(calls, [&] {
        const T* at = hidden(list);
        return static_cast<std::size_t>(
            std::find_if(at, at + count, [](T x) { return x != T(1); }) - at);
      });
    case question::find_first_of:
      return time_calls(calls, [&] {
        const T* at = hidden(list);
        return static_cast<std::size_t>(std::find_first_of(at, at + count, values, values + 3) -
                                        at);
      });
  }
  // Reached only when asked is none of the enumerators, since each case returns.
  return -1;
}

// Find and FindIf already return an index, or count when nothing matches, so no pointer arithmetic
// is needed here.
template <typename T>
double time_highway(question asked, const T* list, std::size_t count, std::size_t calls) {
  const hn::ScalableTag<T> tag;
  switch (asked) {
    case question::find:
      return time_calls(calls, [&] { return hn::Find(tag, T(7), hidden(list), count); });
    case question::find_if_greater:
      return time_calls(calls, [&] {
        // The constant is built from the d handed to the lambda, not from the outer tag, so its
        // lanes always agree with those of v.
        return hn::FindIf(tag, hidden(list), count,
                          [](const auto d, const auto v) { return hn::Gt(v, hn::Set(d, T(5))); });
      });
    case question::find_if_not_equal:
      return time_calls(calls, [&] {
        return hn::FindIf(tag, hidden(list), count,
                          [](const auto d, const auto v) { return hn::Ne(v, hn::Set(d, T(1))); });
      });
    case question::find_first_of:
      return time_calls(calls, [&] {
        return hn::FindIf(tag, hidden(list), count, [](const auto d, const auto v) {
          return hn::Or(hn::Or(hn::Eq(v, hn::Set(d, T(7))), hn::Eq(v, hn::Set(d, T(8)))),
                        hn::Eq(v, hn::Set(d, T(9))));
        });
      });
    // find_last and count end here untimed. The median of the repeated -1 stays -1, and
    // medians::best() then falls back to the standard time alone.
    default:
      return -1;
  }
}

// time_library sits in an unnamed namespace, so this call binds to the copy compiled in this file;
// the wrapper gives that copy a name other files can link to.
template <typename T>
double time_native_library(question asked, const T* list, std::size_t count, std::size_t calls) {
  return time_library(asked, list, count, calls);
}

// The templates are defined only in this file, so callers elsewhere link to these instantiations.
// An element type added to report() in short_lists.cpp needs a line here too, or the link fails.
#define BENCH_SHORT_LIST_CONTENDERS(T)                                            \
  template double time_standard<T>(question, const T*, std::size_t, std::size_t); \
  template double time_highway<T>(question, const T*, std::size_t, std::size_t);  \
  template double time_native_library<T>(question, const T*, std::size_t, std::size_t);
BENCH_SHORT_LIST_CONTENDERS(std::uint8_t)
BENCH_SHORT_LIST_CONTENDERS(std::uint16_t)
BENCH_SHORT_LIST_CONTENDERS(std::int32_t)
BENCH_SHORT_LIST_CONTENDERS(std::uint64_t)
BENCH_SHORT_LIST_CONTENDERS(float)
BENCH_SHORT_LIST_CONTENDERS(double)
#undef BENCH_SHORT_LIST_CONTENDERS

}  // namespace bench::short_lists
