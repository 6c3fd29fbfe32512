// SPDX-License-Identifier: MIT
// The scan with SSE2, which every x86-64 processor has: vectors of four
// elements, blocks of four.  Empty on other processors.

#if defined(__x86_64__)

#include <emmintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct sse2 {
  static constexpr std::int32_t vector_lanes = 4;
  static constexpr std::int32_t block_vectors = 4;

  static __m128i needle(std::int32_t value) { return _mm_set1_epi32(value); }

  // All ones in lane i when lane i of the vector at p equals the needle.
  static __m128i equal(const std::int32_t* p, __m128i needle) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), needle);
  }

  static std::uint64_t lane_bits(__m128i equal) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
  }

  // SSE2 has no unsigned minimum of 32-bit lanes: the block's comparisons
  // are OR-ed together instead.
  static bool block_has_match(const std::int32_t* p, __m128i needle) {
    const auto aligned_equal = [needle](const std::int32_t* q) {
      return _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(q)), needle);
    };
    const __m128i any = _mm_or_si128(_mm_or_si128(aligned_equal(p + 0), aligned_equal(p + 4)),
                                     _mm_or_si128(aligned_equal(p + 8), aligned_equal(p + 12)));
    return _mm_movemask_epi8(any) != 0;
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
