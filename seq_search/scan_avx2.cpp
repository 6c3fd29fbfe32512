// SPDX-License-Identifier: MIT
// The scan with AVX2: 32 elements a block, in four vectors of eight; the
// last elements are read with a masked load, which reads (and can fault
// on) none of the lanes it leaves out.  Compiled with -mavx2 and called
// only where the processor has AVX2.

#include <immintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::scan {

namespace {

struct avx2 {
  static constexpr std::int32_t lanes = 32;
  static constexpr std::int32_t vector_lanes = 8;

  static __m256i needle(std::int32_t value) { return _mm256_set1_epi32(value); }

  static std::uint64_t lane_bits(__m256i equal) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(equal)));
  }

  static std::uint64_t block_matches(const std::int32_t* p, __m256i needle) {
    const __m256i* vectors = reinterpret_cast<const __m256i*>(p);
    const __m256i equal0 = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + 0), needle);
    const __m256i equal1 = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + 1), needle);
    const __m256i equal2 = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + 2), needle);
    const __m256i equal3 = _mm256_cmpeq_epi32(_mm256_loadu_si256(vectors + 3), needle);
    const __m256i any =
        _mm256_or_si256(_mm256_or_si256(equal0, equal1), _mm256_or_si256(equal2, equal3));
    if (_mm256_testz_si256(any, any) != 0) {
      return 0;
    }
    return lane_bits(equal0) | lane_bits(equal1) << 8 | lane_bits(equal2) << 16 |
           lane_bits(equal3) << 24;
  }

  static std::uint64_t tail_matches(const std::int32_t* p, std::int32_t count, __m256i needle) {
    std::uint64_t matches = 0;
    for (std::int32_t done = 0; done < count; done += vector_lanes) {
      const std::int32_t in_list = count - done < vector_lanes ? count - done : vector_lanes;
      // Lane i is loaded when i < in_list; the others read as 0 and are
      // kept out of the result, since 0 may be the value sought.
      const __m256i loaded =
          _mm256_cmpgt_epi32(_mm256_set1_epi32(in_list), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
      const __m256i elements = _mm256_maskload_epi32(p + done, loaded);
      const __m256i equal = _mm256_and_si256(_mm256_cmpeq_epi32(elements, needle), loaded);
      matches |= lane_bits(equal) << done;
    }
    return matches;
  }
};

}  // namespace

std::int32_t scan_avx2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) {
  return scan_blocks<avx2>(elements, first, last, value);
}

}  // namespace seq_search::scan
