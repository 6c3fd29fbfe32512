// SPDX-License-Identifier: MIT
// The scan with AVX-512: 64 elements a block, in four vectors of sixteen;
// the last elements are read with a masked load, which reads (and can
// fault on) none of the lanes it leaves out.  Compiled with -mavx512f and
// called only where the processor has AVX-512F.

#include <immintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct avx512 {
  static constexpr std::int32_t lanes = 64;
  static constexpr std::int32_t vector_lanes = 16;

  static __m512i needle(std::int32_t value) { return _mm512_set1_epi32(value); }

  static std::uint64_t block_matches(const std::int32_t* p, __m512i needle) {
    const __mmask16 equal0 = _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p + 0), needle);
    const __mmask16 equal1 = _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p + 16), needle);
    const __mmask16 equal2 = _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p + 32), needle);
    const __mmask16 equal3 = _mm512_cmpeq_epi32_mask(_mm512_loadu_si512(p + 48), needle);
    if (_kortestz_mask16_u8(_kor_mask16(equal0, equal1), _kor_mask16(equal2, equal3)) != 0) {
      return 0;
    }
    return std::uint64_t{equal0} | std::uint64_t{equal1} << 16 | std::uint64_t{equal2} << 32 |
           std::uint64_t{equal3} << 48;
  }

  static std::uint64_t tail_matches(const std::int32_t* p, std::int32_t count, __m512i needle) {
    std::uint64_t matches = 0;
    for (std::int32_t done = 0; done < count; done += vector_lanes) {
      const std::int32_t in_list = count - done < vector_lanes ? count - done : vector_lanes;
      const auto loaded = static_cast<__mmask16>((1U << in_list) - 1);
      const __m512i elements = _mm512_maskz_loadu_epi32(loaded, p + done);
      const std::uint64_t equal = _mm512_mask_cmpeq_epi32_mask(loaded, elements, needle);
      matches |= equal << done;
    }
    return matches;
  }
};

}  // namespace

std::int32_t scan_avx512(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) {
  return scan_blocks<avx512>(elements, first, last, value);
}

}  // namespace seq_search::scan
