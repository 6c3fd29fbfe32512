// SPDX-License-Identifier: MIT
#pragma once

// The search of a list of up to 16 elements, compiled where it is
// called: under four, each element compared in turn; from four, four reads
// of four elements each, every one inside the list, and one test when
// nothing matches.  Each processor supplies only the test of four
// elements; the reads are the same for all.  Every function is always
// inlined, in the namespace of the caller's instruction sets (target.hpp).

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "seq_search/target.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace SEQ_SEARCH_TARGET {

// Lists shorter than this are searched where the search is called: a call
// into the library would cost more than comparing them.
inline constexpr std::int32_t inline_list_length = 17;

// What each processor supplies: `equal_in_four`, the comparison of the
// four elements from `at` with `value`; `either`, the elementwise OR of two
// comparisons; `any`, whether one holds anywhere; and `lane_bits`, its
// lanes as bits 0 .. 3, lowest element lowest.
#if defined(__SSE2__)
using four_equal = __m128i;
[[nodiscard, gnu::always_inline]] inline four_equal equal_in_four(const std::int32_t* at,
                                                                  std::int32_t value) {
  return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                         _mm_set1_epi32(value));
}
[[nodiscard, gnu::always_inline]] inline four_equal either(four_equal a, four_equal b) {
  return _mm_or_si128(a, b);
}
[[nodiscard, gnu::always_inline]] inline unsigned lane_bits(four_equal equal) {
  return static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(equal)));
}
[[nodiscard, gnu::always_inline]] inline bool any(four_equal equal) {
  return lane_bits(equal) != 0;
}
#elif defined(__aarch64__)
using four_equal = uint32x4_t;
[[nodiscard, gnu::always_inline]] inline four_equal equal_in_four(const std::int32_t* at,
                                                                  std::int32_t value) {
  return vceqq_s32(vld1q_s32(at), vdupq_n_s32(value));
}
[[nodiscard, gnu::always_inline]] inline four_equal either(four_equal a, four_equal b) {
  return vorrq_u32(a, b);
}
[[nodiscard, gnu::always_inline]] inline unsigned lane_bits(four_equal equal) {
  const uint32x4_t bits = {1, 2, 4, 8};
  return vaddvq_u32(vandq_u32(equal, bits));
}
[[nodiscard, gnu::always_inline]] inline bool any(four_equal equal) {
  return vmaxvq_u32(equal) != 0;
}
#else
using four_equal = unsigned;  // already the lane bits
[[nodiscard, gnu::always_inline]] inline four_equal equal_in_four(const std::int32_t* at,
                                                                  std::int32_t value) {
  return static_cast<unsigned>(at[0] == value) | static_cast<unsigned>(at[1] == value) << 1U |
         static_cast<unsigned>(at[2] == value) << 2U | static_cast<unsigned>(at[3] == value) << 3U;
}
[[nodiscard, gnu::always_inline]] inline four_equal either(four_equal a, four_equal b) {
  return a | b;
}
[[nodiscard, gnu::always_inline]] inline unsigned lane_bits(four_equal equal) { return equal; }
[[nodiscard, gnu::always_inline]] inline bool any(four_equal equal) { return equal != 0; }
#endif

// The lowest lane set in the non-zero `matches`.
[[nodiscard, gnu::always_inline]] inline std::int32_t lowest_lane(unsigned matches) {
  return __builtin_ctz(matches);
}

// Where the second of the four reads of a list of `count` (4 .. 16)
// elements starts; the third ends as far before the last element.  About
// three eighths of count - 4: at most 4, so that the first two
// reads meet or overlap, and at least half of count - 8, so that the
// middle two do.
[[nodiscard, gnu::always_inline]] constexpr unsigned second_read(std::int32_t count) {
  return (3 * static_cast<unsigned>(count - 4) + 3) >> 3U;
}

// The reads from 0, second_read, count - 4 - second_read and count - 4
// cover the whole list and nothing outside it, for every count they serve.
[[nodiscard, gnu::always_inline]] constexpr bool four_reads_cover_every_short_list() {
  for (std::int32_t count = 4; count < inline_list_length; ++count) {
    const std::int32_t last_four = count - 4;
    const auto step = static_cast<std::int32_t>(second_read(count));
    // Inside the list; the first two reads meet; so do the middle two.
    if (step > last_four || step > 4 || last_four - step > step + 4) {
      return false;
    }
  }
  return true;
}
static_assert(four_reads_cover_every_short_list());

// The index of the first of the `count` (4 .. 16) elements from `elements`,
// indexed from `first`, that equals `value`, or 0 when none does.  With
// no match that is one test of the four reads together.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_four_to_sixteen(
    const std::int32_t* elements, std::int32_t first, std::int32_t count, std::int32_t value) {
  const auto last_four = static_cast<unsigned>(count - 4);
  const unsigned step = second_read(count);
  const four_equal front = equal_in_four(elements, value);
  const four_equal second = equal_in_four(elements + step, value);
  const four_equal third = equal_in_four(elements + (last_four - step), value);
  const four_equal back = equal_in_four(elements + last_four, value);
  if (!any(either(either(front, second), either(third, back)))) {
    return 0;
  }
  // The first read with a match holds the first match.
  if (const unsigned matches = lane_bits(front); matches != 0) {
    return first + lowest_lane(matches);
  }
  if (const unsigned matches = lane_bits(second); matches != 0) {
    return first + static_cast<std::int32_t>(step) + lowest_lane(matches);
  }
  if (const unsigned matches = lane_bits(third); matches != 0) {
    return first + static_cast<std::int32_t>(last_four - step) + lowest_lane(matches);
  }
  return first + static_cast<std::int32_t>(last_four) + lowest_lane(lane_bits(back));
}

// The same for 0 .. 3 elements, each compared in turn: written out, since
// a loop costs more to enter than these few comparisons.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_under_four(
    const std::int32_t* elements, std::int32_t first, std::int32_t count, std::int32_t value) {
  if (count == 0) {
    return 0;
  }
  if (elements[0] == value) {
    return first;
  }
  if (count == 1) {
    return 0;
  }
  if (elements[1] == value) {
    return first + 1;
  }
  if (count == 2) {
    return 0;
  }
  return elements[2] == value ? first + 2 : 0;
}

}  // namespace SEQ_SEARCH_TARGET
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif  // C++20
