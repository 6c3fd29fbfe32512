// SPDX-License-Identifier: MIT
#pragma once

// The block loop shared by every vector scan and every lane type, and the
// one-at-a-time comparison the scans fall back on.  Each scan_<set>.cpp
// file is compiled for its own instruction set and instantiates the loop
// with traits of its own, in an unnamed namespace.  Nothing of such a file
// may reach the linker as an inline function that other files also emit,
// or the linker could keep the wide copy for every caller: so these files
// use only intrinsics, builtins, always-inlined functions and templates
// instantiated on their own traits, which stay local to the file (a test
// reads their symbols).
//
// What a set's traits supply, for its lane type `lane`:
//   vector_bytes               the width of its vectors
//   bits_per_lane              how many bits of bits() each lane takes
//   needle(value)              the value in every lane
//   equal(p, needle)           the vector at p compared with the needle:
//                              its summary, which says which lanes match...
//   merge(a, b)                ...two summaries in one...
//   any(s)                     ...whether a summary holds a match...
//   bits(s)                    ...and a summary's lanes as bits, lowest
//                              lane lowest, bits_per_lane bits each
//   narrower(p, count, value)  the find for a list shorter than a vector
// So a short list's two ends cost one test and a block one branch, and
// the first match among vectors that matched is found by halving them.  p
// may have any alignment.
//
// Every load is of whole vectors inside the list, so none can fault: the
// offsets below are kept within the list by the loop's own conditions.  A
// list of one to eight vectors is read as 2, 4 or 8 vectors, half from
// each end, overlapping in the middle; a longer one as its first vector,
// tested before anything else is read, then aligned blocks, then what is
// left (up to 16 vectors) in the same way from both ends.  Elements read
// twice did not match the first time.  (The inline find has compared the
// list's first 16 bytes before it calls the library.)

#include <cstddef>
#include <cstdint>

#include "seq_search/scan.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// The element at p, read as a lane.  Through a copy, since the storage may
// hold another integer type of the lane's width (char16_t, wchar_t...).
template <typename Lane>
[[gnu::always_inline]] inline Lane load_lane(const Lane* p) {
  Lane lane;
  __builtin_memcpy(&lane, p, sizeof lane);
  return lane;
}

// One element at a time: the scan for processors without a vector scan,
// and for lists shorter than a vector.
template <typename Lane>
std::size_t find_one_by_one(const Lane* elements, std::size_t count, Lane value) noexcept {
#pragma GCC unroll 4
  for (std::size_t offset = 0; offset < count; ++offset) {
    if (load_lane(elements + offset) == value) {
      return offset;  // the first match: duplicates resolve to the lowest offset
    }
  }
  return count;
}

// Summaries merged into one test at a time.  (Merging more vectors into
// one test measured slower when the list is read from the level-2 cache.)
inline constexpr std::size_t tested_vectors = 4;

template <typename Traits>
inline constexpr std::size_t vector_lanes = Traits::vector_bytes / sizeof(typename Traits::lane);

// Vectors read per step of a long list's loop: a 64-byte line's worth of
// summaries, at most 16 vectors.
template <typename Traits>
inline constexpr std::size_t block_vectors = Traits::vector_bytes >= 64 ? 16 : 8;

// The lane of the first match in the non-zero `bits`.
template <typename Traits>
[[gnu::always_inline]] inline std::size_t lowest_lane(std::uint64_t bits) {
  return static_cast<std::size_t>(__builtin_ctzll(bits)) / Traits::bits_per_lane;
}

// How many elements from `p` to the next address aligned to a vector: 1 ..
// vector_lanes (a whole vector when p is aligned already).
template <typename Traits>
[[gnu::always_inline]] inline std::size_t elements_to_next_vector(const void* p) {
  const std::uintptr_t past = reinterpret_cast<std::uintptr_t>(p) % Traits::vector_bytes;
  return (Traits::vector_bytes - past) / sizeof(typename Traits::lane);
}

// The merged summary of `count` consecutive vectors from p.
template <typename Traits, std::size_t count, typename Needle>
[[gnu::always_inline]] inline auto summary_of(const typename Traits::lane* p, Needle needle) {
  if constexpr (count == 1) {
    return Traits::equal(p, needle);
  } else {
    constexpr std::size_t half = count / 2;
    return Traits::merge(summary_of<Traits, half>(p, needle),
                         summary_of<Traits, count - half>(p + half * vector_lanes<Traits>, needle));
  }
}

// Whether any of `count` consecutive vectors from p holds the value: their
// summaries merged tested_vectors at a time, and the tests OR-ed, for
// one branch.
template <typename Traits, std::size_t count, typename Needle>
[[gnu::always_inline]] inline bool group_has_match(const typename Traits::lane* p, Needle needle) {
  constexpr std::size_t tested = count < tested_vectors ? count : tested_vectors;
  bool found = false;
#pragma GCC unroll 16
  for (std::size_t vector = 0; vector < count; vector += tested) {
    found |= Traits::any(summary_of<Traits, tested>(p + vector * vector_lanes<Traits>, needle));
  }
  return found;
}

// p, hidden from the compiler as the address of the vectors it has just
// compared, so that the step that finds the first match in a block
// compares them again rather than keep their summaries from the loop:
// keeping them made the loop slower on lists read from the level-2 cache
// (1.45 times wmemchr's time at 100,000 32-bit elements, against 1.0),
// and SSE2's, whose instructions overwrite an operand, a third slower
// everywhere.  Read again, the block is in the level-1 cache.
template <typename Lane>
[[gnu::always_inline]] inline const Lane* read_again(const Lane* p) {
  asm("" : "+r"(p));
  return p;
}

// The offset from p of the first match among `count` consecutive vectors
// from p, or count * vector_lanes when none of them matches: the half
// that holds it, and so on down to one vector, which takes as many tests
// as halvings.  Each half's summary is a subtree of the merged summary
// already tested: where the compiler still holds it, it is not made
// again.
template <typename Traits, std::size_t count, typename Needle>
[[gnu::always_inline]] inline std::size_t first_match(const typename Traits::lane* p,
                                                      Needle needle) {
  constexpr std::size_t lanes = vector_lanes<Traits>;
  if constexpr (count == 1) {
    const std::uint64_t bits = Traits::bits(Traits::equal(p, needle));
    return bits != 0 ? lowest_lane<Traits>(bits) : lanes;
  } else {
    constexpr std::size_t half = count / 2;
    if (Traits::any(summary_of<Traits, half>(p, needle))) {
      return first_match<Traits, half>(p, needle);
    }
    return half * lanes + first_match<Traits, count - half>(p + half * lanes, needle);
  }
}

// The `count` elements from `elements`, at least per_end vectors and at
// most 2 * per_end: per_end vectors from each end, tested at once.  The
// offset of the first match, or count.
template <typename Traits, std::size_t per_end, typename Needle>
[[gnu::always_inline]] inline std::size_t from_both_ends(const typename Traits::lane* elements,
                                                         std::size_t count, Needle needle) {
  constexpr std::size_t end_lanes = per_end * vector_lanes<Traits>;
  const std::size_t back_start = count - end_lanes;
  const typename Traits::lane* back = elements + back_start;
  // The front vector first: a match there is found before the rest is
  // tested.
  if (const std::uint64_t bits = Traits::bits(Traits::equal(elements, needle)); bits != 0) {
    return lowest_lane<Traits>(bits);
  }
  if (!Traits::any(Traits::merge(summary_of<Traits, per_end>(elements, needle),
                                 summary_of<Traits, per_end>(back, needle)))) {
    return count;
  }
  // The back's elements below the front's end are the front's too, so
  // when the front has no match the back's first is the lowest.
  if (const std::size_t found = first_match<Traits, per_end>(elements, needle); found < end_lanes) {
    return found;
  }
  return back_start + first_match<Traits, per_end>(back, needle);
}

// The same for any count from one vector to most_vectors (8 or 16): 1, 2,
// 4 or 8 vectors from each end.
template <typename Traits, std::size_t most_vectors, typename Needle>
[[gnu::always_inline]] inline std::size_t rest_from_both_ends(const typename Traits::lane* elements,
                                                              std::size_t count, Needle needle) {
  static_assert(most_vectors == 8 || most_vectors == 16);
  constexpr std::size_t lanes = vector_lanes<Traits>;
  if (count <= 2 * lanes) {
    return from_both_ends<Traits, 1>(elements, count, needle);
  }
  if (count <= 4 * lanes) {
    return from_both_ends<Traits, 2>(elements, count, needle);
  }
  if (most_vectors == 8 || count <= 8 * lanes) {
    return from_both_ends<Traits, 4>(elements, count, needle);
  }
  return from_both_ends<Traits, most_vectors / 2>(elements, count, needle);
}

// A list of more than eight vectors: its first vector, then from the next
// aligned address on.  A function of its own, reached by a jump: the
// registers its loop saves are then saved only for long lists.
template <typename Traits>
[[gnu::noinline]] std::size_t find_in_long_list(const typename Traits::lane* elements,
                                                std::size_t count,
                                                typename Traits::lane value) noexcept {
  constexpr std::size_t lanes = vector_lanes<Traits>;
  constexpr std::size_t block_lanes = block_vectors<Traits> * lanes;
  const auto needle = Traits::needle(value);
  // The front first: a match there is found before more is read.
  if (const std::uint64_t bits = Traits::bits(Traits::equal(elements, needle)); bits != 0) {
    return lowest_lane<Traits>(bits);
  }
  std::size_t offset = elements_to_next_vector<Traits>(elements);
  // Whole aligned blocks, each ending inside the list.
  while (count - offset >= block_lanes) {
    const auto* block = static_cast<const typename Traits::lane*>(
        __builtin_assume_aligned(elements + offset, Traits::vector_bytes));
    if (group_has_match<Traits, block_vectors<Traits>>(block, needle)) {
      return offset + first_match<Traits, block_vectors<Traits>>(read_again(block), needle);
    }
    offset += block_lanes;
  }
  // The rest, fewer than a block's elements: the vector that ends at the
  // last element, or the rest from both ends.
  if (count - offset <= lanes) {
    const std::size_t last_vector = count - lanes;
    const std::uint64_t bits = Traits::bits(Traits::equal(elements + last_vector, needle));
    return bits != 0 ? last_vector + lowest_lane<Traits>(bits) : count;
  }
  // No match in the rest: offset + (count - offset), the count.
  return offset + rest_from_both_ends<Traits, block_vectors<Traits>>(elements + offset,
                                                                     count - offset, needle);
}

// The find of a set's traits: a find_function.  Never inlined, so that
// search_index, which calls it and then turns its offset into an index,
// holds no vector code and so sets up no frame aligned for vectors.
template <typename Traits>
[[gnu::noinline]] std::size_t find_in_list(const typename Traits::lane* elements, std::size_t count,
                                           typename Traits::lane value) noexcept {
  constexpr std::size_t lanes = vector_lanes<Traits>;
  if (count < lanes) [[unlikely]] {
    return Traits::narrower(elements, count, value);
  }
  if (count > 8 * lanes) [[unlikely]] {
    return find_in_long_list<Traits>(elements, count, value);
  }
  return rest_from_both_ends<Traits, 8>(elements, count, Traits::needle(value));
}

// A find of 32-bit lanes answering in indices: an index_search_function.
// An int32_t may be read through its unsigned type.
template <find_function<std::uint32_t> find>
std::int32_t search_index(integer_array list, std::int32_t value) noexcept {
  const auto count = static_cast<std::size_t>(std::int64_t{list.last} - list.first) + 1;
  const std::size_t offset = find(reinterpret_cast<const std::uint32_t*>(list.elements), count,
                                  static_cast<std::uint32_t>(value));
  // offset < count: first + offset <= last.
  return offset < count ? static_cast<std::int32_t>(list.first + static_cast<std::int64_t>(offset))
                        : 0;
}

// A set's table, from traits templated on the lane type.
template <template <typename> class Traits>
constexpr scan_table table_of() {
  return {&find_in_list<Traits<std::uint8_t>>,
          &find_in_list<Traits<std::uint16_t>>,
          &find_in_list<Traits<std::uint32_t>>,
          &find_in_list<Traits<std::uint64_t>>,
          &find_in_list<Traits<float>>,
          &find_in_list<Traits<double>>,
          &search_index<&find_in_list<Traits<std::uint32_t>>>};
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
