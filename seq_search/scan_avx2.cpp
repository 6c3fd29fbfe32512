// SPDX-License-Identifier: MIT
// The scan with AVX2: vectors of eight elements, blocks of four.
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
  static constexpr std::int32_t block_vectors = 4;

  static __m256i needle(std::int32_t value) { return _mm256_set1_epi32(value); }

  static __m256i equal(const std::int32_t* p, __m256i needle) {
    return _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), needle);
  }

  static std::uint64_t lane_bits(__m256i equal) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
  }

  static __m256i differences(const std::int32_t* aligned, __m256i needle) {
    return _mm256_xor_si256(_mm256_load_si256(reinterpret_cast<const __m256i*>(aligned)), needle);
  }

  // Lanes equal to the needle XOR to zero, so the unsigned minimum of the
  // four vectors has a zero lane exactly when one of them matches.
  static bool block_has_match(const std::int32_t* p, __m256i needle) {
    const __m256i least = _mm256_min_epu32(
        _mm256_min_epu32(differences(p + 0, needle), differences(p + 8, needle)),
        _mm256_min_epu32(differences(p + 16, needle), differences(p + 24, needle)));
    const __m256i zero = _mm256_cmpeq_epi32(least, _mm256_setzero_si256());
    return _mm256_testz_si256(zero, zero) == 0;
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
