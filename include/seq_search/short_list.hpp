// SPDX-License-Identifier: MIT
#pragma once

// The reads every search is made of, in the vocabulary of vectors.hpp,
// and the search of a short list, compiled where it is called: 32-bit
// lists of up to 16 elements and lists of up to 64 bytes of any lane type,
// and the first 16 bytes of a longer list, compared before the call that
// searches the rest (find_in_front).  The library's scans use the same
// reads, with wider vectors.  Every function is always inlined, in the
// namespace of the caller's instruction sets (target.hpp).

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "seq_search/integer_array.hpp"
#include "seq_search/target.hpp"
#include "seq_search/vectors.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace SEQ_SEARCH_TARGET {

// Lists shorter than this are searched where the search is called: a call
// into the library would cost more than comparing them.
inline constexpr std::int32_t inline_list_length = 17;

// Lists of up to this many bytes are compared where find is called: a
// call into the library would cost more than the four reads.
inline constexpr std::size_t short_find_bytes = 64;

// Whether an element answers a question: equals it, when the question is
// a value of the element's type, or holds it, when it is one of
// vectors.hpp's questions.
template <typename Element, typename Question>
[[nodiscard, gnu::always_inline]] constexpr bool answers(Element element,
                                                         const Question& question) noexcept {
  if constexpr (std::is_same_v<Element, Question>) {
    return element == question;
  } else {
    return question.holds(element);
  }
}

// The element at `offset`: through a copy at run time, as the vectors
// read (any alignment, and storage of another type of the lane's width).
template <typename Element>
[[nodiscard, gnu::always_inline]] constexpr Element element_at(const Element* elements,
                                                               std::size_t offset) noexcept {
  if (__builtin_is_constant_evaluated()) {
    return elements[offset];
  }
  Element element;
  __builtin_memcpy(&element, elements + offset, sizeof element);
  return element;
}

// The offset of the first of the `count` elements from `elements` that
// answers `question`, or `count` when none does, one at a time: the
// search without vectors, of lists shorter than the narrowest read, and
// of constant evaluation.
template <typename Element, typename Question>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_one_by_one(
    const Element* elements, std::size_t count, const Question& question) noexcept {
  for (std::size_t offset = 0; offset < count; ++offset) {
    if (answers(element_at(elements, offset), question)) {
      return offset;  // the first match: duplicates resolve to the lowest offset
    }
  }
  return count;
}

// The same for the last, or `count` when none answers.
template <typename Element, typename Question>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_last_one_by_one(
    const Element* elements, std::size_t count, const Question& question) noexcept {
  for (std::size_t offset = count; offset-- > 0;) {
    if (answers(element_at(elements, offset), question)) {
      return offset;
    }
  }
  return count;
}

// How many answer.
template <typename Element, typename Question>
[[nodiscard, gnu::always_inline]] constexpr std::size_t count_one_by_one(
    const Element* elements, std::size_t count, const Question& question) noexcept {
  std::size_t answering = 0;
  for (std::size_t offset = 0; offset < count; ++offset) {
    answering += answers(element_at(elements, offset), question) ? 1U : 0U;
  }
  return answering;
}

template <typename Operations>
inline constexpr std::size_t lanes_per_read = Operations::vector_bytes /
                                              sizeof(typename Operations::lane);

// The lane of the first match in a summary's non-zero `bits`.
template <typename Operations>
[[nodiscard, gnu::always_inline]] inline std::size_t lowest_lane(std::uint64_t bits) noexcept {
  // Unsigned: the count is never negative, and needs no sign extension.
  return static_cast<unsigned>(__builtin_ctzll(bits)) / Operations::bits_per_lane;
}

// The lane of the last match.
template <typename Operations>
[[nodiscard, gnu::always_inline]] inline std::size_t highest_lane(std::uint64_t bits) noexcept {
  return (63U - static_cast<unsigned>(__builtin_clzll(bits))) / Operations::bits_per_lane;
}

// Whether bit_count below takes shifts and adds, not an instruction.
#if defined(__x86_64__) && !defined(__POPCNT__)
inline constexpr bool bit_count_by_arithmetic = true;
#else
inline constexpr bool bit_count_by_arithmetic = false;
#endif

// How many bits of `bits` are set: the processor's instruction where the
// target has one; else, on x86-64 without POPCNT, a few shifts and adds
// (the builtin would call libgcc, which took a count of 16 32-bit
// elements from 7 to 22 ns).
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

// Where the `reads` reads of a list of `count` lanes lie, one read of
// `lanes` each: the front half from 0 at `step` apart, the back half
// ending at the last lane, at `step` apart too.  Two ways to choose the
// step:
// - spread, for lanes <= count <= reads * lanes: a (reads - 1)th of what
//   the last read leaves after the first, rounded up, so that every read
//   starts inside the list and at most where the reads before it end, and
//   those cover every lane below it;
// - end to end, for reads / 2 * lanes <= count <= reads * lanes: a whole
//   read, with no arithmetic, each half of the reads a run of vectors.
// At reads * lanes the two are the same.
struct read_places {
  std::size_t step;
  std::size_t last;  // where the last read starts: count - lanes
};

enum class spacing { spread, end_to_end };

template <std::size_t reads, spacing kind>
[[nodiscard, gnu::always_inline]] constexpr read_places places_for(std::size_t count,
                                                                   std::size_t lanes) noexcept {
  const std::size_t last = count - lanes;
  if constexpr (kind == spacing::end_to_end || reads == 2) {
    return {lanes, last};
  } else {
    return {(last + reads - 2) / (reads - 1), last};
  }
}

template <std::size_t reads>
[[nodiscard, gnu::always_inline]] constexpr std::size_t place_of(read_places places,
                                                                 std::size_t read) noexcept {
  return read < reads / 2 ? read * places.step : places.last - (reads - 1 - read) * places.step;
}

// Whether the reads lie so for every count from `smallest` to
// reads * lanes: the first at 0, each starting inside the list and where
// the reads before it end or below, and together covering the list.
template <std::size_t reads, spacing kind>
[[nodiscard]] consteval bool reads_cover(std::size_t lanes, std::size_t smallest) {
  for (std::size_t count = smallest; count <= reads * lanes; ++count) {
    const read_places places = places_for<reads, kind>(count, lanes);
    if (place_of<reads>(places, 0) != 0) {
      return false;
    }
    std::size_t covered = lanes;
    for (std::size_t read = 1; read < reads; ++read) {
      const std::size_t here = place_of<reads>(places, read);
      if (here > places.last || here > covered) {
        return false;
      }
      covered = here + lanes > covered ? here + lanes : covered;
    }
    if (covered != count) {
      return false;
    }
  }
  return true;
}
// Spread, two and four reads serve lists from one read on (the inline
// search); end to end, lists from half as many reads on (the scans).
constexpr auto spread = spacing::spread;
constexpr auto end_to_end = spacing::end_to_end;
static_assert(reads_cover<2, spread>(1, 1) && reads_cover<2, spread>(16, 16) &&
              reads_cover<2, spread>(64, 64));
static_assert(reads_cover<4, spread>(1, 1) && reads_cover<4, spread>(2, 2) &&
              reads_cover<4, spread>(16, 16) && reads_cover<4, spread>(64, 64));
static_assert(reads_cover<4, end_to_end>(1, 2) && reads_cover<4, end_to_end>(16, 32) &&
              reads_cover<6, end_to_end>(2, 6) && reads_cover<6, end_to_end>(16, 48) &&
              reads_cover<8, end_to_end>(2, 8) && reads_cover<8, end_to_end>(64, 256) &&
              reads_cover<16, end_to_end>(4, 32) && reads_cover<16, end_to_end>(64, 512));

// The order in which reads are written, and so made: from the lowest
// address up, or from the highest down for a list read downwards, whose
// reads then run one way throughout, as the processor's prefetchers
// follow them.  (find_last's blocks, taken downwards but read upwards
// within, took 1.6 to 1.8 times find's time on 100,000,000 elements
// mirrored, from memory, and 1.1 to 1.5 on 1,000,000; read downwards
// within too, 0.97 to 1.06 and 1.00 to 1.03.)
enum class direction { upward, downward };

// The summaries of the `n` reads from read `first` on, each read once and
// kept: a match is then looked for in what was tested, never in a second
// read of the list.  Another thread may write the list meanwhile (a
// mapped file, an array whose owner let go of it), and a second read
// could then hold no match, whose lowest lane is undefined.
template <typename Operations, std::size_t from, std::size_t n>
struct tested_reads {
  static constexpr std::size_t first = from;
  typename Operations::summary of[n];

  [[nodiscard, gnu::always_inline]] const typename Operations::summary& read(
      std::size_t index) const noexcept {
    return of[index - first];
  }
};

// The merged summary of the `n` tested reads from read `from` on.
template <typename Operations, std::size_t from, std::size_t n, direction order, typename Tested>
[[nodiscard, gnu::always_inline]] inline auto summary_of(const Tested& tested) noexcept {
  if constexpr (n == 1) {
    return tested.read(from);
  } else {
    constexpr std::size_t half = n / 2;
    if constexpr (order == direction::upward) {
      return Operations::merge(summary_of<Operations, from, half, order>(tested),
                               summary_of<Operations, from + half, n - half, order>(tested));
    } else {
      // Named in turn: the order of a call's arguments is the compiler's.
      const auto higher = summary_of<Operations, from + half, n - half, order>(tested);
      const auto lower = summary_of<Operations, from, half, order>(tested);
      return Operations::merge(higher, lower);
    }
  }
}

// The same while the reads are made: each read's summary kept in
// `tested` as it is made, in the order of the merges (each pair merged
// as soon as both are read, which keeps few summaries waiting).
template <typename Operations, std::size_t reads, std::size_t from, std::size_t n, direction order,
          typename Tested>
[[nodiscard, gnu::always_inline]] inline auto summary_of_reads(
    Tested& tested, const typename Operations::lane* elements, read_places places,
    typename Operations::needle_type needle) noexcept {
  if constexpr (n == 1) {
    return tested.of[from - Tested::first] =
               Operations::test(elements + place_of<reads>(places, from), needle);
  } else {
    constexpr std::size_t half = n / 2;
    if constexpr (order == direction::upward) {
      const auto lower =
          summary_of_reads<Operations, reads, from, half, order>(tested, elements, places, needle);
      const auto higher = summary_of_reads<Operations, reads, from + half, n - half, order>(
          tested, elements, places, needle);
      return Operations::merge(lower, higher);
    } else {
      const auto higher = summary_of_reads<Operations, reads, from + half, n - half, order>(
          tested, elements, places, needle);
      const auto lower =
          summary_of_reads<Operations, reads, from, half, order>(tested, elements, places, needle);
      return Operations::merge(higher, lower);
    }
  }
}

// Whether any of the `n` reads from read `from` on holds a match, each
// read made once and its summary kept in `tested`: their summaries merged
// `group` at a time, and the tests OR-ed, for one branch.
template <typename Operations, std::size_t reads, std::size_t from, std::size_t n,
          std::size_t group, direction order = direction::upward, typename Tested>
[[nodiscard, gnu::always_inline]] inline bool has_match(
    Tested& tested, const typename Operations::lane* elements, read_places places,
    typename Operations::needle_type needle) noexcept {
  // NOLINTNEXTLINE(bugprone-branch-clone): the two are one where n is group
  constexpr std::size_t size = n < group ? n : group;
  // The group tested first: the lowest reads, or the highest.
  constexpr std::size_t start = order == direction::upward ? from : from + n - size;
  bool found = Operations::any(
      summary_of_reads<Operations, reads, start, size, order>(tested, elements, places, needle));
  if constexpr (size < n) {
    constexpr std::size_t rest = order == direction::upward ? from + size : from;
    found |= has_match<Operations, reads, rest, n - size, group, order>(tested, elements, places,
                                                                        needle);
  }
  return found;
}

// The offset of the first match among the `n` tested reads from read
// `from` on, which hold one: the half that holds it, and so on down to
// one read, which takes as many tests as halvings.  The first read with a
// match holds the first match, since the reads before it cover every lane
// below it.  Each half's summary is a part of the merged one already
// tested: where the compiler still holds it, it is not made again.
template <typename Operations, std::size_t reads, std::size_t from, std::size_t n, typename Tested>
[[nodiscard, gnu::always_inline]] inline std::size_t first_match(const Tested& tested,
                                                                 read_places places) noexcept {
  if constexpr (n == 1) {
    return place_of<reads>(places, from) +
           lowest_lane<Operations>(Operations::bits(tested.read(from)));
  } else {
    constexpr std::size_t half = n / 2;
    if (Operations::any(summary_of<Operations, from, half, direction::upward>(tested))) {
      return first_match<Operations, reads, from, half>(tested, places);
    }
    return first_match<Operations, reads, from + half, n - half>(tested, places);
  }
}

// The offset of the last match among the `n` tested reads from read
// `from` on, which hold one: first_match mirrored.  The last read with a
// match holds the last match, since the reads after it cover every lane
// above it.
template <typename Operations, std::size_t reads, std::size_t from, std::size_t n, typename Tested>
[[nodiscard, gnu::always_inline]] inline std::size_t last_match(const Tested& tested,
                                                                read_places places) noexcept {
  if constexpr (n == 1) {
    return place_of<reads>(places, from) +
           highest_lane<Operations>(Operations::bits(tested.read(from)));
  } else {
    constexpr std::size_t half = n / 2;
    if (Operations::any(
            summary_of<Operations, from + half, n - half, direction::downward>(tested))) {
      return last_match<Operations, reads, from + half, n - half>(tested, places);
    }
    return last_match<Operations, reads, from, half>(tested, places);
  }
}

// The offset of the first (or, with `last`, the last) match among the `n`
// reads from read `first` on, or `none`: each read once, tested `group`
// summaries at a time, the match then found in what was tested.
template <typename Operations, std::size_t reads, std::size_t first, std::size_t n,
          std::size_t group, bool last = false>
[[nodiscard, gnu::always_inline]] inline std::size_t match_among(
    const typename Operations::lane* elements, read_places places,
    typename Operations::needle_type needle, std::size_t none) noexcept {
  constexpr direction order = last ? direction::downward : direction::upward;
  tested_reads<Operations, first, n> tested;
  if (!has_match<Operations, reads, first, n, group, order>(tested, elements, places, needle)) {
    return none;
  }
  if constexpr (last) {
    return last_match<Operations, reads, first, n>(tested, places);
  } else {
    return first_match<Operations, reads, first, n>(tested, places);
  }
}

// Whether `reads` reads are tested in two halves, the front one first
// (the back one for the last match), rather than in one test: where they
// come to 384 bytes or more (6, 8 or 16 of AVX-512's vectors).  A match in
// the front half then costs half the reads (the match in the middle, on
// AVX-512: 1,000 bytes 7.1 to 5.6 ns, 100 32-bit integers 4.6 to 3.1), and
// a list with none measured the same within 3%.  (At 256 bytes, the last
// match took longer; six reads tested at once, a match in the middle of
// 100 32-bit integers took 3.0 ns, and 2.2 in halves.)
template <typename Operations, std::size_t reads>
inline constexpr bool in_halves = (reads * Operations::vector_bytes >= 384);

// The offset of the first of the `count` lanes from `elements` that
// equals the needle, or `count`, for one to `reads` reads' worth of lanes.
// The front read first: a match there is found before the rest is read.
// Then the other reads together, in one test, or in halves (in_halves).
template <typename Operations, std::size_t reads, spacing kind = spacing::spread>
[[nodiscard, gnu::always_inline]] inline std::size_t find_in_reads(
    const typename Operations::lane* elements, std::size_t count,
    typename Operations::needle_type needle) noexcept {
  if (const std::uint64_t bits = Operations::bits(Operations::test(elements, needle)); bits != 0) {
    return lowest_lane<Operations>(bits);
  }
  const read_places places = places_for<reads, kind>(count, lanes_per_read<Operations>);
  // The first of the reads tested last: the back half's, or the one after
  // the front read.
  constexpr std::size_t back = in_halves<Operations, reads> ? reads / 2 : 1;
  if constexpr (back > 1) {
    if (const std::size_t found =
            match_among<Operations, reads, 1, back - 1, reads>(elements, places, needle, count);
        found != count) {
      return found;
    }
  }
  return match_among<Operations, reads, back, reads - back, reads>(elements, places, needle, count);
}

// The offset of the last of the `count` lanes from `elements` that
// answers, or `count`: find_in_reads mirrored, the back read first.
template <typename Operations, std::size_t reads, spacing kind = spacing::spread>
[[nodiscard, gnu::always_inline]] inline std::size_t find_last_in_reads(
    const typename Operations::lane* elements, std::size_t count,
    typename Operations::needle_type needle) noexcept {
  const read_places places = places_for<reads, kind>(count, lanes_per_read<Operations>);
  if (const std::uint64_t bits = Operations::bits(Operations::test(elements + places.last, needle));
      bits != 0) {
    return places.last + highest_lane<Operations>(bits);
  }
  // How many reads, from the first, are tested last: the front half, or
  // all but the back read.
  constexpr std::size_t front = in_halves<Operations, reads> ? reads / 2 : reads - 1;
  if constexpr (front < reads - 1) {
    if (const std::size_t found =
            match_among<Operations, reads, front, reads - 1 - front, reads, true>(elements, places,
                                                                                  needle, count);
        found != count) {
      return found;
    }
  }
  return match_among<Operations, reads, 0, front, reads, true>(elements, places, needle, count);
}

// The bits set in a count's reads.  Where bits are counted by arithmetic,
// reads of up to 16 bits are gathered into 64-bit words, each counted
// once: counted read by read, 16 32-bit elements took 5.3 ns against 2.4.
// (A count's reads are at most four, one word, and the compilers see
// that the word is never full before the last.)  Where an instruction
// counts them, each read is counted as it comes (a gathering version
// measured slower there).
template <typename Operations>
class bits_of_reads {
 public:
  [[gnu::always_inline]] void add(std::uint64_t bits) noexcept {
    if constexpr (gathered) {
      if (shift_ == 64) {
        set_ += bit_count(word_);
        word_ = 0;
        shift_ = 0;
      }
      word_ |= bits << shift_;
      shift_ += read_bits;
    } else {
      set_ += bit_count(bits);
    }
  }
  [[nodiscard, gnu::always_inline]] std::size_t set() const noexcept {
    return gathered ? set_ + bit_count(word_) : set_;
  }

 private:
  static constexpr std::size_t read_bits = lanes_per_read<Operations> * Operations::bits_per_lane;
  // 16 bits or fewer a read: 64 is then a whole number of reads.
  static constexpr bool gathered =
      bit_count_by_arithmetic && read_bits <= 16 && 64 % read_bits == 0;
  std::uint64_t word_ = 0;
  std::size_t shift_ = 0;
  std::size_t set_ = 0;
};

// How many of the `count` lanes from `offset` on answer, of a list of at
// least one read and at most four: reads end to end, then the one that
// ends at the last lane, without the lanes the others counted.
template <typename Operations>
[[nodiscard, gnu::always_inline]] inline std::size_t count_from(
    const typename Operations::lane* elements, std::size_t count, std::size_t offset,
    typename Operations::needle_type needle) noexcept {
  constexpr std::size_t lanes = lanes_per_read<Operations>;
  bits_of_reads<Operations> bits_set;
  for (; count - offset >= lanes; offset += lanes) {
    bits_set.add(Operations::bits(Operations::test(elements + offset, needle)));
  }
  if (offset < count) {
    const std::size_t last = count - lanes;
    const std::uint64_t bits = Operations::bits(Operations::test(elements + last, needle));
    bits_set.add(bits >> ((offset - last) * Operations::bits_per_lane));
  }
  return bits_set.set() / Operations::bits_per_lane;
}

// The same for any count up to `reads` reads: in `reads` reads from one
// read's worth on, and below that with the narrower operations in two, or
// one element at a time where there are none.  Each way makes its needle
// itself, so that a list too short for vectors makes none (a needle made
// for every list took a one-element search from 1.9 to 2.2 ns).
template <typename Operations, std::size_t reads, typename Lane, typename Value>
[[nodiscard, gnu::always_inline]] inline std::size_t find_up_to(const Lane* elements,
                                                                std::size_t count,
                                                                const Value& value) noexcept {
  if constexpr (std::is_void_v<Operations>) {
    return find_one_by_one(elements, count, value);
  } else {
    if (count >= lanes_per_read<Operations>) {
      return find_in_reads<Operations, reads>(elements, count, Operations::needle(value));
    }
    return find_up_to<typename Operations::narrower, 2>(elements, count, value);
  }
}

// find_last and count the same way, by whole reads down to narrower ones.
template <typename Operations, std::size_t reads, typename Lane, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t find_last_up_to(
    const Lane* elements, std::size_t count, const Question& question) noexcept {
  if constexpr (std::is_void_v<Operations>) {
    return find_last_one_by_one(elements, count, question);
  } else {
    if (count >= lanes_per_read<Operations>) {
      return find_last_in_reads<Operations, reads>(elements, count, Operations::needle(question));
    }
    return find_last_up_to<typename Operations::narrower, 2>(elements, count, question);
  }
}
template <typename Operations, typename Lane, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t count_up_to(
    const Lane* elements, std::size_t count, const Question& question) noexcept {
  if constexpr (std::is_void_v<Operations>) {
    return count_one_by_one(elements, count, question);
  } else {
    if (count >= lanes_per_read<Operations>) {
      return count_from<Operations>(elements, count, 0, Operations::needle(question));
    }
    return count_up_to<typename Operations::narrower>(elements, count, question);
  }
}

// The inline operations that ask `Question` of lanes of type Lane: the
// equality operations for a value of the lane's type, which compare
// best, and vectors.hpp's questions asked through them otherwise.
template <typename Lane, typename Question>
using short_operations_for =
    std::conditional_t<std::is_same_v<Lane, Question>, short_list_operations<Lane>,
                       asking_t<short_list_operations<Lane>, Question>>;

// The search of a list of up to short_find_bytes, where it is called:
// four reads from 16 bytes on, two reads of 8 or 4 bytes below that, and
// one at a time under 4 bytes and without vectors.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_short(const Lane* elements,
                                                                std::size_t count,
                                                                Lane value) noexcept {
  return find_up_to<short_list_operations<Lane>, 4>(elements, count, value);
}

// A longer list's front is compared here before the library reads the
// rest: a match there is found without the call.  One vector's worth of
// lanes, or one lane without vectors.
template <typename Operations>
struct front_of {
  static constexpr std::size_t lanes = lanes_per_read<Operations>;
};
template <>
struct front_of<void> {
  static constexpr std::size_t lanes = 1;
};
template <typename Lane>
inline constexpr std::size_t front_lanes = front_of<short_list_operations<Lane>>::lanes;

// The offset of the first of the front_lanes<Lane> lanes from `elements`
// that answers `question` (a value: equal to it), or front_lanes<Lane>
// when none does.  (So a match is the branch not taken after the test:
// testing the bits alone took a first-element match from 1.15 to 1.58 ns
// at 16 64-bit elements.)
template <typename Lane, typename Question>
[[nodiscard, gnu::always_inline]] inline std::size_t find_in_front(
    const Lane* elements, const Question& question) noexcept {
  using operations = short_operations_for<Lane, Question>;
  if constexpr (std::is_void_v<operations>) {
    return find_one_by_one(elements, 1, question);
  } else {
    const std::uint64_t bits =
        operations::bits(operations::test(elements, operations::needle(question)));
    return bits != 0 ? lowest_lane<operations>(bits) : front_lanes<Lane>;
  }
}

// The same mirrored: the offset of the last of the front_lanes<Lane>
// lanes from `back` equal to `value`, or front_lanes<Lane> when none is.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_last_in_back(const Lane* back,
                                                                       Lane value) noexcept {
  using operations = short_list_operations<Lane>;
  if constexpr (std::is_void_v<operations>) {
    return find_last_one_by_one(back, 1, value);
  } else {
    const std::uint64_t bits = operations::bits(operations::test(back, operations::needle(value)));
    return bits != 0 ? highest_lane<operations>(bits) : front_lanes<Lane>;
  }
}

// The index of the element `offset` places into a list whose first index
// is `first` and which has `count` elements, or 0 when offset is count:
// the answer of an index search from a find's.  offset < count, so the
// index is at most the list's last.
[[nodiscard, gnu::always_inline]] inline std::int32_t index_at(std::int32_t first,
                                                               std::size_t offset,
                                                               std::size_t count) noexcept {
  return offset < count ? static_cast<std::int32_t>(first + static_cast<std::int64_t>(offset)) : 0;
}

// index_at without a branch, for the answer of the library's find past a
// longer list's front.  The index is made in 32-bit unsigned arithmetic,
// which wraps where first + count passes the largest index, and kept only
// where offset < count, when it is an element's index and fits; else 0.
// So a match past the front takes no branch after the call: with the
// branch, sequential_search of 17 elements took 2.04 ns with the match in
// the middle, 1.77 without, and of 48 and 64 with the match a quarter in,
// 2.03 and 1.78.  Lists of up to 16 elements keep index_at, whose branch
// took a first match from 1.02 to 0.91 ns.
[[nodiscard, gnu::always_inline]] inline std::int32_t index_at_without_branch(
    std::int32_t first, std::size_t offset, std::size_t count) noexcept {
  const std::uint32_t index =
      static_cast<std::uint32_t>(first) + static_cast<std::uint32_t>(offset);
  const std::uint32_t kept = 0U - static_cast<std::uint32_t>(offset < count);
  return static_cast<std::int32_t>(index & kept);
}

// The index of the first element of `list`, of 4 to 16 elements, equal to
// `value`, or 0 when none is.  An int32_t is read as its unsigned type.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_four_to_sixteen(
    const integer_array& list, std::int32_t value) noexcept {
  const auto count = static_cast<std::size_t>(list.last - list.first) + 1;
  const std::size_t offset = find_short(reinterpret_cast<const std::uint32_t*>(list.elements),
                                        count, static_cast<std::uint32_t>(value));
  return index_at(list.first, offset, count);
}

// The same for 0 .. 3 elements, each compared in turn: written out, since
// a loop costs more to enter than these few comparisons.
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

}  // namespace SEQ_SEARCH_TARGET
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif  // C++20
