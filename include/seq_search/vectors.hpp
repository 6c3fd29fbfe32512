// SPDX-License-Identifier: MIT
#pragma once

// The one vocabulary of vector operations that every search is written
// in: the inline search of a short list in the caller's code, and each of
// the library's scans.  One operations type for each instruction set, with
// the same members for every lane type:
//
//   lane                  the type compared
//   vector_bytes          the bytes one read takes
//   bits_per_lane         how many bits of bits() each lane takes
//   needle(value)         the value in every lane
//   test(at, needle)      the read from `at` compared with the needle: its
//                         summary, which says which lanes match...
//   merge(a, b)           ...two summaries in one...
//   any(summary)          ...whether a summary holds a match...
//   bits(summary)         ...and its lanes as bits, lowest lane lowest
//   narrower              the operations for lists shorter than a read
//                         (void: one element at a time)
//
// and, but for AVX-512's, what lets a question other than equality be
// asked of the lanes (asking<Operations, Question> below; AVX-512 asks
// its integer lanes through avx512_asking instead):
//
//   vector                a read, in the compilers' vector extension
//   read_at(at)           the read from `at`
//   from_mask(mask)       the summary of a comparison's lanes (all ones
//                         where a lane matches)
//
// Reads may start at any address, however the lanes are aligned: each is
// a copy of whole bytes inside the list.  The sets are chosen by the
// compiler's predefined macros, so a file sees those it is compiled for;
// everything sits in the namespace of those sets and is always inlined
// (target.hpp says why).

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__x86_64__) || defined(__i386__)
#if defined(__AVX2__) || (defined(__AVX512F__) && defined(__AVX512BW__))
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#elif defined(__aarch64__)
#include <arm_neon.h>
#endif

#include "seq_search/lanes.hpp"
#include "seq_search/target.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace SEQ_SEARCH_TARGET {

// A vector of `bytes` bytes of Lane, in the compilers' vector extension:
// the same arithmetic and comparisons on every processor.
template <typename Lane, std::size_t bytes>
struct vector_type {
  using type [[gnu::vector_size(bytes)]] = Lane;
};
template <typename Lane, std::size_t bytes>
using vector_of = typename vector_type<Lane, bytes>::type;

// `value` in every lane.  x - 0 is x for every x, -0.0 and NaN included,
// and the compilers fold it away, leaving the broadcast.
template <typename Lane, std::size_t bytes>
[[nodiscard, gnu::always_inline]] inline vector_of<Lane, bytes> broadcast(Lane value) noexcept {
  return value - vector_of<Lane, bytes>{};
}

// The `read` bytes from `at` in the vector's low bytes, the rest 0.
// Through a copy: `at` may have any alignment, and the storage may hold
// another type of the lane's width (char16_t, a signed integer...).  A
// read of 4 or 8 bytes is copied as one integer, which the compilers then
// load straight into the vector.
template <typename Lane, std::size_t bytes, std::size_t read = bytes>
[[nodiscard, gnu::always_inline]] inline vector_of<Lane, bytes> load(const Lane* at) noexcept {
  if constexpr (read == bytes) {
    vector_of<Lane, bytes> lanes;
    __builtin_memcpy(&lanes, at, read);
    return lanes;
  } else {
    static_assert(read == 4 || read == 8);
    using word = std::conditional_t<read == 8, std::uint64_t, std::uint32_t>;
    word low;
    __builtin_memcpy(&low, at, read);
    return reinterpret_cast<vector_of<Lane, bytes>>(vector_of<word, bytes>{low});
  }
}

// The lanes of a and b compared for equality: all ones where they are
// equal.  SSE2 has no 64-bit comparison before SSE4.1: both halves of a
// lane equal.  16-byte double lanes are compared by the instruction
// itself: g++ keeps a == b on them as a choice of all ones or zero per
// lane, and makes an OR of two such choices (equal to any of several
// values) lane by lane through general registers.
template <typename Lane, std::size_t bytes>
[[nodiscard, gnu::always_inline]] inline auto equal_lanes(vector_of<Lane, bytes> a,
                                                          vector_of<Lane, bytes> b) noexcept {
#if defined(__SSE2__)
  if constexpr (bytes == 16 && std::same_as<Lane, double>) {
    return reinterpret_cast<decltype(a == b)>(
        _mm_cmpeq_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
  }
#endif
#if defined(__SSE2__) && !defined(__SSE4_1__)
  if constexpr (bytes == 16 && sizeof(Lane) == 8 && std::integral<Lane>) {
    const __m128i halves =
        _mm_cmpeq_epi32(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b));
    return reinterpret_cast<decltype(a == b)>(
        _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1))));
  }
#endif
  return a == b;
}

// The unsigned lanes of a and b compared: all ones where a <= b.  SSE2
// has no 64-bit comparison before SSE4.2 (g++ compares such lanes one by
// one in general registers): each 32-bit half biased to compare unsigned
// as signed, then a > b where the high halves are greater, or equal and
// the low ones greater.
template <typename Lane, std::size_t bytes>
[[nodiscard, gnu::always_inline]] inline auto at_most_lanes(vector_of<Lane, bytes> a,
                                                            vector_of<Lane, bytes> b) noexcept {
  static_assert(std::unsigned_integral<Lane>);
#if defined(__SSE2__) && !defined(__SSE4_2__)
  if constexpr (bytes == 16 && sizeof(Lane) == 8) {
    const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000U));
    const __m128i x = _mm_xor_si128(reinterpret_cast<__m128i>(a), bias);
    const __m128i y = _mm_xor_si128(reinterpret_cast<__m128i>(b), bias);
    const __m128i greater = _mm_cmpgt_epi32(x, y);
    const __m128i equal = _mm_cmpeq_epi32(x, y);
    const __m128i high_greater = _mm_shuffle_epi32(greater, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i high_equal = _mm_shuffle_epi32(equal, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i low_greater = _mm_shuffle_epi32(greater, _MM_SHUFFLE(2, 2, 0, 0));
    const __m128i above = _mm_or_si128(high_greater, _mm_and_si128(high_equal, low_greater));
    return reinterpret_cast<decltype(a <= b)>(~reinterpret_cast<vector_of<Lane, bytes>>(above));
  }
#endif
  return a <= b;
}

// The integer lanes of a compared with those of b in the unsigned order
// or, `as_signed`, in the order of their bits as two's complement: all
// ones where a > b.  SSE2's 64-bit lanes (which it has no comparison
// for) as at_most_lanes compares them, the signed order with each sign
// bit flipped.
template <typename Lane, std::size_t bytes, bool as_signed>
[[nodiscard, gnu::always_inline]] inline auto greater_lanes(vector_of<Lane, bytes> a,
                                                            vector_of<Lane, bytes> b) noexcept {
  static_assert(std::unsigned_integral<Lane>);
#if defined(__SSE2__) && !defined(__SSE4_2__)
  if constexpr (bytes == 16 && sizeof(Lane) == 8) {
    const auto flip = broadcast<Lane, bytes>(as_signed ? Lane{1} << 63 : 0);
    return ~at_most_lanes<Lane, bytes>(a ^ flip, b ^ flip);
  }
#endif
  using ordered = vector_of<std::conditional_t<as_signed, std::make_signed_t<Lane>, Lane>, bytes>;
  return reinterpret_cast<ordered>(a) > reinterpret_cast<ordered>(b);
}

// A 16-byte set's operations on a read of `read` bytes (4 or 8) in its
// vector's low bytes: the lists of 4 to 15 bytes.  The lanes past the
// read are 0 and might match, so their bits are dropped.
template <typename Full, std::size_t read>
struct partial_read {
  using lane = typename Full::lane;
  using needle_type = typename Full::needle_type;
  using summary = typename Full::summary;
  static constexpr std::size_t vector_bytes = read;
  static constexpr unsigned bits_per_lane = Full::bits_per_lane;
  static constexpr std::uint64_t read_bits =
      (std::uint64_t{1} << (bits_per_lane / sizeof(lane) * read)) - 1;
  using vector = typename Full::vector;

  [[nodiscard, gnu::always_inline]] static needle_type needle(lane value) noexcept {
    return Full::needle(value);
  }
  [[nodiscard, gnu::always_inline]] static summary test(const lane* at,
                                                        needle_type needle) noexcept {
    return Full::compare(read_at(at), needle);
  }
  [[nodiscard, gnu::always_inline]] static vector read_at(const lane* at) noexcept {
    return load<lane, Full::vector_bytes, read>(at);
  }
  template <typename Mask>
  [[nodiscard, gnu::always_inline]] static summary from_mask(Mask mask) noexcept {
    return Full::from_mask(mask);
  }
  [[nodiscard, gnu::always_inline]] static summary merge(summary a, summary b) noexcept {
    return Full::merge(a, b);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(summary lanes) noexcept {
    return Full::bits(lanes) & read_bits;
  }
  [[nodiscard, gnu::always_inline]] static bool any(summary lanes) noexcept {
    return bits(lanes) != 0;
  }

  // Then reads of 4 bytes, for lanes that fit in them.
  using narrower = std::conditional_t<read == 8 && sizeof(lane) <= 4, partial_read<Full, 4>, void>;
};

#if defined(__SSE2__)
// SSE2, which every x86-64 processor has: 16-byte vectors; summaries are
// comparisons, all ones in each matching lane, OR-ed together, and their
// bits are a bit per byte.
template <typename Lane>
struct sse2_operations {
  using lane = Lane;
  using needle_type = vector_of<Lane, 16>;
  using summary = __m128i;
  static constexpr std::size_t vector_bytes = 16;
  static constexpr unsigned bits_per_lane = sizeof(Lane);

  [[nodiscard, gnu::always_inline]] static needle_type needle(Lane value) noexcept {
    return broadcast<Lane, 16>(value);
  }
  using vector = vector_of<Lane, 16>;

  [[nodiscard, gnu::always_inline]] static summary compare(vector lanes,
                                                           needle_type needle) noexcept {
    return from_mask(equal_lanes<Lane, 16>(lanes, needle));
  }
  [[nodiscard, gnu::always_inline]] static summary test(const Lane* at,
                                                        needle_type needle) noexcept {
    return compare(read_at(at), needle);
  }
  [[nodiscard, gnu::always_inline]] static vector read_at(const Lane* at) noexcept {
    return load<Lane, 16>(at);
  }
  template <typename Mask>
  [[nodiscard, gnu::always_inline]] static summary from_mask(Mask mask) noexcept {
    return reinterpret_cast<__m128i>(mask);
  }
  [[nodiscard, gnu::always_inline]] static summary merge(summary a, summary b) noexcept {
    return _mm_or_si128(a, b);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(summary lanes) noexcept {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(lanes));
  }
  [[nodiscard, gnu::always_inline]] static bool any(summary lanes) noexcept {
    return bits(lanes) != 0;
  }

  using narrower = partial_read<sse2_operations, 8>;
};
#endif

#if defined(__AVX2__)
// AVX2: 32-byte vectors, summaries as SSE2's.
template <typename Lane>
struct avx2_operations {
  using lane = Lane;
  using needle_type = vector_of<Lane, 32>;
  using summary = __m256i;
  static constexpr std::size_t vector_bytes = 32;
  static constexpr unsigned bits_per_lane = sizeof(Lane);

  [[nodiscard, gnu::always_inline]] static needle_type needle(Lane value) noexcept {
    return broadcast<Lane, 32>(value);
  }
  using vector = vector_of<Lane, 32>;

  [[nodiscard, gnu::always_inline]] static summary test(const Lane* at,
                                                        needle_type needle) noexcept {
    return from_mask(read_at(at) == needle);
  }
  [[nodiscard, gnu::always_inline]] static vector read_at(const Lane* at) noexcept {
    return load<Lane, 32>(at);
  }
  template <typename Mask>
  [[nodiscard, gnu::always_inline]] static summary from_mask(Mask mask) noexcept {
    return reinterpret_cast<__m256i>(mask);
  }
  [[nodiscard, gnu::always_inline]] static summary merge(summary a, summary b) noexcept {
    return _mm256_or_si256(a, b);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(summary lanes) noexcept {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes));
  }
  [[nodiscard, gnu::always_inline]] static bool any(summary lanes) noexcept {
    return _mm256_testz_si256(lanes, lanes) == 0;
  }

  using narrower = sse2_operations<Lane>;
};
#endif

#if defined(__AVX512F__) && defined(__AVX512BW__)
// AVX-512 (the foundation and its byte and word instructions): 64-byte
// vectors.  Integer lanes: each XOR-ed with the needle, zero where it
// matches, merged by their unsigned minimum, which has a zero lane exactly
// when one of the merged vectors does; all in vector registers, where
// masks would be merged on one port.  Floating-point lanes: the
// comparisons' masks, a bit per lane, OR-ed together.
template <bool floating>
struct avx512_summary {
  using type = __m512i;
};
template <>
struct avx512_summary<true> {
  using type = std::uint64_t;
};
template <typename Lane>
struct avx512_operations {
  using lane = Lane;
  using needle_type = vector_of<Lane, 64>;
  using summary = typename avx512_summary<std::floating_point<Lane>>::type;
  static constexpr std::size_t vector_bytes = 64;
  static constexpr unsigned bits_per_lane = 1;
  // Whether a summary's lanes are zero exactly where they match, and
  // merge() their unsigned minimum.
  static constexpr bool zero_where_equal = !std::floating_point<Lane>;

  [[nodiscard, gnu::always_inline]] static needle_type needle(Lane value) noexcept {
    return broadcast<Lane, 64>(value);
  }
  [[nodiscard, gnu::always_inline]] static summary test(const Lane* at,
                                                        needle_type needle) noexcept {
    const needle_type lanes = load<Lane, 64>(at);
    if constexpr (std::same_as<Lane, float>) {
      return _mm512_cmp_ps_mask(reinterpret_cast<__m512>(lanes), reinterpret_cast<__m512>(needle),
                                _CMP_EQ_OQ);
    } else if constexpr (std::same_as<Lane, double>) {
      return _mm512_cmp_pd_mask(reinterpret_cast<__m512d>(lanes), reinterpret_cast<__m512d>(needle),
                                _CMP_EQ_OQ);
    } else {
      return reinterpret_cast<__m512i>(lanes ^ needle);
    }
  }
  // Written with an all-lanes mask: GCC 12's plain minimums start from an
  // undefined vector and warn that it may be used uninitialized.
  [[nodiscard, gnu::always_inline]] static summary merge(summary a, summary b) noexcept {
    if constexpr (std::floating_point<Lane>) {
      return a | b;
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm512_maskz_min_epu8(~__mmask64{0}, a, b);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_maskz_min_epu16(~__mmask32{0}, a, b);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_maskz_min_epu32(static_cast<__mmask16>(0xffff), a, b);
    } else {
      return _mm512_maskz_min_epu64(static_cast<__mmask8>(0xff), a, b);
    }
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(summary lanes) noexcept {
    if constexpr (std::floating_point<Lane>) {
      return lanes;
    } else if constexpr (sizeof(Lane) == 1) {
      return _mm512_testn_epi8_mask(lanes, lanes);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_testn_epi16_mask(lanes, lanes);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_testn_epi32_mask(lanes, lanes);
    } else {
      return _mm512_testn_epi64_mask(lanes, lanes);
    }
  }
  [[nodiscard, gnu::always_inline]] static bool any(summary lanes) noexcept {
    return bits(lanes) != 0;
  }

  using narrower = avx2_operations<Lane>;
};

// Floating-point lanes compared by their bits, as integer lanes of their
// width are: two numbers are equal exactly when their bits are, but for
// zero (-0.0 equals 0.0) and NaN (equal to nothing), so for a value other
// than those these give the comparison's answer with integer lanes'
// summaries, merged in vector registers.
template <std::floating_point Lane>
struct avx512_bitwise_operations : avx512_operations<unsigned_of_width<sizeof(Lane)>> {
  using integers = avx512_operations<unsigned_of_width<sizeof(Lane)>>;
  using lane = Lane;
  using needle_type = typename integers::needle_type;
  using summary = typename integers::summary;

  [[nodiscard, gnu::always_inline]] static needle_type needle(Lane value) noexcept {
    return integers::needle(__builtin_bit_cast(typename integers::lane, value));
  }
  [[nodiscard, gnu::always_inline]] static summary test(const Lane* at,
                                                        needle_type needle) noexcept {
    return reinterpret_cast<summary>(reinterpret_cast<needle_type>(load<Lane, 64>(at)) ^ needle);
  }

  // Shorter lists compared as numbers, which gives the same answer.
  using narrower = avx2_operations<Lane>;
};
#endif

#if defined(__aarch64__)
// Advanced SIMD (NEON), which every aarch64 processor has: 16-byte
// vectors; summaries as SSE2's.  No mask extraction: narrowing each 16-bit
// half to its middle byte leaves four bits per byte.
template <typename Lane>
struct neon_operations {
  using lane = Lane;
  using needle_type = vector_of<Lane, 16>;
  using summary = uint8x16_t;
  static constexpr std::size_t vector_bytes = 16;
  static constexpr unsigned bits_per_lane = 4 * sizeof(Lane);

  [[nodiscard, gnu::always_inline]] static needle_type needle(Lane value) noexcept {
    return broadcast<Lane, 16>(value);
  }
  using vector = vector_of<Lane, 16>;

  [[nodiscard, gnu::always_inline]] static summary compare(vector lanes,
                                                           needle_type needle) noexcept {
    return from_mask(lanes == needle);
  }
  [[nodiscard, gnu::always_inline]] static summary test(const Lane* at,
                                                        needle_type needle) noexcept {
    return compare(read_at(at), needle);
  }
  [[nodiscard, gnu::always_inline]] static vector read_at(const Lane* at) noexcept {
    return load<Lane, 16>(at);
  }
  template <typename Mask>
  [[nodiscard, gnu::always_inline]] static summary from_mask(Mask mask) noexcept {
    return reinterpret_cast<uint8x16_t>(mask);
  }
  [[nodiscard, gnu::always_inline]] static summary merge(summary a, summary b) noexcept {
    return vorrq_u8(a, b);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(summary lanes) noexcept {
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(vreinterpretq_u16_u8(lanes), 4)), 0);
  }
  [[nodiscard, gnu::always_inline]] static bool any(summary lanes) noexcept {
    return vmaxvq_u32(vreinterpretq_u32_u8(lanes)) != 0;
  }

  using narrower = partial_read<neon_operations, 8>;
};
#endif

// The questions other than equality that a search asks of each lane, as
// its lanes hold them: the needles it makes of one, and the lanes of a
// read that answer it (all ones where a lane does), and of a lane alone.
//
// - equal_to_any<Lane, n>: equal to one of n values (1 to 4).
// - within<Lane>: from low to high, both included.  For integers, the
//   lanes from low up to high, wrapping past the largest: (x - low) <=
//   (high - low), unsigned, which serves a signed order and an unsigned
//   one alike (for a signed one, low and high are its bits).  For
//   floating point, low <= x <= high, so NaN is never within.
// - outside<Lane>: not within (so NaN always is).
//
// Of integer lanes, each question also gives a distance: unsigned lanes
// that are zero exactly where a lane answers, as an equality's XOR is,
// made with the unsigned minimum `min` of the caller's set (AVX-512's
// summaries).  An outside's bounds must leave some lane outside.
template <typename Lane, std::size_t bytes, std::size_t n>
struct needles {
  vector_of<Lane, bytes> value[n];
};

template <typename Lane, std::size_t n>
struct equal_to_any {
  Lane value[n];

  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] inline needles<Lane, bytes, n> needles_for() const noexcept {
    needles<Lane, bytes, n> made;
    for (std::size_t i = 0; i < n; ++i) {
      made.value[i] = broadcast<Lane, bytes>(value[i]);
    }
    return made;
  }
  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] static auto test(vector_of<Lane, bytes> lanes,
                                                     const needles<Lane, bytes, n>& made) noexcept {
    auto mask = equal_lanes<Lane, bytes>(lanes, made.value[0]);
    for (std::size_t i = 1; i < n; ++i) {
      mask |= equal_lanes<Lane, bytes>(lanes, made.value[i]);
    }
    return mask;
  }
  template <std::size_t bytes, typename Min>
  [[nodiscard, gnu::always_inline]] static auto distance(vector_of<Lane, bytes> lanes,
                                                         const needles<Lane, bytes, n>& made,
                                                         Min min) noexcept {
    auto nearest = lanes ^ made.value[0];
    for (std::size_t i = 1; i < n; ++i) {
      nearest = min(nearest, lanes ^ made.value[i]);
    }
    return nearest;
  }
  [[nodiscard, gnu::always_inline]] constexpr bool holds(Lane lane) const noexcept {
    bool found = false;
    for (std::size_t i = 0; i < n; ++i) {
      found |= lane == value[i];
    }
    return found;
  }
};

template <typename Lane, bool inside>
struct bounds_question {
  Lane low;
  Lane high;

  // Integers: low and the span above it.  Floating point: low and high.
  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] inline needles<Lane, bytes, 2> needles_for() const noexcept {
    if constexpr (std::floating_point<Lane>) {
      return {{broadcast<Lane, bytes>(low), broadcast<Lane, bytes>(high)}};
    } else {
      return {{broadcast<Lane, bytes>(low), broadcast<Lane, bytes>(static_cast<Lane>(high - low))}};
    }
  }
  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] static auto test(vector_of<Lane, bytes> lanes,
                                                     const needles<Lane, bytes, 2>& made) noexcept {
    if constexpr (std::floating_point<Lane>) {
      const auto within = (made.value[0] <= lanes) & (lanes <= made.value[1]);
      if constexpr (inside) {
        return within;
      } else {
        return ~within;
      }
    } else {
      const auto within = at_most_lanes<Lane, bytes>(lanes - made.value[0], made.value[1]);
      return inside ? within : ~within;
    }
  }
  // Within: the minimum of x - low and the span differs from x - low
  // only above the span.  Outside: past the span by at least one, so
  // that the minimum with span + 1 is span + 1 (which wraps to 0 only
  // where nothing is outside).
  template <std::size_t bytes, typename Min>
  [[nodiscard, gnu::always_inline]] static auto distance(vector_of<Lane, bytes> lanes,
                                                         const needles<Lane, bytes, 2>& made,
                                                         Min min) noexcept {
    static_assert(!std::floating_point<Lane>);
    const auto above_low = lanes - made.value[0];
    if constexpr (inside) {
      return min(above_low, made.value[1]) ^ above_low;
    } else {
      const auto past = made.value[1] + 1;
      return min(above_low, past) ^ past;
    }
  }
  [[nodiscard, gnu::always_inline]] constexpr bool holds(Lane lane) const noexcept {
    bool within;
    if constexpr (std::floating_point<Lane>) {
      within = low <= lane && lane <= high;
    } else {
      within = static_cast<Lane>(lane - low) <= static_cast<Lane>(high - low);
    }
    return within == inside;
  }
};
template <typename Lane>
using within = bounds_question<Lane, true>;
template <typename Lane>
using outside = bounds_question<Lane, false>;

// The bounds that one comparison decides, and their outsides (where NaN
// always is): of floating-point lanes, a within whose other bound is an
// infinity (low <= x, or x <= high); of any lanes, the within of one
// value (x == value).
enum class one_comparison : std::uint8_t { at_least, at_most, equal };

template <typename Lane, one_comparison kind, bool inside>
struct one_bound_question {
  static_assert(std::floating_point<Lane> || kind == one_comparison::equal);
  Lane bound;

  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] inline needles<Lane, bytes, 1> needles_for() const noexcept {
    return {{broadcast<Lane, bytes>(bound)}};
  }
  // Equality's outside of floating-point lanes is its own comparison
  // (x != value): the compilers leave the complement of x == value as a
  // comparison and a negation.  Of integer lanes, the complement of
  // equal_lanes, which SSE2 has no 64-bit comparison for (g++ compared
  // x != value for it lane by lane, in general registers).
  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] static auto test(vector_of<Lane, bytes> lanes,
                                                     const needles<Lane, bytes, 1>& made) noexcept {
    if constexpr (kind == one_comparison::equal && std::floating_point<Lane>) {
      return inside ? lanes == made.value[0] : lanes != made.value[0];
    } else if constexpr (kind == one_comparison::equal) {
      const auto equal = equal_lanes<Lane, bytes>(lanes, made.value[0]);
      return inside ? equal : ~equal;
    } else if constexpr (kind == one_comparison::at_least) {
      return inside ? made.value[0] <= lanes : ~(made.value[0] <= lanes);
    } else {
      return inside ? lanes <= made.value[0] : ~(lanes <= made.value[0]);
    }
  }
  // Of integer lanes: the XOR, zero where x == value; its outside the XOR's
  // minimum with 1, XOR-ed with 1, zero where x != value.
  template <std::size_t bytes, typename Min>
  [[nodiscard, gnu::always_inline]] static auto distance(vector_of<Lane, bytes> lanes,
                                                         const needles<Lane, bytes, 1>& made,
                                                         Min min) noexcept {
    static_assert(!std::floating_point<Lane>);
    const auto differs = lanes ^ made.value[0];
    if constexpr (inside) {
      return differs;
    } else {
      constexpr vector_of<Lane, bytes> one = vector_of<Lane, bytes>{} + 1;
      return min(differs, one) ^ one;
    }
  }
  [[nodiscard, gnu::always_inline]] constexpr bool holds(Lane lane) const noexcept {
    const bool within = kind == one_comparison::at_least  ? bound <= lane
                        : kind == one_comparison::at_most ? lane <= bound
                                                          : lane == bound;
    return within == inside;
  }
};

// Integer lanes past one bound in the unsigned order or, `as_signed`, in
// the order of their bits as two's complement: x > bound (`above`) or
// x < bound, the bounds that reach an end of an order asked as one
// comparison.  The bound is short of the order's end on the side asked
// (no lane is above the greatest).  Its distance is the minimum with
// the nearest lane that answers, XOR-ed with that lane (above: zero
// where x >= bound + 1) or with x (below: where x <= bound - 1).
template <typename Lane, bool above, bool as_signed>
struct past_bound {
  static_assert(std::unsigned_integral<Lane>);
  Lane bound;

  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] inline needles<Lane, bytes, 1> needles_for() const noexcept {
    return {{broadcast<Lane, bytes>(bound)}};
  }
  template <std::size_t bytes>
  [[nodiscard, gnu::always_inline]] static auto test(vector_of<Lane, bytes> lanes,
                                                     const needles<Lane, bytes, 1>& made) noexcept {
    if constexpr (!as_signed && sizeof(Lane) <= 2) {
      // As at most one past the bound: AVX2 and SSE2 compare unsigned
      // bytes and 16-bit lanes by a minimum or a saturating subtraction
      // and an equality, which greater-than follows with a negation.
      return above ? at_most_lanes<Lane, bytes>(made.value[0] + 1, lanes)
                   : at_most_lanes<Lane, bytes>(lanes, made.value[0] - 1);
    } else if constexpr (above) {
      return greater_lanes<Lane, bytes, as_signed>(lanes, made.value[0]);
    } else {
      return greater_lanes<Lane, bytes, as_signed>(made.value[0], lanes);
    }
  }
  template <std::size_t bytes, typename Min>
  [[nodiscard, gnu::always_inline]] static auto distance(vector_of<Lane, bytes> lanes,
                                                         const needles<Lane, bytes, 1>& made,
                                                         Min min) noexcept {
    const auto least = [&](vector_of<Lane, bytes> a, vector_of<Lane, bytes> b) {
      if constexpr (as_signed) {
        using ordered = vector_of<std::make_signed_t<Lane>, bytes>;
        const auto x = reinterpret_cast<ordered>(a);
        const auto y = reinterpret_cast<ordered>(b);
        return reinterpret_cast<vector_of<Lane, bytes>>(x < y ? x : y);
      } else {
        return min(a, b);
      }
    };
    if constexpr (above) {
      const auto nearest = made.value[0] + 1;
      return least(lanes, nearest) ^ nearest;
    } else {
      return least(lanes, made.value[0] - 1) ^ lanes;
    }
  }
  [[nodiscard, gnu::always_inline]] constexpr bool holds(Lane lane) const noexcept {
    using ordered = std::conditional_t<as_signed, std::make_signed_t<Lane>, Lane>;
    const auto x = static_cast<ordered>(lane);
    const auto b = static_cast<ordered>(bound);
    return above ? x > b : x < b;
  }
};

// Operations asking `Question` instead of equality, in the vocabulary
// above: the same reads, summaries and narrower operations.
template <typename Operations, typename Question>
struct asking;

template <typename Operations, typename Question>
struct asking_type {
  using type = asking<Operations, Question>;
};
template <typename Question>
struct asking_type<void, Question> {
  using type = void;
};
template <typename Operations, typename Question>
using asking_t = typename asking_type<Operations, Question>::type;

template <typename Operations, typename Question>
struct asking {
  using lane = typename Operations::lane;
  using vector = typename Operations::vector;
  using needle_type = decltype(Question{}.template needles_for<sizeof(vector)>());
  using summary = typename Operations::summary;
  static constexpr std::size_t vector_bytes = Operations::vector_bytes;
  static constexpr unsigned bits_per_lane = Operations::bits_per_lane;

  [[nodiscard, gnu::always_inline]] static needle_type needle(const Question& question) noexcept {
    return question.template needles_for<sizeof(vector)>();
  }
  // The comparison's lanes, all ones where one answers the question.
  [[nodiscard, gnu::always_inline]] static auto mask(const lane* at,
                                                     const needle_type& needle) noexcept {
    return Question::template test<sizeof(vector)>(Operations::read_at(at), needle);
  }
  [[nodiscard, gnu::always_inline]] static summary test(const lane* at,
                                                        const needle_type& needle) noexcept {
    return Operations::from_mask(mask(at, needle));
  }
  [[nodiscard, gnu::always_inline]] static summary merge(summary a, summary b) noexcept {
    return Operations::merge(a, b);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(summary lanes) noexcept {
    return Operations::bits(lanes);
  }
  [[nodiscard, gnu::always_inline]] static bool any(summary lanes) noexcept {
    return Operations::any(lanes);
  }

  using narrower = asking_t<typename Operations::narrower, Question>;
};

#if defined(__AVX512F__) && defined(__AVX512BW__)
// AVX-512 asking `Question` of integer lanes: summaries are the
// question's distances, zero where a lane answers, as the equality's
// XORs are, so that they are merged, tested and counted as those are, in
// vector registers (a comparison into a mask register, moved back into a
// vector to be asked, measured slower than AVX2's).
template <typename Operations, typename Question>
struct avx512_asking : Operations {
  static_assert(Operations::zero_where_equal);
  using lane = typename Operations::lane;
  using needle_type = decltype(Question{}.template needles_for<64>());
  using summary = typename Operations::summary;

  [[nodiscard, gnu::always_inline]] static needle_type needle(const Question& question) noexcept {
    return question.template needles_for<64>();
  }
  [[nodiscard, gnu::always_inline]] static summary test(const lane* at,
                                                        const needle_type& needle) noexcept {
    const auto min = [](auto a, auto b) {
      return reinterpret_cast<decltype(a)>(
          Operations::merge(reinterpret_cast<summary>(a), reinterpret_cast<summary>(b)));
    };
    return reinterpret_cast<summary>(
        Question::template distance<64>(load<lane, 64>(at), needle, min));
  }

  using narrower = asking_t<typename Operations::narrower, Question>;
};
#endif

// The 16-byte operations the inline search uses, where the baseline of
// the processor has them; void (one element at a time) where it does not.
#if defined(__SSE2__)
template <typename Lane>
using short_list_operations = sse2_operations<Lane>;
#elif defined(__aarch64__)
template <typename Lane>
using short_list_operations = neon_operations<Lane>;
#else
// void, but named through the lane: so the vector code of the branches
// that test for void is never looked at where there are no vectors.
template <typename Lane>
using short_list_operations = std::conditional_t<sizeof(Lane) != 0, void, Lane>;
#endif

}  // namespace SEQ_SEARCH_TARGET
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif  // C++20
