// SPDX-License-Identifier: MIT
// The scan with Advanced SIMD (NEON), which every aarch64 processor has:
// 16 elements a block, in four vectors of four.  Empty on other
// processors.

#if defined(__aarch64__)

#include <arm_neon.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct neon {
  static constexpr std::int32_t vector_lanes = 4;
  static constexpr std::int32_t lanes = 4 * vector_lanes;

  static int32x4_t needle(std::int32_t value) { return vdupq_n_s32(value); }

  // All ones in lane i when lane i of the vector at p equals the needle.
  static uint32x4_t equal(const std::int32_t* p, int32x4_t needle) {
    return vceqq_s32(vld1q_s32(p), needle);
  }

  // NEON has no mask extraction: each lane keeps its own bit, and the
  // lanes are added up.
  static std::uint64_t lane_bits(uint32x4_t equal) {
    const uint32x4_t bits = {1, 2, 4, 8};
    return vaddvq_u32(vandq_u32(equal, bits));
  }

  static std::uint64_t block_matches(const std::int32_t* p, int32x4_t needle) {
    const uint32x4_t equal0 = equal(p + 0, needle);
    const uint32x4_t equal1 = equal(p + 4, needle);
    const uint32x4_t equal2 = equal(p + 8, needle);
    const uint32x4_t equal3 = equal(p + 12, needle);
    const uint32x4_t any = vorrq_u32(vorrq_u32(equal0, equal1), vorrq_u32(equal2, equal3));
    if (vmaxvq_u32(any) == 0) {
      return 0;
    }
    return lane_bits(equal0) | lane_bits(equal1) << 4 | lane_bits(equal2) << 8 |
           lane_bits(equal3) << 12;
  }

  static std::uint64_t vector_matches(const std::int32_t* p, int32x4_t needle) {
    return lane_bits(equal(p, needle));
  }
};

}  // namespace

std::int32_t scan_neon(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) {
  return scan_blocks<neon>(elements, first, last, value);
}

}  // namespace seq_search::scan

#endif
