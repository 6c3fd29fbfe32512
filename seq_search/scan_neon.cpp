// SPDX-License-Identifier: MIT
// The scan with Advanced SIMD (NEON), which every aarch64 processor has:
// vectors of four elements, blocks of eight.  Empty on other
// processors.

#if defined(__aarch64__)

#include <arm_neon.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

struct neon {
  static constexpr std::int32_t vector_lanes = 4;
  static constexpr std::int32_t block_vectors = 8;
  static constexpr std::int32_t tested_vectors = 4;

  static int32x4_t needle(std::int32_t value) { return vdupq_n_s32(value); }

  // Lanes equal to the needle XOR to zero, so the unsigned minimum of
  // several vectors has a zero lane exactly when one of them matches.
  static uint32x4_t summary(const std::int32_t* p, int32x4_t needle) {
    return vreinterpretq_u32_s32(veorq_s32(vld1q_s32(p), needle));
  }

  static uint32x4_t merge(uint32x4_t a, uint32x4_t b) { return vminq_u32(a, b); }

  static bool any_match(uint32x4_t summary) { return vminvq_u32(summary) == 0; }

  // NEON has no mask extraction: each matching lane keeps its own bit, and
  // the lanes are added up.
  static std::uint64_t vector_matches(const std::int32_t* p, int32x4_t needle) {
    const uint32x4_t bits = {1, 2, 4, 8};
    return vaddvq_u32(vandq_u32(vceqq_s32(vld1q_s32(p), needle), bits));
  }
};

}  // namespace

std::int32_t scan_neon(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) noexcept {
  return scan_blocks<neon>(elements, first, last, value);
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
