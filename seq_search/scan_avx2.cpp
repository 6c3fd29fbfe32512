// SPDX-License-Identifier: MIT
// The scans with AVX2: 32-byte vectors.  Compiled with -mavx2 and called
// only where the processor has AVX2.  Empty on other processors.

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

// Summaries are comparisons, all ones in each matching lane, OR-ed
// together; their bits are a bit per byte.
template <typename Lane>
struct avx2 {
  using lane = Lane;
  static constexpr std::size_t vector_bytes = 32;
  static constexpr unsigned bits_per_lane = sizeof(Lane);

  static __m256i needle(Lane value) {
    if constexpr (std::is_same_v<Lane, float>) {
      return _mm256_castps_si256(_mm256_set1_ps(value));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return _mm256_castpd_si256(_mm256_set1_pd(value));
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm256_set1_epi8(static_cast<char>(value));
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm256_set1_epi16(static_cast<short>(value));
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm256_set1_epi32(static_cast<int>(value));
    } else {
      return _mm256_set1_epi64x(static_cast<long long>(value));
    }
  }

  static __m256i equal(const Lane* p, __m256i needle) {
    const __m256i vector = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    if constexpr (std::is_same_v<Lane, float>) {
      return _mm256_castps_si256(
          _mm256_cmp_ps(_mm256_castsi256_ps(vector), _mm256_castsi256_ps(needle), _CMP_EQ_OQ));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return _mm256_castpd_si256(
          _mm256_cmp_pd(_mm256_castsi256_pd(vector), _mm256_castsi256_pd(needle), _CMP_EQ_OQ));
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm256_cmpeq_epi8(vector, needle);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm256_cmpeq_epi16(vector, needle);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm256_cmpeq_epi32(vector, needle);
    } else {
      return _mm256_cmpeq_epi64(vector, needle);
    }
  }

  static __m256i merge(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }

  static bool any(__m256i summary) { return _mm256_testz_si256(summary, summary) == 0; }

  static std::uint64_t bits(__m256i summary) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(summary));
  }

  // Lists shorter than 32 bytes: SSE2's scan.
  static std::size_t narrower(const Lane* elements, std::size_t count, Lane value) noexcept {
    return find_in<Lane>(sse2_scans)(elements, count, value);
  }
};

}  // namespace

extern const scan_table avx2_scans = table_of<avx2>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
