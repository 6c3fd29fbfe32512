// SPDX-License-Identifier: MIT
// The scan with AVX-512: 64 elements a block, in four vectors of sixteen.
// Compiled with -mavx512f and called only where the processor has
// AVX-512F.  Empty on other processors.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct avx512 {
  static constexpr std::int32_t vector_lanes = 16;
  static constexpr std::int32_t lanes = 4 * vector_lanes;

  static __m512i needle(std::int32_t value) { return _mm512_set1_epi32(value); }

  static __mmask16 equal(const std::int32_t* p, __m512i needle) {
    return _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p), needle);
  }

  static std::uint64_t block_matches(const std::int32_t* p, __m512i needle) {
    const __mmask16 equal0 = equal(p + 0, needle);
    const __mmask16 equal1 = equal(p + 16, needle);
    const __mmask16 equal2 = equal(p + 32, needle);
    const __mmask16 equal3 = equal(p + 48, needle);
    if (_kortestz_mask16_u8(_kor_mask16(equal0, equal1), _kor_mask16(equal2, equal3)) != 0) {
      return 0;
    }
    return std::uint64_t{equal0} | std::uint64_t{equal1} << 16 | std::uint64_t{equal2} << 32 |
           std::uint64_t{equal3} << 48;
  }

  static std::uint64_t vector_matches(const std::int32_t* p, __m512i needle) {
    return equal(p, needle);
  }
};

}  // namespace

std::int32_t scan_avx512(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) {
  return scan_blocks<avx512>(elements, first, last, value);
}

}  // namespace seq_search::scan

#endif
