// SPDX-License-Identifier: MIT
// The scan with AVX-512: vectors of sixteen elements, blocks of sixteen.
// Compiled with -mavx512f and called only where the processor has
// AVX-512F.  Empty on other processors.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

struct avx512 {
  static constexpr std::int32_t vector_lanes = 16;
  static constexpr std::int32_t block_vectors = 16;
  static constexpr std::int32_t tested_vectors = 4;

  static __m512i needle(std::int32_t value) { return _mm512_set1_epi32(value); }

  // Lanes equal to the needle XOR to zero, so the unsigned minimum of
  // several vectors has a zero lane exactly when one of them matches.
  static __m512i summary(const std::int32_t* p, __m512i needle) {
    return _mm512_xor_si512(_mm512_loadu_si512(p), needle);
  }

  // Written with an all-lanes mask: GCC 12's plain _mm512_min_epu32 starts
  // from an undefined vector and warns that it may be used uninitialized.
  static __m512i merge(__m512i a, __m512i b) {
    return _mm512_maskz_min_epu32(static_cast<__mmask16>(0xffff), a, b);
  }

  static bool any_match(__m512i summary) { return _mm512_testn_epi32_mask(summary, summary) != 0; }

  static std::uint64_t vector_matches(const std::int32_t* p, __m512i needle) {
    return _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p), needle);
  }
};

}  // namespace

std::int32_t scan_avx512(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) noexcept {
  return scan_blocks<avx512>(elements, first, last, value);
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
