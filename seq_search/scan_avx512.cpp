// SPDX-License-Identifier: MIT
// The scans with AVX-512 (the foundation and its byte and word
// instructions): 64-byte vectors.  Compiled with -mavx512f -mavx512bw and
// called only where the processor has both.  Empty on other processors.

#if defined(__x86_64__)

#include <immintrin.h>

#include <cstdint>
#include <type_traits>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

// Summaries are the comparisons' masks, a bit per lane, OR-ed together.
template <typename Lane>
struct avx512 {
  using lane = Lane;
  static constexpr std::size_t vector_bytes = 64;
  static constexpr unsigned bits_per_lane = 1;

  static __m512i needle(Lane value) {
    if constexpr (std::is_same_v<Lane, float>) {
      return _mm512_castps_si512(_mm512_set1_ps(value));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return _mm512_castpd_si512(_mm512_set1_pd(value));
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm512_set1_epi8(static_cast<char>(value));
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_set1_epi16(static_cast<short>(value));
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_set1_epi32(static_cast<int>(value));
    } else {
      return _mm512_set1_epi64(static_cast<long long>(value));
    }
  }

  static std::uint64_t equal(const Lane* p, __m512i needle) {
    const __m512i vector = _mm512_loadu_si512(p);
    if constexpr (std::is_same_v<Lane, float>) {
      return _mm512_cmp_ps_mask(_mm512_castsi512_ps(vector), _mm512_castsi512_ps(needle),
                                _CMP_EQ_OQ);
    } else if constexpr (std::is_same_v<Lane, double>) {
      return _mm512_cmp_pd_mask(_mm512_castsi512_pd(vector), _mm512_castsi512_pd(needle),
                                _CMP_EQ_OQ);
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm512_cmpeq_epi8_mask(vector, needle);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_cmpeq_epi16_mask(vector, needle);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_cmpeq_epi32_mask(vector, needle);
    } else {
      return _mm512_cmpeq_epi64_mask(vector, needle);
    }
  }

  static std::uint64_t merge(std::uint64_t a, std::uint64_t b) { return a | b; }

  static bool any(std::uint64_t summary) { return summary != 0; }

  static std::uint64_t bits(std::uint64_t summary) { return summary; }

  // Lists shorter than 64 bytes: AVX2's scan.
  static std::size_t narrower(const Lane* elements, std::size_t count, Lane value) noexcept {
    return find_in<Lane>(avx2_scans)(elements, count, value);
  }
};

}  // namespace

extern const scan_table avx512_scans = table_of<avx512>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
