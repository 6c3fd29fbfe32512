// SPDX-License-Identifier: MIT
#pragma once

// The block loop shared by the vector scans, and the one-at-a-time
// comparison they and the search fall back on.  Each scan_<set>.cpp file
// is compiled for its own instruction set and instantiates scan_blocks with
// traits of its own, in an unnamed namespace.  Nothing of such a file may
// reach the linker as an inline function that other files also emit, or
// the linker could keep the wide copy for every caller: so these files use
// only intrinsics, builtins and always-inlined functions (a test reads
// their symbols).
//
// The traits, for vectors of `vector_lanes` elements and blocks of
// `block_vectors` vectors:
//   needle(value)               the value in every lane
//   vector_matches(p, needle)   bit i set when p[i] equals the value, for
//                               one vector at any address
//   block_has_match(p, needle)  whether any of the block's elements equals
//                               the value; p is aligned to a vector
//
// Every load is of whole vectors inside the list, so none can fault.  A
// list of up to eight vectors is read as 2, 4 or 8 vectors, half from each
// end, overlapping in the middle; a longer one as its first vector, then
// aligned blocks, then what is left in the same way from both ends.  Elements read twice did not
// match the first time, so their bits are clear the second.  A list shorter than one vector is
// compared one element at a time.

#include <cstdint>

#include "support/checks.hpp"

namespace seq_search::scan {

// list(block_first .. block_last), within list(first .. last) whose
// storage starts at `elements`: index-checked at both ends before it is
// read, then compared one element at a time.  The index of the first
// match, or 0.
[[gnu::always_inline]] inline std::int32_t scan_block_one_by_one(
    const std::int32_t* elements, std::int32_t first, std::int32_t last, std::int32_t block_first,
    std::int32_t block_last, std::int32_t value) {
  support::index_check(block_first, first, last);
  support::index_check(block_last, first, last);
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

// The lane of the first match in a block that has one.
template <typename Traits, typename Needle>
[[gnu::always_inline]] inline std::int32_t block_first_match(const std::int32_t* block,
                                                             Needle needle) {
  constexpr std::int32_t last_vector = (Traits::block_vectors - 1) * Traits::vector_lanes;
  std::int32_t lane = 0;
  for (; lane < last_vector; lane += Traits::vector_lanes) {
    if (const std::uint64_t matches = Traits::vector_matches(block + lane, needle); matches != 0) {
      return lane + lowest_set_bit(matches);
    }
  }
  return lane + lowest_set_bit(Traits::vector_matches(block + lane, needle));
}

// list(first .. last), stored from `elements`, and the value sought in
// every lane: what the helpers below read.
template <typename Traits>
struct scanned_list {
  const std::int32_t* elements;
  std::int32_t first;
  std::int32_t last;
  decltype(Traits::needle(0)) needle;
};

// The matches among the vector_lanes elements from `offset` (counted from
// first), index-checked at both ends before they are read.
template <typename Traits>
[[gnu::always_inline]] inline std::uint64_t vector_at(const scanned_list<Traits>& list,
                                                      std::int32_t offset) {
  support::index_check(list.first + offset, list.first, list.last);
  support::index_check(list.first + (offset + (Traits::vector_lanes - 1)), list.first, list.last);
  return Traits::vector_matches(list.elements + offset, list.needle);
}

// The elements from `start` to the last, more than one vector and at most
// 2 * per_end: per_end vectors from each end.
template <typename Traits, std::int32_t per_end>
[[gnu::always_inline]] inline std::int32_t from_both_ends(const scanned_list<Traits>& list,
                                                          std::int32_t start) {
  constexpr std::int32_t lanes = Traits::vector_lanes;
  std::uint64_t front = 0;
#pragma GCC unroll 4
  for (std::int32_t k = 0; k < per_end; ++k) {
    front |= vector_at<Traits>(list, start + k * lanes) << (k * lanes);
  }
  if (front != 0) {
    return list.first + start + lowest_set_bit(front);
  }
  const std::int32_t back_start = (list.last - list.first) - (per_end * lanes - 1);
  std::uint64_t back = 0;
#pragma GCC unroll 4
  for (std::int32_t k = 0; k < per_end; ++k) {
    back |= vector_at<Traits>(list, back_start + k * lanes) << (k * lanes);
  }
  return back != 0 ? list.first + back_start + lowest_set_bit(back) : 0;
}

// The same for any count of more than one vector and at most eight: 1, 2
// or 4 vectors from each end.
template <typename Traits>
[[gnu::always_inline]] inline std::int32_t rest_from_both_ends(const scanned_list<Traits>& list,
                                                               std::int32_t start) {
  const std::int32_t count = list.last - list.first - start + 1;
  if (count <= 2 * Traits::vector_lanes) {
    return from_both_ends<Traits, 1>(list, start);
  }
  if (count <= 4 * Traits::vector_lanes) {
    return from_both_ends<Traits, 2>(list, start);
  }
  return from_both_ends<Traits, 4>(list, start);
}

template <typename Traits>
std::int32_t scan_blocks(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) {
  constexpr std::int32_t vector_lanes = Traits::vector_lanes;
  constexpr std::int32_t block_lanes = Traits::block_vectors * vector_lanes;
  const std::int32_t last_offset = last - first;  // the list has last_offset + 1 elements
  if (last_offset < vector_lanes - 1) {
    return scan_block_one_by_one(elements, first, last, first, last, value);
  }
  const scanned_list<Traits> list{elements, first, last, Traits::needle(value)};
  if (last_offset < 8 * vector_lanes) {
    return rest_from_both_ends<Traits>(list, 0);
  }

  // Longer lists: the first vector, then from the next aligned address on.
  if (const std::uint64_t matches = vector_at<Traits>(list, 0); matches != 0) {
    return first + lowest_set_bit(matches);
  }
  std::int32_t offset = elements_to_next_vector<vector_lanes>(elements);
  // Whole aligned blocks; offset + block_lanes - 1 <= last_offset, so
  // offset never passes the upper bound, which may be the largest index.
  while (last_offset - offset >= block_lanes - 1) {
    support::index_check(first + offset, first, last);
    support::index_check(first + (offset + (block_lanes - 1)), first, last);
    if (Traits::block_has_match(elements + offset, list.needle)) {
      return first + offset + block_first_match<Traits>(elements + offset, list.needle);
    }
    offset += block_lanes;
  }
  // The rest, fewer than a block's elements: the vector that ends at the
  // last element, or the rest from both ends.
  if (last_offset - offset < vector_lanes) {
    const std::int32_t last_vector = last_offset - (vector_lanes - 1);
    const std::uint64_t matches = vector_at<Traits>(list, last_vector);
    return matches != 0 ? first + last_vector + lowest_set_bit(matches) : 0;
  }
  return rest_from_both_ends<Traits>(list, offset);
}

}  // namespace seq_search::scan
