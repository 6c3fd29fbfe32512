// SPDX-License-Identifier: MIT
// The scans with SSE2, which every x86-64 processor has: 16-byte vectors.
// Empty on other processors.

#if defined(__x86_64__)

#include <emmintrin.h>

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
struct sse2 {
  using lane = Lane;
  static constexpr std::size_t vector_bytes = 16;
  static constexpr unsigned bits_per_lane = sizeof(Lane);

  static __m128i needle(Lane value) {
    if constexpr (std::is_same_v<Lane, float>) {
      return _mm_castps_si128(_mm_set1_ps(value));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return _mm_castpd_si128(_mm_set1_pd(value));
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm_set1_epi8(static_cast<char>(value));
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm_set1_epi16(static_cast<short>(value));
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm_set1_epi32(static_cast<int>(value));
    } else {
      return _mm_set1_epi64x(static_cast<long long>(value));
    }
  }

  static __m128i equal(const Lane* p, __m128i needle) {
    const __m128i vector = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    if constexpr (std::is_same_v<Lane, float>) {
      return _mm_castps_si128(_mm_cmpeq_ps(_mm_castsi128_ps(vector), _mm_castsi128_ps(needle)));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return _mm_castpd_si128(_mm_cmpeq_pd(_mm_castsi128_pd(vector), _mm_castsi128_pd(needle)));
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm_cmpeq_epi8(vector, needle);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm_cmpeq_epi16(vector, needle);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm_cmpeq_epi32(vector, needle);
    } else {
      // No 64-bit comparison before SSE4.1: both halves of a lane equal.
      const __m128i halves = _mm_cmpeq_epi32(vector, needle);
      return _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
    }
  }

  static __m128i merge(__m128i a, __m128i b) { return _mm_or_si128(a, b); }

  static std::uint64_t bits(__m128i summary) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(summary));
  }

  static bool any(__m128i summary) { return bits(summary) != 0; }

  static std::size_t narrower(const Lane* elements, std::size_t count, Lane value) noexcept {
    return find_one_by_one(elements, count, value);
  }
};

}  // namespace

extern const scan_table sse2_scans = table_of<sse2>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
