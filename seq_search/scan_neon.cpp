// SPDX-License-Identifier: MIT
// The scans with Advanced SIMD (NEON), which every aarch64 processor has:
// 16-byte vectors.  Empty on other processors.

#if defined(__aarch64__)

#include <arm_neon.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"
#include "seq_search/short_list.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

namespace vectors = detail::SEQ_SEARCH_TARGET;

// The comparisons of the inline short-list search, for this file is
// compiled for the baseline aarch64 target: summaries are comparisons, all
// ones in each matching lane, OR-ed together, and their bits are four per
// byte.
template <typename Lane>
struct neon {
  using lane = Lane;
  static constexpr std::size_t vector_bytes = 16;
  static constexpr unsigned bits_per_lane = vectors::bits_per_byte * sizeof(Lane);

  static uint8x16_t needle(Lane value) { return vectors::needle(value); }
  static uint8x16_t equal(const Lane* p, uint8x16_t needle) { return vectors::equal(p, needle); }
  static uint8x16_t merge(uint8x16_t a, uint8x16_t b) { return vectors::either(a, b); }
  static bool any(uint8x16_t summary) { return vmaxvq_u32(vreinterpretq_u32_u8(summary)) != 0; }
  static std::uint64_t bits(uint8x16_t summary) { return vectors::byte_bits(summary); }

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
