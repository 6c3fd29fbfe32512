// SPDX-License-Identifier: MIT
// The scan with AVX2: vectors of eight elements, blocks of eight.
// Compiled with -mavx2 and called only where the processor has AVX2.
// Empty on other processors.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

struct avx2 {
  static constexpr std::int32_t vector_lanes = 8;
  static constexpr std::int32_t block_vectors = 8;
  static constexpr std::int32_t tested_vectors = 4;

  static __m256i needle(std::int32_t value) { return _mm256_set1_epi32(value); }

  // Lanes equal to the needle XOR to zero, so the unsigned minimum of
  // several vectors has a zero lane exactly when one of them matches.
  static __m256i summary(const std::int32_t* p, __m256i needle) {
    return _mm256_xor_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), needle);
  }

  static __m256i merge(__m256i a, __m256i b) { return _mm256_min_epu32(a, b); }

  static bool any_match(__m256i summary) {
    const __m256i zero = _mm256_cmpeq_epi32(summary, _mm256_setzero_si256());
    return _mm256_testz_si256(zero, zero) == 0;
  }

  static std::uint64_t vector_matches(const std::int32_t* p, __m256i needle) {
    const __m256i equal =
        _mm256_cmpeq_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)), needle);
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
  }
};

}  // namespace

std::int32_t scan_avx2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) noexcept {
  return scan_blocks<avx2>(elements, first, last, value);
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
