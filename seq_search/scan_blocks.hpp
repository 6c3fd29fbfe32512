// SPDX-License-Identifier: MIT
#pragma once

// The block loop shared by the vector scans.  Each scan_<set>.cpp file is
// compiled for its own instruction set and instantiates scan_blocks with
// traits of its own, in an unnamed namespace.  Nothing of such a file may
// reach the linker as an inline function that other files also emit, or
// the linker could keep the wide copy for every caller: so these files use
// only intrinsics, builtins and the always-inlined checks.
//
// The traits:
//   lanes                      elements per block
//   needle(value)              the value in every lane
//   block_matches(p, needle)   bit i set when p[i] equals the value, for a
//                              whole block
//   tail_matches(p, n, needle) the same for 1 <= n < lanes elements, reading
//                              none past p[n - 1]

#include <cstdint>

#include "support/checks.hpp"

namespace seq_search::scan {

// The lane of the first match; `matches` is not 0.
[[gnu::always_inline]] inline std::int32_t lowest_set_bit(std::uint64_t matches) {
  return static_cast<std::int32_t>(__builtin_ctzll(matches));
}

template <typename Traits>
std::int32_t scan_blocks(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) {
  constexpr std::int32_t lanes = Traits::lanes;
  const auto needle = Traits::needle(value);
  std::int32_t counter = first;  // first <= counter <= last throughout

  // Whole blocks, counter .. counter + lanes - 1.
  while (last - counter >= lanes - 1) {
    support::index_check(counter, first, last);
    support::index_check(counter + (lanes - 1), first, last);
    const std::uint64_t matches = Traits::block_matches(elements + (counter - first), needle);
    if (matches != 0) {
      return counter + lowest_set_bit(matches);
    }
    // Leave at the upper bound rather than step past it: the bound may be
    // the largest 32-bit integer.
    if (last - counter == lanes - 1) {
      return 0;
    }
    counter += lanes;
  }

  // The last 1 .. lanes - 1 elements, counter .. last.
  support::index_check(counter, first, last);
  support::index_check(last, first, last);
  const std::uint64_t matches =
      Traits::tail_matches(elements + (counter - first), last - counter + 1, needle);
  return matches != 0 ? counter + lowest_set_bit(matches) : 0;
}

}  // namespace seq_search::scan
