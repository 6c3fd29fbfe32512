// SPDX-License-Identifier: MIT
// The scan with SSE2, which every x86-64 processor has: 16 elements a
// block, in four vectors of four.  Empty on other processors.

#if defined(__x86_64__)

#include <emmintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct sse2 {
  static constexpr std::int32_t vector_lanes = 4;
  static constexpr std::int32_t lanes = 4 * vector_lanes;

  static __m128i needle(std::int32_t value) { return _mm_set1_epi32(value); }

  // All ones in lane i when lane i of the vector at p equals the needle.
  static __m128i equal(const std::int32_t* p, __m128i needle) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), needle);
  }

  static std::uint64_t lane_bits(__m128i equal) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
  }

  static std::uint64_t block_matches(const std::int32_t* p, __m128i needle) {
    const __m128i equal0 = equal(p + 0, needle);
    const __m128i equal1 = equal(p + 4, needle);
    const __m128i equal2 = equal(p + 8, needle);
    const __m128i equal3 = equal(p + 12, needle);
    const __m128i any = _mm_or_si128(_mm_or_si128(equal0, equal1), _mm_or_si128(equal2, equal3));
    if (_mm_movemask_epi8(any) == 0) {
      return 0;
    }
    return lane_bits(equal0) | lane_bits(equal1) << 4 | lane_bits(equal2) << 8 |
           lane_bits(equal3) << 12;
  }

  static std::uint64_t vector_matches(const std::int32_t* p, __m128i needle) {
    return lane_bits(equal(p, needle));
  }
};

}  // namespace

std::int32_t scan_sse2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) {
  return scan_blocks<sse2>(elements, first, last, value);
}

}  // namespace seq_search::scan

#endif
