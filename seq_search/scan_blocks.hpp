// SPDX-License-Identifier: MIT
#pragma once

// The block loop shared by the vector scans, and the one-at-a-time
// comparison they and the search fall back on.  Each scan_<set>.cpp file
// is compiled for its own instruction set and instantiates scan_blocks with
// traits of its own, in an unnamed namespace.  Nothing of such a file may
// reach the linker as an inline function that other files also emit, or
// the linker could keep the wide copy for every caller: so these files use
// only intrinsics, builtins, always-inlined functions and templates
// instantiated on their own traits, which stay local to the file (a test
// reads their symbols).
//
// The traits, for vectors of `vector_lanes` elements, blocks of
// `block_vectors` vectors (at most 16) read per step of a long list's
// loop, tested `tested_vectors` vectors at a time:
//   needle(value)               the value in every lane
//   vector_matches(p, needle)   bit i set when p[i] equals the value
//   summary(p, needle)          the vector at p, reduced to what says
//                               whether it holds the value...
//   merge(a, b)                 ...two summaries in one...
//   any_match(s)                ...and whether a summary holds it.
// So a short list's two ends cost one test and a block one branch, and
// only what matches is looked at vector by vector.  p may have any
// alignment.
//
// Every load is of whole vectors inside the list, so none can fault.  A
// list of up to eight vectors is read as 2, 4 or 8 vectors, half from each
// end, overlapping in the middle; a longer one as its first vector, then
// aligned blocks, then what is left (up to 16 vectors) in the same way
// from both ends.  Elements read twice did not match the first time.  A
// list shorter than one vector is compared one element at a time.

#include <cstdint>

#include "seq_search/scan.hpp"
#include "support/checks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// list(block_first .. block_last), within list(first .. last) whose
// storage starts at `elements`: index-checked at both ends before it is
// read, then compared one element at a time.  The index of the first
// match, or 0, or check_failed.
[[gnu::always_inline]] inline std::int32_t scan_block_one_by_one(
    const std::int32_t* elements, std::int32_t first, std::int32_t last, std::int32_t block_first,
    std::int32_t block_last, std::int32_t value) {
  if (!within(block_first, first, last) || !within(block_last, first, last)) [[unlikely]] {
    return check_failed;
  }
  const std::int32_t* block = elements + (block_first - first);
  const std::int32_t count = block_last - block_first + 1;
#pragma GCC unroll 4
  for (std::int32_t i = 0; i < count; ++i) {
    if (block[i] == value) {
      return block_first + i;  // the first match: duplicates resolve to the lowest index
    }
  }
  return 0;
}

// The lane of the first match; `matches` is not 0.
[[gnu::always_inline]] inline std::int32_t lowest_set_bit(std::uint64_t matches) {
  return static_cast<std::int32_t>(__builtin_ctzll(matches));
}

// How many elements from `p` to the next address aligned to a vector of
// `vector_lanes` elements: 1 .. vector_lanes (a whole vector when p is
// aligned already).
template <std::int32_t vector_lanes>
[[gnu::always_inline]] inline std::int32_t elements_to_next_vector(const std::int32_t* p) {
  constexpr auto vector_bytes = static_cast<std::uintptr_t>(vector_lanes) * sizeof(std::int32_t);
  const std::uintptr_t past = reinterpret_cast<std::uintptr_t>(p) % vector_bytes;
  return static_cast<std::int32_t>((vector_bytes - past) / sizeof(std::int32_t));
}

// The merged summary of `count` consecutive vectors from p.
template <typename Traits, std::int32_t count, typename Needle>
[[gnu::always_inline]] inline auto summary_of(const std::int32_t* p, Needle needle) {
  if constexpr (count == 1) {
    return Traits::summary(p, needle);
  } else {
    constexpr std::int32_t half = count / 2;
    return Traits::merge(summary_of<Traits, half>(p, needle),
                         summary_of<Traits, count - half>(p + half * Traits::vector_lanes, needle));
  }
}

// Whether any of `count` consecutive vectors from p holds the value: their
// summaries merged tested_vectors at a time, and the tests OR-ed, for
// one branch.  (Merging more vectors into one test measured slower when
// the list is read from the level-2 cache.)
template <typename Traits, std::int32_t count, typename Needle>
[[gnu::always_inline]] inline bool group_has_match(const std::int32_t* p, Needle needle) {
  constexpr std::int32_t tested = count < Traits::tested_vectors ? count : Traits::tested_vectors;
  bool found = false;
#pragma GCC unroll 16
  for (std::int32_t vector = 0; vector < count; vector += tested) {
    found |=
        Traits::any_match(summary_of<Traits, tested>(p + vector * Traits::vector_lanes, needle));
  }
  return found;
}

// The lane of the first match among `count` consecutive vectors from p,
// or -1 when none of them matches.
template <typename Traits, std::int32_t count, typename Needle>
[[gnu::always_inline]] inline std::int32_t first_match_lane(const std::int32_t* p, Needle needle) {
  for (std::int32_t lane = 0; lane < count * Traits::vector_lanes; lane += Traits::vector_lanes) {
    if (const std::uint64_t matches = Traits::vector_matches(p + lane, needle); matches != 0) {
      return lane + lowest_set_bit(matches);
    }
  }
  return -1;
}

// list(first .. first + last_offset), stored from `elements`: what the
// helpers below read.  The needle is passed beside it: a vector member
// would make this a stack object aligned to the vector, whatever the
// inlining leaves.
struct scanned_list {
  const std::int32_t* elements;
  std::int32_t first;
  std::int32_t last_offset;  // last - first
};

// Whether the `count` elements from `offset` (counted from first) lie
// within the list, whose offsets are 0 .. last_offset: the index check of
// both ends, made before they are read.  Checked on offsets, against the
// very last_offset the scan steers by, the compiler drops the checks
// that the scan's own tests already prove.  A failure returns
// check_failed, for the caller to raise.
[[gnu::always_inline]] inline bool elements_within(const scanned_list& list, std::int32_t offset,
                                                   std::int32_t count) {
  return offset >= 0 && std::int64_t{offset} + (count - 1) <= list.last_offset;
}

// The index of the first match among the vector_lanes elements from
// `offset`, or 0: for a caller that returns it.
template <typename Traits, typename Needle>
[[gnu::always_inline]] inline std::int32_t one_vector(const scanned_list& list, std::int32_t offset,
                                                      Needle needle) {
  if (!elements_within(list, offset, Traits::vector_lanes)) [[unlikely]] {
    return check_failed;
  }
  const std::uint64_t matches = Traits::vector_matches(list.elements + offset, needle);
  return matches != 0 ? list.first + offset + lowest_set_bit(matches) : 0;
}

// The elements from `start` to the last, more than one vector and at most
// 2 * per_end: per_end vectors from each end, both ends checked, then
// tested at once.
template <typename Traits, std::int32_t per_end, typename Needle>
[[gnu::always_inline]] inline std::int32_t from_both_ends(const scanned_list& list,
                                                          std::int32_t start, Needle needle) {
  constexpr std::int32_t end_lanes = per_end * Traits::vector_lanes;
  const std::int32_t back_start = list.last_offset - (end_lanes - 1);
  if (!elements_within(list, start, end_lanes) || !elements_within(list, back_start, end_lanes))
      [[unlikely]] {
    return check_failed;
  }
  const std::int32_t* front = list.elements + start;
  const std::int32_t* back = list.elements + back_start;
  if (!Traits::any_match(Traits::merge(summary_of<Traits, per_end>(front, needle),
                                       summary_of<Traits, per_end>(back, needle)))) {
    return 0;
  }
  // The back's elements below the front's end are the front's too, so
  // when the front has no match the back's first is the lowest.
  if (const std::int32_t lane = first_match_lane<Traits, per_end>(front, needle); lane >= 0) {
    return list.first + start + lane;
  }
  return list.first + back_start + first_match_lane<Traits, per_end>(back, needle);
}

// The same for any count of more than one vector and at most
// most_vectors (8 or 16): 1, 2, 4 or 8 vectors from each end.
template <typename Traits, std::int32_t most_vectors, typename Needle>
[[gnu::always_inline]] inline std::int32_t rest_from_both_ends(const scanned_list& list,
                                                               std::int32_t start, Needle needle) {
  static_assert(most_vectors == 8 || most_vectors == 16);
  const std::int32_t count = list.last_offset - start + 1;
  if (count <= 2 * Traits::vector_lanes) {
    return from_both_ends<Traits, 1>(list, start, needle);
  }
  if (count <= 4 * Traits::vector_lanes) {
    return from_both_ends<Traits, 2>(list, start, needle);
  }
  if (most_vectors == 8 || count <= 8 * Traits::vector_lanes) {
    return from_both_ends<Traits, 4>(list, start, needle);
  }
  return from_both_ends<Traits, most_vectors / 2>(list, start, needle);
}

// A list of more than eight vectors: its first vector, then from the next
// aligned address on.  A function of its own, reached by a jump: the
// registers its loop saves are then saved only for long lists.
template <typename Traits>
[[gnu::noinline]] std::int32_t scan_long_list(const std::int32_t* elements, std::int32_t first,
                                              std::int32_t last, std::int32_t value) noexcept {
  constexpr std::int32_t vector_lanes = Traits::vector_lanes;
  constexpr std::int32_t block_lanes = Traits::block_vectors * vector_lanes;
  const std::int32_t last_offset = last - first;
  const scanned_list list{elements, first, last_offset};
  const auto needle = Traits::needle(value);
  if (!elements_within(list, 0, vector_lanes)) [[unlikely]] {
    return check_failed;
  }
  if (const std::uint64_t matches = Traits::vector_matches(elements, needle); matches != 0) {
    return first + lowest_set_bit(matches);
  }
  std::int32_t offset = elements_to_next_vector<vector_lanes>(elements);
  // Whole aligned blocks; offset + block_lanes - 1 <= last_offset, so
  // offset never passes the upper bound, which may be the largest index.
  while (last_offset - offset >= block_lanes - 1) {
    if (!elements_within(list, offset, block_lanes)) [[unlikely]] {
      return check_failed;
    }
    const std::int32_t* block = elements + offset;
    if (group_has_match<Traits, Traits::block_vectors>(block, needle)) {
      return first + offset + first_match_lane<Traits, Traits::block_vectors>(block, needle);
    }
    offset += block_lanes;
  }
  // The rest, fewer than a block's elements: the vector that ends at the
  // last element, or the rest from both ends.
  if (last_offset - offset < vector_lanes) {
    return one_vector<Traits>(list, last_offset - (vector_lanes - 1), needle);
  }
  constexpr std::int32_t most_vectors = Traits::block_vectors > 8 ? 16 : 8;
  return rest_from_both_ends<Traits, most_vectors>(list, offset, needle);
}

template <typename Traits>
std::int32_t scan_blocks(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) noexcept {
  constexpr std::int32_t vector_lanes = Traits::vector_lanes;
  const std::int32_t last_offset = last - first;  // the list has last_offset + 1 elements
  if (last_offset < vector_lanes - 1) [[unlikely]] {
    return scan_block_one_by_one(elements, first, last, first, last, value);
  }
  if (last_offset >= 8 * vector_lanes) [[unlikely]] {
    return scan_long_list<Traits>(elements, first, last, value);
  }
  return rest_from_both_ends<Traits, 8>(scanned_list{elements, first, last_offset}, 0,
                                        Traits::needle(value));
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
