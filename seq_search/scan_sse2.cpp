// SPDX-License-Identifier: MIT
// The scans with SSE2, which every x86-64 processor has: 16-byte vectors.
// Empty on other processors.

#if defined(__x86_64__)

#include <emmintrin.h>

#include <cstdint>

#include "seq_search/scan_blocks.hpp"
#include "seq_search/short_list.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

namespace vectors = detail::SEQ_SEARCH_TARGET;

// The comparisons of the inline short-list search, for this file is
// compiled for SSE2 alone: summaries are comparisons, all ones in each
// matching lane, OR-ed together, and their bits are a bit per byte.
template <typename Lane>
struct sse2 {
  using lane = Lane;
  static constexpr std::size_t vector_bytes = 16;
  static constexpr unsigned bits_per_lane = vectors::bits_per_byte * sizeof(Lane);

  static __m128i needle(Lane value) { return vectors::needle(value); }
  static __m128i equal(const Lane* p, __m128i needle) { return vectors::equal(p, needle); }
  static __m128i merge(__m128i a, __m128i b) { return vectors::either(a, b); }
  static std::uint64_t bits(__m128i summary) { return vectors::byte_bits(summary); }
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
