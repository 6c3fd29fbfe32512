// SPDX-License-Identifier: MIT
#pragma once

// The search of a short list, compiled where it is called: 32-bit lists of
// up to 16 elements, and lists of up to 64 bytes of any lane type; and the
// first 16 bytes of a longer list, compared before the call that searches
// the rest (find_in_front).  Under a vector's worth (16 bytes), each
// element compared in turn; from there, four overlapping reads of one
// vector each, every one inside the list, the front tested first and the
// other three together.  Each processor supplies only the comparison of a
// vector; the reads are the same for all.  Every function is always
// inlined, in the namespace of the caller's instruction sets (target.hpp).

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "seq_search/integer_array.hpp"
#include "seq_search/target.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace SEQ_SEARCH_TARGET {

// Lists shorter than this are searched where the search is called: a call
// into the library would cost more than comparing them.
inline constexpr std::int32_t inline_list_length = 17;

// What each processor supplies, for 16-byte vectors of any lane type:
// `needle`, the value in every lane; `equal`, the comparison of the vector
// at `at` with it, all ones in each matching lane; `either`, the OR of two
// comparisons; and `byte_bits`, a comparison as bits, `bits_per_byte` for
// each byte, lowest byte lowest.  Without 16-byte vectors (s390x), short
// lists are compared one element at a time.
#if defined(__SSE2__)
inline constexpr unsigned bits_per_byte = 1;
using vector = __m128i;
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline vector needle(Lane value) {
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
// The `bytes` (4, 8 or 16) from `at` in the vector's low bytes, the rest 0.
template <std::size_t bytes>
[[nodiscard, gnu::always_inline]] inline vector load(const void* at) {
  if constexpr (bytes == 16) {
    return _mm_loadu_si128(static_cast<const __m128i*>(at));
  } else if constexpr (bytes == 8) {
    return _mm_loadl_epi64(static_cast<const __m128i*>(at));
  } else {
    int low;
    __builtin_memcpy(&low, at, sizeof low);
    return _mm_cvtsi32_si128(low);
  }
}
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline vector compare(vector lanes, vector needle) {
  if constexpr (std::is_same_v<Lane, float>) {
    return _mm_castps_si128(_mm_cmpeq_ps(_mm_castsi128_ps(lanes), _mm_castsi128_ps(needle)));
  } else if constexpr (std::is_same_v<Lane, double>) {
    return _mm_castpd_si128(_mm_cmpeq_pd(_mm_castsi128_pd(lanes), _mm_castsi128_pd(needle)));
  } else if constexpr (sizeof(Lane) == 1) {
    return _mm_cmpeq_epi8(lanes, needle);
  } else if constexpr (sizeof(Lane) == 2) {
    return _mm_cmpeq_epi16(lanes, needle);
  } else if constexpr (sizeof(Lane) == 4) {
    return _mm_cmpeq_epi32(lanes, needle);
  } else {
    // No 64-bit comparison before SSE4.1: both halves of a lane equal.
    const vector halves = _mm_cmpeq_epi32(lanes, needle);
    return _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1)));
  }
}
[[nodiscard, gnu::always_inline]] inline vector either(vector a, vector b) {
  return _mm_or_si128(a, b);
}
[[nodiscard, gnu::always_inline]] inline std::uint64_t byte_bits(vector equal) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(equal));
}
#elif defined(__aarch64__)
inline constexpr unsigned bits_per_byte = 4;
using vector = uint8x16_t;
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline vector needle(Lane value) {
  if constexpr (std::is_same_v<Lane, float>) {
    return vreinterpretq_u8_f32(vdupq_n_f32(value));
  } else if constexpr (std::is_same_v<Lane, double>) {
    return vreinterpretq_u8_f64(vdupq_n_f64(value));
  } else if constexpr (sizeof(Lane) == 1) {
    return vdupq_n_u8(static_cast<std::uint8_t>(value));
  } else if constexpr (sizeof(Lane) == 2) {
    return vreinterpretq_u8_u16(vdupq_n_u16(static_cast<std::uint16_t>(value)));
  } else if constexpr (sizeof(Lane) == 4) {
    return vreinterpretq_u8_u32(vdupq_n_u32(static_cast<std::uint32_t>(value)));
  } else {
    return vreinterpretq_u8_u64(vdupq_n_u64(static_cast<std::uint64_t>(value)));
  }
}
// The `bytes` (4, 8 or 16) from `at` in the vector's low bytes, the rest
// 0.  Read through a copy: the storage may hold any type of the lanes'
// width (char16_t, wchar_t...).
template <std::size_t bytes>
[[nodiscard, gnu::always_inline]] inline vector load(const void* at) {
  if constexpr (bytes == 16) {
    vector lanes;
    __builtin_memcpy(&lanes, at, sizeof lanes);
    return lanes;
  } else {
    std::uint64_t low = 0;
    __builtin_memcpy(&low, at, bytes);
    return vreinterpretq_u8_u64(vcombine_u64(vcreate_u64(low), vcreate_u64(0)));
  }
}
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline vector compare(vector lanes, vector needle) {
  if constexpr (std::is_same_v<Lane, float>) {
    return vreinterpretq_u8_u32(
        vceqq_f32(vreinterpretq_f32_u8(lanes), vreinterpretq_f32_u8(needle)));
  } else if constexpr (std::is_same_v<Lane, double>) {
    return vreinterpretq_u8_u64(
        vceqq_f64(vreinterpretq_f64_u8(lanes), vreinterpretq_f64_u8(needle)));
  } else if constexpr (sizeof(Lane) == 1) {
    return vceqq_u8(lanes, needle);
  } else if constexpr (sizeof(Lane) == 2) {
    return vreinterpretq_u8_u16(
        vceqq_u16(vreinterpretq_u16_u8(lanes), vreinterpretq_u16_u8(needle)));
  } else if constexpr (sizeof(Lane) == 4) {
    return vreinterpretq_u8_u32(
        vceqq_u32(vreinterpretq_u32_u8(lanes), vreinterpretq_u32_u8(needle)));
  } else {
    return vreinterpretq_u8_u64(
        vceqq_u64(vreinterpretq_u64_u8(lanes), vreinterpretq_u64_u8(needle)));
  }
}
[[nodiscard, gnu::always_inline]] inline vector either(vector a, vector b) {
  return vorrq_u8(a, b);
}
// No mask extraction: narrowing each 16-bit half to its middle byte leaves
// four bits per byte.
[[nodiscard, gnu::always_inline]] inline std::uint64_t byte_bits(vector equal) {
  return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(equal), 4)), 0);
}
#endif

#if defined(__SSE2__) || defined(__aarch64__)
// The comparison of the 16 bytes at `at` with the needle.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline vector equal(const Lane* at, vector needle) {
  return compare<Lane>(load<16>(at), needle);
}
#endif

// The reads of a list of `count` lanes, one to four vectors of
// `vector_lanes` each: from 0, second_read, count - vector_lanes -
// second_read and count - vector_lanes.  A third of what the last read
// leaves after the first, rounded up: at most a vector, so that the first
// two reads meet, and so that the middle two do.
[[nodiscard, gnu::always_inline]] constexpr std::size_t second_read(std::size_t count,
                                                                    std::size_t vector_lanes) {
  return (count - vector_lanes + 2) / 3;
}

// The four reads cover the whole list and nothing outside it, for every
// count they serve.
[[nodiscard, gnu::always_inline]] constexpr bool four_reads_cover(std::size_t vector_lanes) {
  for (std::size_t count = vector_lanes; count <= 4 * vector_lanes; ++count) {
    const std::size_t last_read = count - vector_lanes;
    const std::size_t step = second_read(count, vector_lanes);
    if (step > last_read || step > vector_lanes || last_read > 2 * step + vector_lanes) {
      return false;
    }
  }
  return true;
}
static_assert(four_reads_cover(1) && four_reads_cover(2) && four_reads_cover(4) &&
              four_reads_cover(8) && four_reads_cover(16));

#if defined(__SSE2__) || defined(__aarch64__)

// The lane of the lowest set bit of a comparison's non-zero byte_bits.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t first_lane(std::uint64_t bits) {
  return static_cast<std::size_t>(__builtin_ctzll(bits)) / (bits_per_byte * sizeof(Lane));
}

// The offset of the first of the `count` lanes from `elements` that
// equals `value`, or `count` when none does, for one to four vectors' worth
// of lanes.  With no match that is two tests: the front, then the other
// three reads together.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_in_four_reads(const Lane* elements,
                                                                        std::size_t count,
                                                                        Lane value) {
  constexpr std::size_t vector_lanes = 16 / sizeof(Lane);
  const std::size_t last_read = count - vector_lanes;
  const std::size_t step = second_read(count, vector_lanes);
  const vector wanted = needle(value);
  // The front first: a match there is found before the rest is read.
  if (const std::uint64_t bits = byte_bits(equal(elements, wanted)); bits != 0) {
    return first_lane<Lane>(bits);
  }
  const vector second = equal(elements + step, wanted);
  const vector third = equal(elements + (last_read - step), wanted);
  const vector back = equal(elements + last_read, wanted);
  if (byte_bits(either(second, either(third, back))) == 0) {
    return count;
  }
  // The first read with a match holds the first match.
  if (const std::uint64_t bits = byte_bits(second); bits != 0) {
    return step + first_lane<Lane>(bits);
  }
  if (const std::uint64_t bits = byte_bits(third); bits != 0) {
    return last_read - step + first_lane<Lane>(bits);
  }
  return last_read + first_lane<Lane>(byte_bits(back));
}

#endif

#if defined(__SSE2__) || defined(__aarch64__)

// The same for a list of `bytes` (4 or 8) to twice as many bytes: two
// reads of `bytes`, one from each end, meeting or overlapping.  The
// vectors' bytes past the reads are 0, and their comparisons are masked
// off.
template <std::size_t bytes, typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_in_two_reads(const Lane* elements,
                                                                       std::size_t count,
                                                                       Lane value) {
  constexpr std::size_t read_lanes = bytes / sizeof(Lane);
  constexpr std::uint64_t read_bits = (std::uint64_t{1} << (bits_per_byte * bytes)) - 1;
  const std::size_t back_start = count - read_lanes;
  const vector wanted = needle(value);
  const std::uint64_t front = byte_bits(compare<Lane>(load<bytes>(elements), wanted)) & read_bits;
  const std::uint64_t back =
      byte_bits(compare<Lane>(load<bytes>(elements + back_start), wanted)) & read_bits;
  if (front != 0) {
    return first_lane<Lane>(front);
  }
  return back != 0 ? back_start + first_lane<Lane>(back) : count;
}

#endif

// A longer list's front is compared here before the library reads the
// rest: a match there is found without the call.  One vector's worth of
// lanes, or one lane without vectors.
#if defined(__SSE2__) || defined(__aarch64__)
template <typename Lane>
inline constexpr std::size_t front_lanes = 16 / sizeof(Lane);
#else
template <typename Lane>
inline constexpr std::size_t front_lanes = 1;
#endif

// The offset of the first of the front_lanes<Lane> lanes from `elements`
// that equals `value`, or front_lanes<Lane> when none does.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_in_front(const Lane* elements,
                                                                   Lane value) {
#if defined(__SSE2__) || defined(__aarch64__)
  const std::uint64_t bits = byte_bits(equal(elements, needle(value)));
  return bits != 0 ? first_lane<Lane>(bits) : front_lanes<Lane>;
#else
  return elements[0] == value ? 0 : 1;
#endif
}

// Lists of up to this many bytes are compared where find is called: a
// call into the library would cost more than the four reads.
inline constexpr std::size_t short_find_bytes = 64;

// The offset of the first of the `count` lanes from `elements` that
// equals `value`, or `count`, one at a time; in constant evaluation too.
template <typename Lane>
[[nodiscard, gnu::always_inline]] constexpr std::size_t find_one_by_one(const Lane* elements,
                                                                        std::size_t count,
                                                                        Lane value) {
  for (std::size_t offset = 0; offset < count; ++offset) {
    if (elements[offset] == value) {
      return offset;
    }
  }
  return count;
}

// The same for a list of up to short_find_bytes: four reads from a
// vector's worth of lanes on, two reads of 8 or 4 bytes below that, and
// one at a time under 4 bytes and without vectors.
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline std::size_t find_short(const Lane* elements,
                                                                std::size_t count, Lane value) {
#if defined(__SSE2__) || defined(__aarch64__)
  const std::size_t bytes = count * sizeof(Lane);
  if (bytes >= 16) {
    return find_in_four_reads(elements, count, value);
  }
  if (bytes >= 8) {
    return find_in_two_reads<8>(elements, count, value);
  }
  if constexpr (sizeof(Lane) <= 4) {
    if (bytes >= 4) {
      return find_in_two_reads<4>(elements, count, value);
    }
  }
#endif
  return find_one_by_one(elements, count, value);
}

// The index of the first element of `list`, of 4 to 16 elements, equal to
// `value`, or 0 when none is.  An int32_t is read through its unsigned
// type.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_four_to_sixteen(
    const integer_array& list, std::int32_t value) {
  const auto count = static_cast<std::size_t>(list.last - list.first) + 1;
  const std::size_t offset = find_short(reinterpret_cast<const std::uint32_t*>(list.elements),
                                        count, static_cast<std::uint32_t>(value));
  return offset < count ? list.first + static_cast<std::int32_t>(offset) : 0;
}

// The same for 0 .. 3 elements, each compared in turn: written out, since
// a loop costs more to enter than these few comparisons.
[[nodiscard, gnu::always_inline]] inline std::int32_t search_under_four(const integer_array& list,
                                                                        std::int32_t value) {
  const std::int32_t* elements = list.elements;
  const std::int32_t first = list.first;
  const std::int64_t count = std::int64_t{list.last} - first + 1;
  if (count <= 0) {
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
