// SPDX-License-Identifier: MIT
#pragma once

// The block loop shared by every vector scan and every lane type, written
// in the operations of vectors.hpp and the reads of short_list.hpp, as the
// inline search is.  Each scan_<set>.cpp file is compiled for its own
// instruction set and instantiates the loop on its set's operations,
// through a type of its own in an unnamed namespace.  Nothing of such a
// file may reach the linker as an inline function that other files also
// emit, or the linker could keep the wide copy for every caller: so these
// files use only intrinsics, builtins, always-inlined functions and
// templates instantiated on their own types, which stay local to the file
// (a test reads their symbols).
//
// Every load is of whole vectors inside the list, so none can fault: the
// offsets below are kept within the list by the loop's own conditions.  A
// list of one to eight vectors is read in 2, 4, 6 or 8 reads from both ends
// (short_list.hpp); a longer one as its first vector, tested before
// anything else is read, then blocks, aligned to the vectors where the
// list is aligned to its lanes, then what is left (up to 16 vectors) from
// both ends again.  Reads of 384 bytes or more are tested in two halves,
// the front one first.  Elements read twice did not match the first time.
// (The inline find has compared the list's first 16 bytes before it calls
// the library.)

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "seq_search/scan.hpp"
#include "seq_search/short_list.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// The operations and reads of the instruction sets this file is compiled
// for.
namespace vectors = detail::SEQ_SEARCH_TARGET;

// Summaries merged into one test at a time in a block.  (Merging more
// vectors into one test measured slower when the list is read from the
// level-2 cache.)
inline constexpr std::size_t tested_vectors = 4;

// Vectors read per step of a long list's loop: a 64-byte line's worth of
// summaries, at most 16 vectors.
template <typename Operations>
inline constexpr std::size_t block_reads = Operations::vector_bytes >= 64 ? 16 : 8;

// Which match a read pattern reports: the first, or the last.
enum class which_match { first, last };

template <typename Operations, std::size_t reads, which_match which>
[[gnu::always_inline]] inline std::size_t match_in_reads(const typename Operations::lane* elements,
                                                         std::size_t count,
                                                         typename Operations::needle_type needle) {
  // The reads lie end to end, at no cost in arithmetic (a spread of eight
  // took a middle match in 64 32-bit elements from 5.0 to 6.3 ns).
  constexpr auto end_to_end = vectors::spacing::end_to_end;
  if constexpr (which == which_match::first) {
    return vectors::find_in_reads<Operations, reads, end_to_end>(elements, count, needle);
  } else {
    return vectors::find_last_in_reads<Operations, reads, end_to_end>(elements, count, needle);
  }
}

// Which size of reads find_in_rest tries first: the fewest, for a short
// list, or, for the rest of a long list after its blocks (as often long
// as short), the most.  Each size tried before the one that serves is a
// branch taken, and on AVX-512 the rest of 512 bytes or more came after
// four: with the most first, find of 1,000 bytes took 3.2 ns, not 4.0,
// with the match in the middle (0.88 of memchr, not 1.17), and of 100
// 64-bit integers 3.1, not 3.6.  With AVX2 and SSE2, whose rest is at
// most eight reads, the order measured the same, and stays.
enum class rest_order { fewest_first, most_first };

// Whether a short list of five or six vectors is read in six reads, not
// eight: where six are tested in halves (AVX-512's), as eight are, and
// the two reads that would cover the same lanes twice are saved.  The
// binaries in turn, 100 32-bit integers: no match 3.2 to 2.75 ns (1.04 to
// 0.88 of wmemchr), the match last 3.35 to 3.0, in the middle 2.4 to 2.1.
// Six reads tested at once, as AVX2's and SSE2's would be, took the
// match in the middle from 2.7 to 3.0 ns, and their sets keep eight.
template <typename Operations>
inline constexpr bool six_reads_serve = vectors::in_halves<Operations, 6>;

// The `count` elements from `elements`, one to most_reads (8 or 16)
// vectors' worth: 2, 4, 6 (six_reads_serve), 8 or 16 reads from both
// ends, each count at least half its reads' worth.  The offset of the
// first (or last) match, or count.
template <typename Operations, std::size_t most_reads, which_match which = which_match::first,
          rest_order order = rest_order::fewest_first>
[[gnu::always_inline]] inline std::size_t find_in_rest(const typename Operations::lane* elements,
                                                       std::size_t count,
                                                       typename Operations::needle_type needle) {
  static_assert(most_reads == 8 || most_reads == 16);
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  if constexpr (order == rest_order::most_first && most_reads == 16) {
    if (count > 8 * lanes) [[likely]] {
      return match_in_reads<Operations, 16, which>(elements, count, needle);
    }
    if (count > 4 * lanes) {
      return match_in_reads<Operations, 8, which>(elements, count, needle);
    }
    if (count > 2 * lanes) {
      return match_in_reads<Operations, 4, which>(elements, count, needle);
    }
    return match_in_reads<Operations, 2, which>(elements, count, needle);
  }
  if (count <= 2 * lanes) {
    return match_in_reads<Operations, 2, which>(elements, count, needle);
  }
  if constexpr (six_reads_serve<Operations>) {
    // Four reads laid out as the path that falls through, as they were
    // before six reads came in: where the compiler put the test for six
    // first, a 16-bit predicate search of 100 elements (four reads) took
    // 3.2 ns, not 2.8.  (Laid out so, SSE2's searches of 100 elements
    // took 5 to 10% longer: the other sets keep the order below.)
    if (count > 4 * lanes) [[unlikely]] {
      if (count <= 6 * lanes) {
        return match_in_reads<Operations, 6, which>(elements, count, needle);
      }
      if (most_reads == 8 || count <= 8 * lanes) {
        return match_in_reads<Operations, 8, which>(elements, count, needle);
      }
      return match_in_reads<Operations, most_reads, which>(elements, count, needle);
    }
    return match_in_reads<Operations, 4, which>(elements, count, needle);
  }
  if (count <= 4 * lanes) {
    return match_in_reads<Operations, 4, which>(elements, count, needle);
  }
  if (most_reads == 8 || count <= 8 * lanes) {
    return match_in_reads<Operations, 8, which>(elements, count, needle);
  }
  return match_in_reads<Operations, most_reads, which>(elements, count, needle);
}

// The first (or last) match among the `n` reads of a block from read
// `first` on, as an offset into the block, or the block's lanes when
// none: one test of their summaries, then, on a match, the summaries
// kept, halved down to the one that holds it.
template <typename Operations, which_match which, std::size_t first, std::size_t n>
[[gnu::always_inline]] inline std::size_t match_in_block_part(
    const typename Operations::lane* at, typename Operations::needle_type needle) {
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  constexpr std::size_t reads = block_reads<Operations>;
  constexpr vectors::read_places block{lanes, reads * lanes - lanes};
  return vectors::match_among<Operations, reads, first, n, tested_vectors,
                              which == which_match::last>(at, block, needle, reads * lanes);
}

// Whether a block is tested a half at a time: where each half would be
// tested in halves as the rest of a list is (in_halves: AVX-512's halves,
// 512 bytes; AVX2's are 128).  A match in the half tested first (the
// front one, or the back one for the last match) then costs half the
// reads (find, a match in the middle of 1,000 32-bit integers: 8.2 to
// 6.8 ns; 1,000 16-bit, not-equal: 9.0 to 6.9 ns), and a list with none
// measured the same.  Other sets test a block at once: the same code
// through match_in_block_part took find and find_last with SSE2 a fifth
// longer on 1,000 16-bit integers.
template <typename Operations>
inline constexpr bool block_in_halves = vectors::in_halves<Operations, block_reads<Operations> / 2>;

// The first (or last) match in the block at `at`, tested in halves, as an
// offset into the block, or the block's lanes when none.
template <typename Operations, which_match which>
[[gnu::always_inline]] inline std::size_t match_in_halves(const typename Operations::lane* at,
                                                          typename Operations::needle_type needle) {
  static_assert(block_in_halves<Operations>);
  constexpr std::size_t half = block_reads<Operations> / 2;
  constexpr std::size_t tested_first = which == which_match::first ? 0 : half;
  const std::size_t found = match_in_block_part<Operations, which, tested_first, half>(at, needle);
  if (found != 2 * half * vectors::lanes_per_read<Operations>) {
    return found;
  }
  return match_in_block_part<Operations, which, half - tested_first, half>(at, needle);
}

// The blocks of a long list from `offset` on, then the rest.  `aligned`:
// every block starts at an address aligned to the vectors, which the
// compiler may then assume.
template <typename Operations, bool aligned>
[[gnu::always_inline]] inline std::size_t find_in_blocks(const typename Operations::lane* elements,
                                                         std::size_t count, std::size_t offset,
                                                         typename Operations::needle_type needle) {
  using lane = typename Operations::lane;
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  constexpr std::size_t reads = block_reads<Operations>;
  constexpr std::size_t block_lanes = reads * lanes;
  // A block is its reads end to end.
  constexpr vectors::read_places block{lanes, block_lanes - lanes};
  // Whole blocks, each ending inside the list.
  while (count - offset >= block_lanes) {
    const lane* at = elements + offset;
    if constexpr (aligned) {
      at = static_cast<const lane*>(__builtin_assume_aligned(at, Operations::vector_bytes));
    }
    if constexpr (block_in_halves<Operations>) {
      if (const std::size_t found = match_in_halves<Operations, which_match::first>(at, needle);
          found != block_lanes) {
        return offset + found;
      }
    } else {
      // Tested here, not through match_among: compared with a "none"
      // that match_among returned, g++ laid out SSE2's and AVX2's loop
      // with its path without a match as a jump forward and a second
      // one back, two branches taken a block.
      vectors::tested_reads<Operations, 0, reads> tested;
      if (vectors::has_match<Operations, reads, 0, reads, tested_vectors>(tested, at, block,
                                                                          needle)) [[unlikely]] {
        return offset + vectors::first_match<Operations, reads, 0, reads>(tested, block);
      }
    }
    offset += block_lanes;
  }
  // The rest, fewer than a block's elements: the vector that ends at the
  // last element (one size of the rest in eight or sixteen), or the rest
  // from both ends.
  if (count - offset <= lanes) [[unlikely]] {
    const std::size_t last_vector = count - lanes;
    const std::uint64_t bits = Operations::bits(Operations::test(elements + last_vector, needle));
    return bits != 0 ? last_vector + vectors::lowest_lane<Operations>(bits) : count;
  }
  // No match in the rest: offset + (count - offset), the count.
  return offset + find_in_rest<Operations, reads, which_match::first, rest_order::most_first>(
                      elements + offset, count - offset, needle);
}

// A list of more than eight vectors: its first vector, then blocks from
// the next aligned address on, or, when the list is not aligned to its
// lanes (so that no block can be aligned), from its second vector on.  A
// function of its own, reached by a jump: the registers its loop saves
// are then saved only for long lists.
template <typename Operations, typename Value>
[[gnu::noinline]] std::size_t find_in_long_list(const typename Operations::lane* elements,
                                                std::size_t count, Value value) noexcept {
  using lane = typename Operations::lane;
  constexpr std::size_t bytes = Operations::vector_bytes;
  const auto needle = Operations::needle(value);
  // The front first: a match there is found before more is read.
  if (const std::uint64_t bits = Operations::bits(Operations::test(elements, needle)); bits != 0) {
    return vectors::lowest_lane<Operations>(bits);
  }
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(elements);
  if (address % sizeof(lane) == 0) {
    // 1 .. a vector's worth of lanes to the next aligned address.
    const std::size_t to_aligned = (bytes - address % bytes) / sizeof(lane);
    return find_in_blocks<Operations, true>(elements, count, to_aligned, needle);
  }
  return find_in_blocks<Operations, false>(elements, count, vectors::lanes_per_read<Operations>,
                                           needle);
}

// The find of a set's operations: a find_function.  Never inlined, so
// that search_index, which calls it and then turns its offset into an
// index, holds no vector code and so sets up no frame aligned for vectors.
template <typename Operations, typename Value = typename Operations::lane>
[[gnu::noinline]] std::size_t find_in_list(const typename Operations::lane* elements,
                                           std::size_t count, Value value) noexcept {
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  if (count < lanes) [[unlikely]] {
    return vectors::find_up_to<typename Operations::narrower, 2>(elements, count, value);
  }
  if (count > 8 * lanes) [[unlikely]] {
    return find_in_long_list<Operations, Value>(elements, count, value);
  }
  return find_in_rest<Operations, 8>(elements, count, Operations::needle(value));
}

// find_in_blocks mirrored: the blocks that end at `end` and below, from
// the highest down, each read from its highest vector down, then the
// front.  The last match, or count.
template <typename Operations, bool aligned>
[[gnu::always_inline]] inline std::size_t find_last_in_blocks(
    const typename Operations::lane* elements, std::size_t count, std::size_t end,
    typename Operations::needle_type needle) {
  using lane = typename Operations::lane;
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  constexpr std::size_t reads = block_reads<Operations>;
  constexpr std::size_t block_lanes = reads * lanes;
  constexpr vectors::read_places block{lanes, block_lanes - lanes};
  while (end >= block_lanes) {
    const lane* at = elements + (end - block_lanes);
    if constexpr (aligned) {
      at = static_cast<const lane*>(__builtin_assume_aligned(at, Operations::vector_bytes));
    }
    if constexpr (block_in_halves<Operations>) {
      if (const std::size_t found = match_in_halves<Operations, which_match::last>(at, needle);
          found != block_lanes) {
        return end - block_lanes + found;
      }
    } else if (const std::size_t found =
                   vectors::match_among<Operations, reads, 0, reads, tested_vectors, true>(
                       at, block, needle, block_lanes);
               found != block_lanes) {
      return end - block_lanes + found;
    }
    end -= block_lanes;
  }
  if (end == 0) {
    return count;
  }
  // The list's first vector: the lanes of it from `end` on did not match.
  if (end <= lanes) [[unlikely]] {
    const std::uint64_t bits = Operations::bits(Operations::test(elements, needle));
    return bits != 0 ? vectors::highest_lane<Operations>(bits) : count;
  }
  const std::size_t found =
      find_in_rest<Operations, reads, which_match::last, rest_order::most_first>(elements, end,
                                                                                 needle);
  return found < end ? found : count;
}

// find_in_long_list mirrored: the last vector first, then blocks down
// from the highest aligned address in it, or, for a list not aligned to
// its lanes, from that vector's start.
template <typename Operations>
[[gnu::noinline]] std::size_t find_last_in_long_list(const typename Operations::lane* elements,
                                                     std::size_t count,
                                                     typename Operations::lane value) noexcept {
  using lane = typename Operations::lane;
  constexpr std::size_t bytes = Operations::vector_bytes;
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  const auto needle = Operations::needle(value);
  const std::size_t last = count - lanes;
  if (const std::uint64_t bits = Operations::bits(Operations::test(elements + last, needle));
      bits != 0) {
    return last + vectors::highest_lane<Operations>(bits);
  }
  const std::uintptr_t end_address = reinterpret_cast<std::uintptr_t>(elements + count);
  if (end_address % sizeof(lane) == 0) {
    // 0 .. less than a vector's worth of lanes down to an aligned address.
    const std::size_t from_aligned = end_address % bytes / sizeof(lane);
    return find_last_in_blocks<Operations, true>(elements, count, count - from_aligned, needle);
  }
  return find_last_in_blocks<Operations, false>(elements, count, last, needle);
}

// The find_last of a set's operations: find_in_list mirrored.
template <typename Operations>
[[gnu::noinline]] std::size_t find_last_in_list(const typename Operations::lane* elements,
                                                std::size_t count,
                                                typename Operations::lane value) noexcept {
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  if (count < lanes) [[unlikely]] {
    return vectors::find_last_up_to<typename Operations::narrower, 2>(elements, count, value);
  }
  if (count > 8 * lanes) [[unlikely]] {
    return find_last_in_long_list<Operations>(elements, count, value);
  }
  return find_in_rest<Operations, 8, which_match::last>(elements, count, Operations::needle(value));
}

// Vectors read per step of the count, each adding its comparison's lanes
// (minus one where a lane matches) to counters of the lanes' width.
inline constexpr std::size_t count_reads = 4;

// The sum of a vector's lanes: each pair of lanes added into one lane of
// twice their width, in the vector, down to 64-bit lanes, which are added
// one by one.  (One by one from the start, 64 byte lanes took longer than
// counting 1,000 bytes.)
template <typename Counters>
[[gnu::always_inline]] inline std::size_t sum_of_lanes(Counters counters) {
  using lane = std::remove_cvref_t<decltype(counters[0])>;
  if constexpr (sizeof(lane) == 8) {
    std::size_t sum = 0;
    for (std::size_t at = 0; at < sizeof(Counters) / sizeof(lane); ++at) {
      sum += counters[at];
    }
    return sum;
  } else {
    using wider_lane = unsigned_of_width<2 * sizeof(lane)>;
    using wider = vectors::vector_of<wider_lane, sizeof(Counters)>;
    constexpr unsigned bits = 8 * sizeof(lane);
    const auto pairs = reinterpret_cast<wider>(counters);
    return sum_of_lanes((pairs & wider_lane{(wider_lane{1} << bits) - 1}) + (pairs >> bits));
  }
}

// The comparisons of a step's reads added together, written out read by
// read: as a loop, a compiler that does not unroll it (g++ at -O2) makes
// it a branch per vector, which halves the pace.
template <typename Counters, typename Operations, std::size_t... read>
[[gnu::always_inline]] inline Counters step_masks(const typename Operations::lane* at,
                                                  const typename Operations::needle_type& needle,
                                                  std::index_sequence<read...>) {
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  return (reinterpret_cast<Counters>(Operations::mask(at + read * lanes, needle)) + ...);
}

// The same for operations whose summaries are zero exactly where a lane
// matches (AVX-512's integer lanes): each summary's unsigned minimum with
// 1, which is 1 where a lane does not match, added up.  Three operations
// a read, in vector registers, where a comparison into a mask register
// and an add under it measured slower.
template <typename Counters, typename Operations, std::size_t... read>
[[gnu::always_inline]] inline Counters step_misses(const typename Operations::lane* at,
                                                   const typename Operations::needle_type& needle,
                                                   typename Operations::summary one,
                                                   std::index_sequence<read...>) {
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  return (reinterpret_cast<Counters>(
              Operations::merge(Operations::test(at + read * lanes, needle), one)) +
          ...);
}

// The lanes of a list before its first address aligned to the vectors
// (none where it is aligned, or not aligned to its lanes): the count's
// steps then read whole lines, where a read across two lines takes the
// place of two.
template <typename Operations>
[[gnu::always_inline]] inline std::size_t lanes_to_aligned(
    const typename Operations::lane* elements) {
  using lane = typename Operations::lane;
  constexpr std::size_t bytes = Operations::vector_bytes;
  const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(elements);
  if (address % sizeof(lane) != 0) {
    return 0;
  }
  return (bytes - address % bytes) % bytes / sizeof(lane);
}

// How many of the `count` elements answer: the lanes before an aligned
// address from the first vector, then steps of count_reads vectors end
// to end, their comparisons subtracted from counters (or their misses
// added) that are added up before any could wrap, then the rest as
// count_from does.  Operations that ask a question (vectors.hpp's
// asking), which give its lanes, or whose summaries are zero where a lane
// matches.
template <typename Operations, typename Question>
[[gnu::noinline]] std::size_t count_in_list(const typename Operations::lane* elements,
                                            std::size_t count, Question question) noexcept {
  using lane = typename Operations::lane;
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  if (count < lanes) {
    return vectors::count_up_to<typename Operations::narrower>(elements, count, question);
  }
  using counters = vectors::vector_of<unsigned_of_width<sizeof(lane)>, Operations::vector_bytes>;
  constexpr bool counts_misses = requires { requires Operations::zero_where_equal; };
  constexpr std::size_t step_lanes = count_reads * lanes;
  // Each step adds at most count_reads to a counter.
  constexpr std::size_t steps_without_wrap = (sizeof(lane) == 1 ? 255 : 65535) / count_reads;
  const auto needle = Operations::needle(question);
  std::size_t total = 0;
  std::size_t offset = 0;
  if (count >= 2 * step_lanes) {
    offset = lanes_to_aligned<Operations>(elements);
    if (offset != 0) {
      const std::uint64_t bits = Operations::bits(Operations::test(elements, needle));
      const std::uint64_t before = (std::uint64_t{1} << (offset * Operations::bits_per_lane)) - 1;
      total = vectors::bit_count(bits & before) / Operations::bits_per_lane;
    }
  }
  while (count - offset >= step_lanes) {
    counters sums{};
    std::size_t steps = (count - offset) / step_lanes;
    steps = steps < steps_without_wrap ? steps : steps_without_wrap;
    const std::size_t lanes_read = steps * step_lanes;
    for (; steps > 0; --steps, offset += step_lanes) {
      if constexpr (counts_misses) {
        const auto one = reinterpret_cast<typename Operations::summary>(counters{} + 1);
        sums += step_misses<counters, Operations>(elements + offset, needle, one,
                                                  std::make_index_sequence<count_reads>{});
      } else {
        sums -= step_masks<counters, Operations>(elements + offset, needle,
                                                 std::make_index_sequence<count_reads>{});
      }
    }
    total += counts_misses ? lanes_read - sum_of_lanes(sums) : sum_of_lanes(sums);
  }
  return total + vectors::count_from<Operations>(elements, count, offset, needle);
}

// The question's value at `at`, read alone.  The caller wrote the values
// as its compiler chose, and a read across two of its writes waits until
// both are done; with the address hidden, the compiler cannot merge the
// reads of neighbouring values into one.
template <typename Lane>
[[gnu::always_inline]] inline Lane value_alone(const Lane* at) noexcept {
  asm("" : "+r"(at));
  return *at;
}

// A question of two integer lanes, made where they stay in the general
// registers it is passed in: made of two values as they are, g++ packed
// them into a vector register, stored it and read the two back (five
// instructions between the question's read and the scan).
template <typename Asked, typename Lane>
[[gnu::always_inline]] inline Asked two_lane_question(Lane first, Lane second) noexcept {
  if constexpr (std::integral<Lane>) {
    asm("" : "+r"(first), "+r"(second));
  }
  return Asked{first, second};
}

// One to four values asked as four, the missing ones repeating the
// first: one scan for three values and four.
template <typename Lane>
[[gnu::always_inline]] inline vectors::equal_to_any<Lane, 4> as_four_values(
    const lane_question<Lane>& question) noexcept {
  const Lane* value = question.value;
  const std::uint8_t given = question.values;
  const Lane first = value_alone(value);
  return {{first, given > 1 ? value_alone(value + 1) : first,
           given > 2 ? value_alone(value + 2) : first, given > 3 ? value_alone(value + 3) : first}};
}

// Three or four values, passed in registers: a function of its own, so
// that the four it keeps in memory, and the frame that holds them, are
// made for these questions alone, and find_if_in_list and find_any_of
// jump to every other scan without a frame.  Written here a lane each, as
// the scan reads them, and passed to it by reference: passed by value,
// the four were copied into place by reads wider than the writes that
// made them, which wait for those.
template <typename Operations, typename Lane = typename Operations::lane>
[[gnu::noinline]] std::size_t find_any_of_four(const Lane* elements, std::size_t count, Lane first,
                                               Lane second, Lane third, Lane fourth) noexcept {
  using asked = vectors::equal_to_any<Lane, 4>;
  const asked four{{first, second, third, fourth}};
  return find_in_list<Operations, const asked&>(elements, count, four);
}

// The first lane equal to any of four values, passed in registers (a
// find_any_of_function): values the caller did not have repeat the first.
// A value that repeats another asks nothing more, so values whose third
// and fourth repeat the first are two, or one, and scanned as such.
template <typename Operations, template <typename, typename> class Asking,
          typename Lane = typename Operations::lane>
std::size_t find_any_of(const Lane* elements, std::size_t count, Lane first, Lane second,
                        Lane third, Lane fourth) noexcept {
  if (third == first && fourth == first) {
    if (second == first) {
      return find_in_list<Operations>(elements, count, first);
    }
    using asked = vectors::equal_to_any<Lane, 2>;
    return find_in_list<Asking<Operations, asked>>(elements, count,
                                                   two_lane_question<asked>(first, second));
  }
  return find_any_of_four<Asking<Operations, vectors::equal_to_any<Lane, 4>>>(
      elements, count, first, second, third, fourth);
}

// The first lane past `bound`: above it or below it, in the unsigned
// order or the signed one (vectors.hpp's past_bound).
template <typename Operations, template <typename, typename> class Asking, bool above,
          bool as_signed, typename Lane>
std::size_t find_past(const Lane* elements, std::size_t count, Lane bound) noexcept {
  using asked = vectors::past_bound<Lane, above, as_signed>;
  return find_in_list<Asking<Operations, asked>>(elements, count, asked{bound});
}

// Integer bounds that reach an end of the unsigned order or of the
// signed one (the lanes' bits as two's complement), by one comparison
// with the other bound: x >= low is x > low - 1, and its outside x < low
// (low is not the order's least, or the bounds would take in every
// lane).  AVX-512's distance is then two operations a read, not three,
// and AVX2's signed comparison one.  Other bounds as a within or an
// outside.
template <typename Operations, template <typename, typename> class Asking, typename Lane>
std::size_t find_in_integer_bounds(const Lane* elements, std::size_t count, Lane low, Lane high,
                                   bool inside) noexcept {
  constexpr Lane greatest = static_cast<Lane>(~Lane{0});
  constexpr Lane signed_greatest = static_cast<Lane>(greatest >> 1);
  constexpr Lane signed_least = static_cast<Lane>(signed_greatest + 1);
  if (static_cast<Lane>(high - low) == greatest) {
    return inside ? 0 : count;  // every lane is within: the first, or none outside
  }
  const auto below_low = static_cast<Lane>(low - 1);
  const auto above_high = static_cast<Lane>(high + 1);
  if (high == greatest) {
    return inside ? find_past<Operations, Asking, true, false>(elements, count, below_low)
                  : find_past<Operations, Asking, false, false>(elements, count, low);
  }
  if (high == signed_greatest) {
    return inside ? find_past<Operations, Asking, true, true>(elements, count, below_low)
                  : find_past<Operations, Asking, false, true>(elements, count, low);
  }
  if (low == 0) {
    return inside ? find_past<Operations, Asking, false, false>(elements, count, above_high)
                  : find_past<Operations, Asking, true, false>(elements, count, high);
  }
  if (low == signed_least) {
    return inside ? find_past<Operations, Asking, false, true>(elements, count, above_high)
                  : find_past<Operations, Asking, true, true>(elements, count, high);
  }
  if (inside) {
    using asked = vectors::within<Lane>;
    return find_in_list<Asking<Operations, asked>>(elements, count,
                                                   two_lane_question<asked>(low, high));
  }
  using asked = vectors::outside<Lane>;
  return find_in_list<Asking<Operations, asked>>(elements, count,
                                                 two_lane_question<asked>(low, high));
}

// A within (or, not `inside`, an outside) of bounds from low to high.
// Bounds by one comparison where one decides them: bounds that are one
// value are equality or its opposite, and of floating-point bounds an
// infinite one needs no comparison (every number is on its side of it,
// and NaN fails the other; doubles with AVX2, the match in the middle
// of 1,000: greater-than from 1.13-1.26 of Highway's FindIf to
// 0.72-0.82, not-equal from 1.12-1.79 to 0.56-0.79).  Integer bounds as
// find_in_integer_bounds asks them.
template <typename Operations, template <typename, typename> class Asking, typename Lane>
std::size_t find_in_bounds(const Lane* elements, std::size_t count, Lane low, Lane high,
                           bool inside) noexcept {
  using vectors::one_comparison;
  if (low == high && inside) {
    return find_in_list<Operations>(elements, count, low);
  }
  if (low == high) {
    using asked = vectors::one_bound_question<Lane, one_comparison::equal, false>;
    return find_in_list<Asking<Operations, asked>>(elements, count, asked{low});
  }
  if constexpr (std::floating_point<Lane>) {
    constexpr Lane infinity = std::numeric_limits<Lane>::infinity();
    if (high == infinity) {
      using at_least = vectors::one_bound_question<Lane, one_comparison::at_least, true>;
      using below = vectors::one_bound_question<Lane, one_comparison::at_least, false>;
      return inside ? find_in_list<Asking<Operations, at_least>>(elements, count, at_least{low})
                    : find_in_list<Asking<Operations, below>>(elements, count, below{low});
    }
    if (low == -infinity) {
      using at_most = vectors::one_bound_question<Lane, one_comparison::at_most, true>;
      using above = vectors::one_bound_question<Lane, one_comparison::at_most, false>;
      return inside ? find_in_list<Asking<Operations, at_most>>(elements, count, at_most{high})
                    : find_in_list<Asking<Operations, above>>(elements, count, above{high});
    }
    if (inside) {
      using asked = vectors::within<Lane>;
      return find_in_list<Asking<Operations, asked>>(elements, count, asked{low, high});
    }
    using asked = vectors::outside<Lane>;
    return find_in_list<Asking<Operations, asked>>(elements, count, asked{low, high});
  } else {
    return find_in_integer_bounds<Operations, Asking>(elements, count, low, high, inside);
  }
}

// The find_if of a set: the question's kind chosen at run time, each
// scanned as find is, with the set's operations asking it (`Asking`).
// Equality with one value is find itself.
template <typename Operations, template <typename, typename> class Asking = vectors::asking,
          typename Lane = typename Operations::lane>
std::size_t find_if_in_list(const Lane* elements, std::size_t count,
                            const lane_question<Lane>& question) noexcept {
  const Lane* value = question.value;
  switch (question.kind) {
    case question_kind::within:
    case question_kind::outside:
      return find_in_bounds<Operations, Asking>(elements, count, value_alone(value),
                                                value_alone(value + 1),
                                                question.kind == question_kind::within);
    case question_kind::equal_to_any:
      break;
  }
  switch (question.values) {
    case 1:
      return find_in_list<Operations>(elements, count, value_alone(value));
    case 2: {
      using asked = vectors::equal_to_any<Lane, 2>;
      return find_in_list<Asking<Operations, asked>>(
          elements, count, two_lane_question<asked>(value_alone(value), value_alone(value + 1)));
    }
    default: {
      const vectors::equal_to_any<Lane, 4> four = as_four_values(question);
      return find_any_of_four<Asking<Operations, vectors::equal_to_any<Lane, 4>>>(
          elements, count, four.value[0], four.value[1], four.value[2], four.value[3]);
    }
  }
}

// The count of a set: its comparisons' lanes counted.
template <typename Operations, typename Lane = typename Operations::lane>
std::size_t count_equal(const Lane* elements, std::size_t count, Lane value) noexcept {
  using asked = vectors::equal_to_any<Lane, 1>;
  return count_in_list<vectors::asking<Operations, asked>>(elements, count, asked{{value}});
}

// A find of 32-bit lanes answering in indices: an index_search_function.
// An int32_t is read as its unsigned type.
template <find_function<std::uint32_t> find>
std::int32_t search_index(integer_array list, std::int32_t value) noexcept {
  const auto count = static_cast<std::size_t>(std::int64_t{list.last} - list.first) + 1;
  const std::size_t offset = find(reinterpret_cast<const std::uint32_t*>(list.elements), count,
                                  static_cast<std::uint32_t>(value));
  return vectors::index_at(list.first, offset, count);
}

// A table of the scans `scans<Lane>`, one for each lane type.
template <template <typename> class scans>
constexpr scan_table table_of_scans() {
  scan_table table{};
#define SEQ_SEARCH_DETAIL_SCANS_OF(lane, name)                                 \
  table.name##_scans = {scans<lane>::find,           scans<lane>::find_if,     \
                        scans<lane>::find_in_bounds, scans<lane>::find_any_of, \
                        scans<lane>::find_last,      scans<lane>::count};
  SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_SCANS_OF)
#undef SEQ_SEARCH_DETAIL_SCANS_OF
  table.index_search = &search_index<scans<std::uint32_t>::find>;
  return table;
}

// A set's scans, from its operations templated on the lane type.
template <template <typename> class Operations>
struct scans_of {
  template <typename Lane>
  struct scans {
    static constexpr find_function<Lane> find = &find_in_list<Operations<Lane>>;
    static constexpr find_if_function<Lane> find_if = &find_if_in_list<Operations<Lane>>;
    // Qualified: in its own initializer, a member hides the function of
    // its name (clang looks the name up there; g++ did not).
    static constexpr find_in_bounds_function<Lane> find_in_bounds =
        &scan::find_in_bounds<Operations<Lane>, vectors::asking>;
    static constexpr find_any_of_function<Lane> find_any_of =
        &scan::find_any_of<Operations<Lane>, vectors::asking>;
    static constexpr find_last_function<Lane> find_last = &find_last_in_list<Operations<Lane>>;
    static constexpr count_function<Lane> count = &count_equal<Operations<Lane>>;
  };
};

// A set's table.
template <template <typename> class Operations>
constexpr scan_table table_of() {
  return table_of_scans<scans_of<Operations>::template scans>();
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
