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
// The traits:
//   vector_lanes               elements per vector
//   lanes                      elements per block, a few vectors
//   needle(value)              the value in every lane
//   block_matches(p, needle)   bit i set when p[i] equals the value, for a
//                              whole block
//   vector_matches(p, needle)  the same for one whole vector
//
// Every load is of whole vectors inside the list: the last elements that
// do not fill a vector are read as the vector that ends at the list's last
// element, which also holds elements already compared (they did not
// match, so their bits are clear).  A list shorter than one vector is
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

template <typename Traits>
std::int32_t scan_blocks(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) {
  constexpr std::int32_t lanes = Traits::lanes;
  constexpr std::int32_t vector_lanes = Traits::vector_lanes;
  if (last - first < vector_lanes - 1) {  // fewer elements than a vector holds
    return scan_block_one_by_one(elements, first, last, first, last, value);
  }
  const auto needle = Traits::needle(value);
  std::int32_t counter = first;  // first <= counter <= last throughout

  // Whole blocks, counter .. counter + lanes - 1.  Each loop leaves at the
  // upper bound rather than step past it: the bound may be the largest
  // 32-bit integer.
  while (last - counter >= lanes - 1) {
    support::index_check(counter, first, last);
    support::index_check(counter + (lanes - 1), first, last);
    const std::uint64_t matches = Traits::block_matches(elements + (counter - first), needle);
    if (matches != 0) {
      return counter + lowest_set_bit(matches);
    }
    if (last - counter == lanes - 1) {
      return 0;
    }
    counter += lanes;
  }

  // Whole vectors, counter .. counter + vector_lanes - 1.
  while (last - counter >= vector_lanes - 1) {
    support::index_check(counter, first, last);
    support::index_check(counter + (vector_lanes - 1), first, last);
    const std::uint64_t matches = Traits::vector_matches(elements + (counter - first), needle);
    if (matches != 0) {
      return counter + lowest_set_bit(matches);
    }
    if (last - counter == vector_lanes - 1) {
      return 0;
    }
    counter += vector_lanes;
  }

  // The last 1 .. vector_lanes - 1 elements, counter .. last, in the
  // vector that ends at last; it starts at or after first, since the list
  // holds at least one vector.
  const std::int32_t start = last - (vector_lanes - 1);
  support::index_check(start, first, last);
  support::index_check(last, first, last);
  const std::uint64_t matches = Traits::vector_matches(elements + (start - first), needle);
  return matches != 0 ? start + lowest_set_bit(matches) : 0;
}

}  // namespace seq_search::scan
