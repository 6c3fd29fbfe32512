// SPDX-License-Identifier: MIT
// The scan with SSE2, which every x86-64 processor has: vectors of four
// elements, blocks of eight.  Empty on other processors.

#if defined(__x86_64__)

#include <emmintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

struct sse2 {
  static constexpr std::int32_t vector_lanes = 4;
  static constexpr std::int32_t block_vectors = 8;
  static constexpr std::int32_t tested_vectors = 4;

  static __m128i needle(std::int32_t value) { return _mm_set1_epi32(value); }

  // All ones in lane i when lane i of the vector at p equals the needle.
  // SSE2 has no unsigned minimum of 32-bit lanes, so these comparisons are
  // the summaries, OR-ed together.
  static __m128i summary(const std::int32_t* p, __m128i needle) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), needle);
  }

  static __m128i merge(__m128i a, __m128i b) { return _mm_or_si128(a, b); }

  static bool any_match(__m128i summary) { return _mm_movemask_epi8(summary) != 0; }

  static std::uint64_t vector_matches(const std::int32_t* p, __m128i needle) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(summary(p, needle))));
  }
};

}  // namespace

std::int32_t scan_sse2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) noexcept {
  return scan_blocks<sse2>(elements, first, last, value);
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
