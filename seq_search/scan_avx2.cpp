// SPDX-License-Identifier: MIT
// The scan with AVX2: 32 elements a block, in four vectors of eight.
// Compiled with -mavx2 and called only where the processor has AVX2.
// Empty on other processors.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct avx2 {
  static constexpr std::int32_t vector_lanes = 8;
  static constexpr std::int32_t lanes = 4 * vector_lanes;

  static __m256i needle(std::int32_t value) { return _mm256_set1_epi32(value); }

  static __m256i equal(const std::int32_t* p, __m256i needle) {
    return _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), needle);
  }

  static std::uint64_t lane_bits(__m256i equal) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
  }

  static std::uint64_t block_matches(const std::int32_t* p, __m256i needle) {
    const __m256i equal0 = equal(p + 0, needle);
    const __m256i equal1 = equal(p + 8, needle);
    const __m256i equal2 = equal(p + 16, needle);
    const __m256i equal3 = equal(p + 24, needle);
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(equal0, equal1), _mm256_or_si256(equal2, equal3));
    if (_mm256_testz_si256(any, any) != 0) {
      return 0;
    }
    return lane_bits(equal0) | lane_bits(equal1) << 8 | lane_bits(equal2) << 16 |
           lane_bits(equal3) << 24;
  }

  static std::uint64_t vector_matches(const std::int32_t* p, __m256i needle) {
    return lane_bits(equal(p, needle));
  }
};

}  // namespace

std::int32_t scan_avx2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) {
  return scan_blocks<avx2>(elements, first, last, value);
}

}  // namespace seq_search::scan

#endif
