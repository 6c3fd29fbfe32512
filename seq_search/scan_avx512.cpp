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

  // Integer lanes: each lane XOR-ed with the needle, zero where it
  // matches, merged by their unsigned minimum, which has a zero lane
  // exactly when one of the merged vectors does; all in vector registers,
  // where masks would be merged on one port.  Floating-point lanes: the
  // comparisons' masks, a bit per lane, OR-ed together.
  static auto equal(const Lane* p, __m512i needle) {
    const __m512i vector = _mm512_loadu_si512(p);
    if constexpr (std::is_same_v<Lane, float>) {
      return static_cast<std::uint64_t>(
          _mm512_cmp_ps_mask(_mm512_castsi512_ps(vector), _mm512_castsi512_ps(needle), _CMP_EQ_OQ));
    } else if constexpr (std::is_same_v<Lane, double>) {
      return static_cast<std::uint64_t>(
          _mm512_cmp_pd_mask(_mm512_castsi512_pd(vector), _mm512_castsi512_pd(needle), _CMP_EQ_OQ));
    } else {
      return _mm512_xor_si512(vector, needle);
    }
  }

  static std::uint64_t merge(std::uint64_t a, std::uint64_t b) { return a | b; }

  // Written with an all-lanes mask: GCC 12's plain minimums start from an
  // undefined vector and warn that it may be used uninitialized.
  static __m512i merge(__m512i a, __m512i b) {
    if constexpr (sizeof(Lane) == 1) {
      return _mm512_maskz_min_epu8(~__mmask64{0}, a, b);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_maskz_min_epu16(~__mmask32{0}, a, b);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_maskz_min_epu32(static_cast<__mmask16>(0xffff), a, b);
    } else {
      return _mm512_maskz_min_epu64(static_cast<__mmask8>(0xff), a, b);
    }
  }

  static std::uint64_t bits(std::uint64_t summary) { return summary; }

  static std::uint64_t bits(__m512i summary) {
    if constexpr (sizeof(Lane) == 1) {
      return _mm512_testn_epi8_mask(summary, summary);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_testn_epi16_mask(summary, summary);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_testn_epi32_mask(summary, summary);
    } else {
      return _mm512_testn_epi64_mask(summary, summary);
    }
  }

  template <typename Summary>
  static bool any(Summary summary) {
    return bits(summary) != 0;
  }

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
