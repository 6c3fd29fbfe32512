// SPDX-License-Identifier: MIT
#pragma once

// The one scan behind every question, written once in the operations of
// vector_ops.hpp for every lane type and instruction set: inline in the
// caller for a short list, and in each of the library's scans.  It finds
// the first lane that holds (equals a value, or answers a question below),
// the last, or counts them, in three stages:
//
// - shorter than a read: one masked load where the set has one, else the
//   narrower operations, down to one lane at a time;
// - one to four reads: the read at the end the answer is sought from,
//   alone, then one or three more, the last ending at the far end;
// - longer: that read, a loop of aligned reads tested eight at a time
//   (then four), then what is left as one to four reads.
//
// Each read is tested once and its mask kept: a match is taken from what
// was tested, never from a second read, which another thread may have
// written meanwhile.  Every load is of whole lanes inside the list, or
// masked.  All of it is always inlined in the caller's target namespace.

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "seq_search/integer_array.hpp"
#include "seq_search/target.hpp"
#include "seq_search/vector_ops.hpp"

namespace seq_search::inline v1::detail::SEQ_SEARCH_TARGET {

// The questions other than equality with one value that a scan asks of
// each lane.  Each makes its test for a set's operations: the needles (its
// values in every lane) made once, then the mask of a read's lanes that
// hold.  The scalar operations' test says whether one lane holds.
//
// - equal_to_any<Lane, n>: equal to one of n values (1 to 4).
// - within<Lane>: from low to high, both included.  Integers: (x - low) <=
//   (high - low), unsigned, which wraps past the largest lane, so that it
//   serves a signed order too (low and high are then its bits).  Floating
//   point: low <= x <= high, which NaN never is.
// - outside<Lane>: not within (so NaN always is).
// - one_bound_question: a within whose other bound is an infinity (low <=
//   x, x <= high) or the same value (x == value), or its outside: what one
//   comparison decides.
template <typename Ops, std::size_t n>
struct needles {
  typename Ops::vector value[n];
};

template <typename Lane, std::size_t n>
struct equal_to_any {
  Lane value[n];

  template <typename Ops>
  struct test : needles<Ops, n> {
    [[nodiscard, gnu::always_inline]] constexpr typename Ops::mask operator()(
        typename Ops::vector lanes) const noexcept {
      auto found = Ops::equal(lanes, this->value[0]);
      for (std::size_t i = 1; i < n; ++i) {
        found = Ops::either(found, Ops::equal(lanes, this->value[i]));
      }
      return found;
    }
  };
  template <typename Ops>
  [[nodiscard, gnu::always_inline]] constexpr test<Ops> test_for() const noexcept {
    test<Ops> made;
    for (std::size_t i = 0; i < n; ++i) {
      made.value[i] = Ops::splat(value[i]);
    }
    return made;
  }
};

template <typename Lane, bool inside>
struct bounds_question {
  Lane low;
  Lane high;

  // Integers: low and the span above it.  Floating point: low and high.
  template <typename Ops>
  struct test : needles<Ops, 2> {
    [[nodiscard, gnu::always_inline]] constexpr typename Ops::mask operator()(
        typename Ops::vector lanes) const noexcept {
      using vector = typename Ops::vector;
      const auto within =
          std::floating_point<Lane>
              ? Ops::both(Ops::at_most(this->value[0], lanes), Ops::at_most(lanes, this->value[1]))
              : Ops::at_most(static_cast<vector>(lanes - this->value[0]), this->value[1]);
      return inside ? within : Ops::inverse(within);
    }
  };
  template <typename Ops>
  [[nodiscard, gnu::always_inline]] constexpr test<Ops> test_for() const noexcept {
    const Lane second = std::floating_point<Lane> ? high : static_cast<Lane>(high - low);
    return {{{Ops::splat(low), Ops::splat(second)}}};
  }
};
template <typename Lane>
using within = bounds_question<Lane, true>;
template <typename Lane>
using outside = bounds_question<Lane, false>;

enum class one_comparison : std::uint8_t { at_least, at_most, equal };

template <typename Lane, one_comparison kind, bool inside>
struct one_bound_question {
  static_assert(std::floating_point<Lane> || kind == one_comparison::equal);
  Lane bound;

  template <typename Ops>
  struct test : needles<Ops, 1> {
    [[nodiscard, gnu::always_inline]] constexpr typename Ops::mask operator()(
        typename Ops::vector lanes) const noexcept {
      const auto needle = this->value[0];
      const auto within = kind == one_comparison::at_least  ? Ops::at_most(needle, lanes)
                          : kind == one_comparison::at_most ? Ops::at_most(lanes, needle)
                                                            : Ops::equal(lanes, needle);
      return inside ? within : Ops::inverse(within);
    }
  };
  template <typename Ops>
  [[nodiscard, gnu::always_inline]] constexpr test<Ops> test_for() const noexcept {
    return {{{Ops::splat(bound)}}};
  }
};

// A question's test for a set's operations; equality with one value is
// given as a value of the lane's type.
template <typename Ops, typename Question>
[[nodiscard, gnu::always_inline]] constexpr auto test_for(const Question& question) noexcept {
  if constexpr (std::is_same_v<Question, typename Ops::lane>) {
    return equal_to_any<Question, 1>{{question}}.template test_for<Ops>();
  } else {
    return question.template test_for<Ops>();
  }
}

// An element as its lane, the same bits.
template <typename T>
[[nodiscard, gnu::always_inline]] constexpr lane_of<T> as_lane(T element) noexcept {
  return __builtin_bit_cast(lane_of<T>, element);
}

// Whether an element answers a question (a lane's value, or a question
// above), by the test of one lane at a time.
template <typename Element, typename Question>
[[nodiscard, gnu::always_inline]] constexpr bool answers(Element element,
                                                         const Question& question) noexcept {
  return test_for<scalar_ops<lane_of<Element>>>(question)(as_lane(element));
}

// What a scan answers: the offset of the first lane that holds, or of the
// last (or the count, when none does), or how many hold.
enum class asking { first, last, count };

// The same one element at a time, as written: constant evaluation's.
template <asking asked, typename Element, typename Question>
[[nodiscard, gnu::always_inline]] constexpr std::size_t scan_one_by_one(
    const Element* elements, std::size_t count, const Question& question) noexcept {
  std::size_t holding = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t offset = asked == asking::last ? count - 1 - i : i;
    if (answers(elements[offset], question)) {
      if constexpr (asked == asking::count) {
        ++holding;
      } else {
        return offset;
      }
    }
  }
  return asked == asking::count ? holding : count;
}

// How many bits are set.  On x86-64 without POPCNT, shifts and adds: the
// builtin would call libgcc, three times as slow on a short list.
[[nodiscard, gnu::always_inline]] inline std::size_t bit_count(std::uint64_t bits) noexcept {
#if defined(__x86_64__) && !defined(__POPCNT__)
  bits -= (bits >> 1) & 0x5555555555555555U;
  bits = (bits & 0x3333333333333333U) + ((bits >> 2) & 0x3333333333333333U);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0fU;
  return static_cast<std::size_t>((bits * 0x0101010101010101U) >> 56);
#else
  return static_cast<std::size_t>(__builtin_popcountll(bits));
#endif
}

// The bits of a read's lanes from `lane` up, and below it (lane < lanes).
template <typename Ops>
[[nodiscard, gnu::always_inline]] inline std::uint64_t lanes_from(std::size_t lane) noexcept {
  return ~std::uint64_t{0} << (lane * Ops::bits_per_lane);
}
template <typename Ops>
[[nodiscard, gnu::always_inline]] inline std::uint64_t lanes_below(std::size_t lane) noexcept {
  return ~lanes_from<Ops>(lane);
}

// The answer of the read at `at` whose holding lanes are `bits`, or
// `none`: an empty mask is never scanned for a bit.
template <asking asked, typename Ops>
[[nodiscard, gnu::always_inline]] inline std::size_t answer(std::uint64_t bits, std::size_t at,
                                                            std::size_t none) noexcept {
  if constexpr (asked == asking::count) {
    return bit_count(bits) / Ops::bits_per_lane;
  } else if (bits == 0) {
    return none;
  } else if constexpr (asked == asking::first) {
    return at + static_cast<unsigned>(__builtin_ctzll(bits)) / Ops::bits_per_lane;
  } else {
    return at + (63U - static_cast<unsigned>(__builtin_clzll(bits))) / Ops::bits_per_lane;
  }
}

// The lanes that hold of the read at `at`.
template <typename Ops, typename Test>
[[nodiscard, gnu::always_inline]] inline std::uint64_t bits_at(const typename Ops::lane* at,
                                                               const Test& test) noexcept {
  return Ops::bits(test(Ops::load(at)));
}

// Whether kept mask `i` holds a lane, its answer then taken as `found`.
template <asking asked, typename Ops, std::size_t n>
[[nodiscard, gnu::always_inline]] inline bool taken_if_held(const typename Ops::mask (&kept)[n],
                                                            const std::size_t (&at)[n],
                                                            std::size_t i,
                                                            std::size_t& found) noexcept {
  const std::uint64_t bits = Ops::bits(kept[i]);
  found = answer<asked, Ops>(bits, at[i], found);
  return bits != 0;
}

// The answer of the first of the kept masks, nearest first, that holds a
// lane (one does).  Written out read by read: a loop left g++ an index
// into the reads' places, kept in memory.
template <asking asked, typename Ops, std::size_t... read>
[[nodiscard, gnu::always_inline]] inline std::size_t answer_of_kept(
    const typename Ops::mask (&kept)[sizeof...(read)], const std::size_t (&at)[sizeof...(read)],
    std::index_sequence<read...>) noexcept {
  std::size_t found = 0;
  static_cast<void>((taken_if_held<asked, Ops>(kept, at, read, found) || ...));
  return found;
}

// The answer among the n reads at `at`, nearest first, or `none`: each
// read tested once, the masks kept and merged into one branch.
template <asking asked, typename Ops, std::size_t n, typename Test>
[[nodiscard, gnu::always_inline]] inline std::size_t answer_among(
    const typename Ops::lane* elements, const std::size_t (&at)[n], const Test& test,
    std::size_t none) noexcept {
  typename Ops::mask kept[n];
  for (std::size_t i = 0; i < n; ++i) {
    kept[i] = test(Ops::load(elements + at[i]));
  }
  auto merged = kept[0];
  for (std::size_t i = 1; i < n; ++i) {
    merged = Ops::either(merged, kept[i]);
  }
  if (Ops::bits(merged) == 0) {
    return none;
  }
  return answer_of_kept<asked, Ops>(kept, at, std::make_index_sequence<n>{});
}

// The answer among lanes [start, end), one to four reads' worth, of a list
// of `count` >= lanes lanes (end is count for the first and the count,
// start is 0 for the last), or count.  One read at each end, and for
// three or four reads' worth one in from each; each read's lanes nearer
// the near end (the one the answer is sought from) than it lie in the
// reads before it, so the first that holds answers.  With `near_alone`
// the near read is tested first, alone, as a short list's early match
// then costs one read; else all at once, as for what a long list leaves.
template <asking asked, bool near_alone, typename Ops, std::size_t most_reads = 4, typename Test>
[[nodiscard, gnu::always_inline]] inline std::size_t scan_span(const typename Ops::lane* elements,
                                                               std::size_t start, std::size_t end,
                                                               std::size_t count,
                                                               const Test& test) noexcept {
  constexpr std::size_t lanes = Ops::lanes;
  const std::size_t last = end - lanes;
  if constexpr (asked == asking::count) {
    // Whole reads from start, then the one ending at the end less the
    // lanes already counted.  Masks of 16 bits or fewer are gathered into
    // one word and counted once: the baseline's shifts and adds, read by
    // read, took twice as long.
    constexpr bool gathered = lanes * Ops::bits_per_lane <= 16;
    std::size_t bits = 0;
    std::uint64_t word = 0;
    unsigned shift = 0;
    for (std::size_t offset = start; offset < end; offset += lanes) {
      const std::uint64_t read = end - offset >= lanes ? bits_at<Ops>(elements + offset, test)
                                                       : bits_at<Ops>(elements + last, test) &
                                                             lanes_from<Ops>(offset - last);
      if constexpr (gathered) {
        word |= read << shift;
        shift += 16;
      } else {
        bits += bit_count(read);
      }
    }
    return (gathered ? bit_count(word) : bits) / Ops::bits_per_lane;
  } else {
    // The reads at each end, and one in from each.
    constexpr bool up = asked == asking::first;
    const std::size_t near = up ? start : last;
    const std::size_t far = up ? last : start;
    const std::size_t near_next = up ? start + lanes : end - 2 * lanes;
    const std::size_t far_next = up ? end - 2 * lanes : start + lanes;
    const std::size_t span = end - start;
    const bool two = most_reads == 2 || span <= 2 * lanes;
    if (!near_alone && span <= lanes) {
      // One read, without its lanes outside the span, tested before.
      const std::uint64_t bits = bits_at<Ops>(elements + far, test);
      const std::uint64_t untested = up             ? lanes_from<Ops>(start - far)
                                     : span < lanes ? lanes_below<Ops>(span)
                                                    : ~std::uint64_t{0};
      return answer<asked, Ops>(bits & untested, far, count);
    }
    if constexpr (near_alone) {
      if (const std::uint64_t bits = bits_at<Ops>(elements + near, test); bits != 0) {
        return answer<asked, Ops>(bits, near, count);
      }
      if (two) {
        // One read's span is the near read alone; sets without a masked load
        // read it again, as the check costs their narrower levels more code.
        return Ops::masked_tail && span == lanes
                   ? count
                   : answer<asked, Ops>(bits_at<Ops>(elements + far, test), far, count);
      }
      const std::size_t at[3] = {near_next, far_next, far};
      return answer_among<asked, Ops>(elements, at, test, count);
    } else {
      if (two) {
        const std::size_t at[2] = {near, far};
        return answer_among<asked, Ops>(elements, at, test, count);
      }
      const std::size_t at[4] = {near, near_next, far_next, far};
      return answer_among<asked, Ops>(elements, at, test, count);
    }
  }
}

// The scan of a list of up to four reads' worth: the first two stages.
// Each makes its own needles, so a list too short for a read makes none.
template <asking asked, typename Ops, std::size_t most_reads = 4, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t scan_short(const typename Ops::lane* elements,
                                                                std::size_t count,
                                                                const Question& question) noexcept {
  constexpr std::size_t lanes = Ops::lanes;
  if (count < lanes) {
    if constexpr (Ops::masked_tail) {
      const auto test = test_for<Ops>(question);
      const std::uint64_t bits =
          Ops::bits(test(Ops::load_first(elements, count))) & lanes_below<Ops>(count);
      return answer<asked, Ops>(bits, 0, count);
    } else if constexpr (lanes > 1) {
      // Shorter than a read: as many of the narrower reads as that takes.
      using narrower = typename Ops::narrower;
      constexpr std::size_t reads = (lanes - 2 + narrower::lanes) / narrower::lanes;
      return scan_short < asked, narrower, reads <= 2 ? 2 : 4 > (elements, count, question);
    } else {
      return asked == asking::count ? 0 : count;  // no lane
    }
  }
  return scan_span<asked, true, Ops, most_reads>(elements, 0, count, count,
                                                 test_for<Ops>(question));
}

// The answer among the n reads end to end from `offset`, or `none`.
template <asking asked, typename Ops, typename Test, std::size_t... read>
[[nodiscard, gnu::always_inline]] inline std::size_t answer_of_step(
    const typename Ops::lane* elements, std::size_t offset, const Test& test, std::size_t none,
    std::index_sequence<read...>) noexcept {
  constexpr std::size_t n = sizeof...(read);
  const std::size_t at[] = {offset + (asked == asking::last ? n - 1 - read : read) * Ops::lanes...};
  return answer_among<asked, Ops>(elements, at, test, none);
}

// The lanes before the list's first address aligned to the vectors (0 to
// lanes - 1); 0 where the lanes are misaligned, so that no read can be.
template <typename Ops>
[[nodiscard, gnu::always_inline]] inline std::size_t lanes_to_aligned(
    const typename Ops::lane* elements) noexcept {
  constexpr std::size_t bytes = Ops::lanes * sizeof(typename Ops::lane);
  const auto address = reinterpret_cast<std::uintptr_t>(elements);
  return address % sizeof(typename Ops::lane) != 0
             ? 0
             : (bytes - address % bytes) % bytes / sizeof(typename Ops::lane);
}

// The scan of a list of any length: the answer, or count for none.
template <asking asked, typename Ops, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t scan(const typename Ops::lane* elements,
                                                          std::size_t count,
                                                          const Question& question) noexcept {
  constexpr std::size_t lanes = Ops::lanes;
  constexpr std::size_t step = 4 * lanes;
  if (count <= step) {
    return scan_short<asked, Ops>(elements, count, question);
  }
  const auto test = test_for<Ops>(question);
  constexpr auto four = std::make_index_sequence<4>{};
  constexpr auto eight = std::make_index_sequence<8>{};
  if constexpr (asked == asking::count) {
    // The lanes before the aligned address, from the first read; steps of
    // four aligned reads; what is left.
    std::size_t offset = lanes_to_aligned<Ops>(elements);
    std::size_t bits = bit_count(bits_at<Ops>(elements, test) & lanes_below<Ops>(offset));
    for (; count - offset >= step; offset += step) {
      for (std::size_t i = 0; i < 4; ++i) {
        bits += bit_count(bits_at<Ops>(elements + offset + i * lanes, test));
      }
    }
    return bits / Ops::bits_per_lane +
           scan_span<asked, false, Ops>(elements, offset, count, count, test);
  } else {
    // The near read, then aligned steps toward the far end: of eight reads
    // while they fit (four measured slower), at most one of four, then
    // what is left.
    constexpr bool up = asked == asking::first;
    const std::size_t near = up ? 0 : count - lanes;
    if (const std::uint64_t bits = bits_at<Ops>(elements + near, test); bits != 0) {
      return answer<asked, Ops>(bits, near, count);
    }
    // Lanes from the near end to the aligned address: a read's worth where
    // the near end is aligned, or the lanes are not.
    const std::size_t to_aligned = up ? lanes_to_aligned<Ops>(elements)
                                      : (lanes - lanes_to_aligned<Ops>(elements + count)) % lanes;
    std::size_t rest = count - (to_aligned == 0 ? lanes : to_aligned);  // not yet tested
    for (; rest > 2 * step; rest -= 2 * step) {
      if (const std::size_t found = answer_of_step<asked, Ops>(
              elements, up ? count - rest : rest - 2 * step, test, count, eight);
          found != count) [[unlikely]] {
        return found;
      }
    }
    if (rest > step) {
      if (const std::size_t found = answer_of_step<asked, Ops>(
              elements, up ? count - rest : rest - step, test, count, four);
          found != count) {
        return found;
      }
      rest -= step;
    }
    return up ? scan_span<asked, false, Ops>(elements, count - rest, count, count, test)
              : scan_span<asked, false, Ops>(elements, 0, rest, count, test);
  }
}

// Lists shorter than this (sequential_search), or of up to four of the
// caller's reads (the others), are compared where the search is called: a
// call into the library would cost more.
inline constexpr std::int32_t inline_list_length = 17;
inline constexpr std::size_t short_find_bytes = 4 * sizeof(short_list_ops<std::uint8_t>::vector);

// A longer list's front (find_last: its back) is one read compared where
// the search is called, so that a match there costs no call.
template <typename Lane>
inline constexpr std::size_t front_lanes = short_list_ops<Lane>::lanes;

// The first or last of the front_lanes lanes from `at` that answers, or
// front_lanes.
template <asking asked, typename Lane, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t answer_of_front_read(
    const Lane* at, const Question& question) noexcept {
  using ops = short_list_ops<Lane>;
  return answer<asked, ops>(bits_at<ops>(at, test_for<ops>(question)), 0, front_lanes<Lane>);
}

// An index search's answer from a find's: the index `offset` places past
// `first`, or 0 when offset is the count (offset < count keeps the index
// within the list's bounds).
[[nodiscard, gnu::always_inline]] inline std::int32_t index_at(std::int32_t first,
                                                               std::size_t offset,
                                                               std::size_t count) noexcept {
  return offset < count ? static_cast<std::int32_t>(first + static_cast<std::int64_t>(offset)) : 0;
}

// index_at without a branch, for the library's answer past the front: a
// 32-bit unsigned sum, which may wrap where offset is the count, and is
// kept only where offset < count, when it is an index and fits.
[[nodiscard, gnu::always_inline]] inline std::int32_t index_at_without_branch(
    std::int32_t first, std::size_t offset, std::size_t count) noexcept {
  const std::uint32_t index =
      static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset);
  const std::uint32_t kept = 0U - static_cast<std::uint32_t>(offset < count);
  return static_cast<std::int32_t>(index & kept);
}

// The index of the first element of a list of 4 to 16 equal to `value`,
// or 0.  An int32_t is read as its unsigned type.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_four_to_sixteen(
    const integer_array& list, std::int32_t value) noexcept {
  const auto count = static_cast<std::size_t>(list.last - list.first) + 1;
  using ops = short_list_ops<std::uint32_t>;
  const auto* elements = reinterpret_cast<const std::uint32_t*>(list.elements);
  const auto wanted = static_cast<std::uint32_t>(value);
  std::size_t offset;
  if constexpr (4 * ops::lanes >= 16) {
    offset = scan_short<asking::first, ops>(elements, count, wanted);
  } else {
    offset = scan<asking::first, ops>(elements, count, wanted);
  }
  return index_at(list.first, offset, count);
}

// The same for 0 to 3 elements, written out: a loop costs more to enter
// than these comparisons.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_under_four(
    const integer_array& list, std::int32_t value) noexcept {
  const std::int32_t* elements = list.elements;
  const std::int32_t first = list.first;
  const std::int64_t count = std::int64_t{list.last} - first + 1;
  if (count <= 0) {
    return 0;
  }
  if (elements[0] == value) {
    return first;
  }
  if (count == 1) {
    return 0;
  }
  if (elements[1] == value) {
    return first + 1;
  }
  if (count == 2) {
    return 0;
  }
  return elements[2] == value ? first + 2 : 0;
}

}  // namespace seq_search::inline v1::detail::SEQ_SEARCH_TARGET

#endif  // C++20
