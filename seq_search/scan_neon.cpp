// SPDX-License-Identifier: MIT
// The scans with Advanced SIMD (NEON), which every aarch64 processor has:
// 16-byte vectors.  Empty on other processors.

#if defined(__aarch64__)

#include <arm_neon.h>

#include <cstdint>
#include <type_traits>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

// Summaries are comparisons, all ones in each matching lane, OR-ed
// together.  NEON has no mask extraction: narrowing each 16-bit half of
// the summary to its middle byte leaves four bits per byte.
template <typename Lane>
struct neon {
  using lane = Lane;
  static constexpr std::size_t vector_bytes = 16;
  static constexpr unsigned bits_per_lane = 4 * sizeof(Lane);

  static uint8x16_t needle(Lane value) {
    if constexpr (std::is_same_v<Lane, float>) {
      return vreinterpretq_u8_f32(vdupq_n_f32(value));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return vreinterpretq_u8_f64(vdupq_n_f64(value));
    } else if constexpr (sizeof(Lane) == 1) {
      return vdupq_n_u8(value);
    } else if constexpr (sizeof(Lane) == 2) {
      return vreinterpretq_u8_u16(vdupq_n_u16(value));
    } else if constexpr (sizeof(Lane) == 4) {
      return vreinterpretq_u8_u32(vdupq_n_u32(value));
    } else {
      return vreinterpretq_u8_u64(vdupq_n_u64(value));
    }
  }

  static uint8x16_t equal(const Lane* p, uint8x16_t needle) {
    if constexpr (std::is_same_v<Lane, float>) {
      return vreinterpretq_u8_u32(vceqq_f32(vld1q_f32(p), vreinterpretq_f32_u8(needle)));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return vreinterpretq_u8_u64(vceqq_f64(vld1q_f64(p), vreinterpretq_f64_u8(needle)));
    } else if constexpr (sizeof(Lane) == 1) {
      return vceqq_u8(vld1q_u8(p), needle);
    } else if constexpr (sizeof(Lane) == 2) {
      return vreinterpretq_u8_u16(vceqq_u16(vld1q_u16(p), vreinterpretq_u16_u8(needle)));
    } else if constexpr (sizeof(Lane) == 4) {
      return vreinterpretq_u8_u32(vceqq_u32(vld1q_u32(p), vreinterpretq_u32_u8(needle)));
    } else {
      return vreinterpretq_u8_u64(vceqq_u64(vld1q_u64(p), vreinterpretq_u64_u8(needle)));
    }
  }

  static uint8x16_t merge(uint8x16_t a, uint8x16_t b) { return vorrq_u8(a, b); }

  static bool any(uint8x16_t summary) { return vmaxvq_u32(vreinterpretq_u32_u8(summary)) != 0; }

  static std::uint64_t bits(uint8x16_t summary) {
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(summary), 4)), 0);
  }

  static std::size_t narrower(const Lane* elements, std::size_t count, Lane value) noexcept {
    return find_one_by_one(elements, count, value);
  }
};

}  // namespace

extern const scan_table neon_scans = table_of<neon>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
