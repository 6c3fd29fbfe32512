// SPDX-License-Identifier: MIT
#pragma once

// The thin layer of operations the kernel (kernel.hpp) is written in: a
// type for each instruction set, with these members for every lane type:
//
//   lane, vector, mask    the type compared, a read of it, a comparison
//   lanes                 how many lanes a read takes
//   bits_per_lane         how many bits of bits() each lane takes
//   load(at)              the read from `at`, of whole lanes inside the list
//   masked_tail           whether load_first(at, n) reads the first n lanes
//                         alone: a masked load, whose masked-out lanes the
//                         processor neither reads nor faults on
//   splat(value)          the value in every lane
//   equal(a, b)           the lanes where a == b
//   at_most(a, b)         the lanes where a <= b: unsigned for integers
//   either, both, inverse the masks' or, and and complement
//   bits(mask)            the mask as bits, lowest lane lowest
//   narrower              the operations for a list shorter than a read
//
// A file sees the sets its compiler's predefined macros name; all of it is
// always inlined in the target namespace (target.hpp says why).

#include "seq_search/language_check.hpp"

#if __cplusplus >= 202002L  // else language_check.hpp stops the compile

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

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

namespace seq_search::inline v1::detail::SEQ_SEARCH_TARGET {

// A vector of `bytes` bytes of Lane in the compilers' vector extension.
template <typename Lane, std::size_t bytes>
struct vector_type {
  using type [[gnu::vector_size(bytes)]] = Lane;
};
template <typename Lane, std::size_t bytes>
using vector_of = typename vector_type<Lane, bytes>::type;

// The `read` bytes from `at` in the vector's low bytes, the rest 0, by a
// copy: `at` may have any alignment, and hold another type of the lane's
// width.
template <typename Lane, std::size_t bytes, std::size_t read = bytes>
[[nodiscard, gnu::always_inline]] inline vector_of<Lane, bytes> load_bytes(
    const Lane* at) noexcept {
  if constexpr (read == bytes) {
    vector_of<Lane, bytes> lanes;
    __builtin_memcpy(&lanes, at, read);
    return lanes;
  } else {
    // As one integer, which the compilers load straight into the vector.
    using word = std::conditional_t<read == 8, std::uint64_t, std::uint32_t>;
    word low;
    __builtin_memcpy(&low, at, read);
    return reinterpret_cast<vector_of<Lane, bytes>>(vector_of<word, bytes>{low});
  }
}

// One lane at a time: the portable scans, the end of every chain of
// narrower operations, and a question's test of one element.
template <typename Lane>
struct scalar_ops {
  using lane = Lane;
  using vector = Lane;
  using mask = bool;
  static constexpr std::size_t lanes = 1;
  static constexpr unsigned bits_per_lane = 1;
  static constexpr bool masked_tail = false;
  using narrower = scalar_ops;

  [[nodiscard, gnu::always_inline]] static vector load(const Lane* at) noexcept {
    Lane element;
    __builtin_memcpy(&element, at, sizeof element);
    return element;
  }
  [[nodiscard, gnu::always_inline]] static constexpr vector splat(Lane value) noexcept {
    return value;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfloat-equal"
  [[nodiscard, gnu::always_inline]] static constexpr mask equal(vector a, vector b) noexcept {
    return a == b;
  }
#pragma GCC diagnostic pop
  [[nodiscard, gnu::always_inline]] static constexpr mask at_most(vector a, vector b) noexcept {
    return a <= b;
  }
  [[nodiscard, gnu::always_inline]] static constexpr mask either(mask a, mask b) noexcept {
    return a | b;
  }
  [[nodiscard, gnu::always_inline]] static constexpr mask both(mask a, mask b) noexcept {
    return a & b;
  }
  [[nodiscard, gnu::always_inline]] static constexpr mask inverse(mask a) noexcept { return !a; }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept { return m; }
};

// SSE2, AVX2 and NEON, whose comparisons give vectors of all ones in each
// lane that holds; each says how such a mask becomes bits.
template <typename Lane, std::size_t bytes>
struct extension_ops {
  using lane = Lane;
  using vector = vector_of<Lane, bytes>;
  using mask = decltype(vector{} == vector{});
  static constexpr std::size_t lanes = bytes / sizeof(Lane);
  static constexpr bool masked_tail = false;

  [[nodiscard, gnu::always_inline]] static vector load(const Lane* at) noexcept {
    return load_bytes<Lane, bytes>(at);
  }
  // x - 0 is x, -0.0 and NaN included: the compilers leave the broadcast.
  [[nodiscard, gnu::always_inline]] static vector splat(Lane value) noexcept {
    return value - vector{};
  }
  // SSE2 has no 64-bit equality before SSE4.1: both halves equal.
  [[nodiscard, gnu::always_inline]] static mask equal(vector a, vector b) noexcept {
#if defined(__SSE2__) && !defined(__SSE4_1__)
    if constexpr (bytes == 16 && sizeof(Lane) == 8 && std::integral<Lane>) {
      const __m128i halves =
          _mm_cmpeq_epi32(reinterpret_cast<__m128i>(a), reinterpret_cast<__m128i>(b));
      return reinterpret_cast<mask>(
          _mm_and_si128(halves, _mm_shuffle_epi32(halves, _MM_SHUFFLE(2, 3, 0, 1))));
    }
#endif
#if defined(__SSE2__)
    // g++ keeps == of double lanes as a choice per lane, and ors two such
    // choices lane by lane in general registers.
    if constexpr (bytes == 16 && std::same_as<Lane, double>) {
      return reinterpret_cast<mask>(
          _mm_cmpeq_pd(reinterpret_cast<__m128d>(a), reinterpret_cast<__m128d>(b)));
    }
#endif
    return a == b;
  }
  // SSE2 has no 64-bit order before SSE4.2 (g++ would compare lane by
  // lane in general registers): the halves biased to compare unsigned as
  // signed, then a > b where the high halves are, or are equal and the low
  // ones are.
  [[nodiscard, gnu::always_inline]] static mask at_most(vector a, vector b) noexcept {
#if defined(__SSE2__) && !defined(__SSE4_2__)
    if constexpr (bytes == 16 && sizeof(Lane) == 8 && std::integral<Lane>) {
      const __m128i bias = _mm_set1_epi32(static_cast<int>(0x80000000U));
      const __m128i x = _mm_xor_si128(reinterpret_cast<__m128i>(a), bias);
      const __m128i y = _mm_xor_si128(reinterpret_cast<__m128i>(b), bias);
      const __m128i greater = _mm_cmpgt_epi32(x, y);
      const __m128i equal = _mm_cmpeq_epi32(x, y);
      const __m128i high_greater = _mm_shuffle_epi32(greater, _MM_SHUFFLE(3, 3, 1, 1));
      const __m128i high_equal = _mm_shuffle_epi32(equal, _MM_SHUFFLE(3, 3, 1, 1));
      const __m128i low_greater = _mm_shuffle_epi32(greater, _MM_SHUFFLE(2, 2, 0, 0));
      return ~reinterpret_cast<mask>(
          _mm_or_si128(high_greater, _mm_and_si128(high_equal, low_greater)));
    }
#endif
    return a <= b;
  }
  [[nodiscard, gnu::always_inline]] static mask either(mask a, mask b) noexcept { return a | b; }
  [[nodiscard, gnu::always_inline]] static mask both(mask a, mask b) noexcept { return a & b; }
  [[nodiscard, gnu::always_inline]] static mask inverse(mask a) noexcept { return ~a; }
};

// A 16-byte set's operations on `read` bytes (8 or 4) in the vector's low
// bytes, for lists shorter than a read; the zero lanes past it are dropped.
template <typename Full, std::size_t read>
struct partial_ops : Full {
  using lane = typename Full::lane;
  using vector = typename Full::vector;
  using mask = typename Full::mask;
  static constexpr std::size_t lanes = read / sizeof(lane);
  using narrower =
      std::conditional_t<read == 8 && sizeof(lane) <= 4, partial_ops<Full, 4>, scalar_ops<lane>>;

  [[nodiscard, gnu::always_inline]] static vector load(const lane* at) noexcept {
    return load_bytes<lane, sizeof(vector), read>(at);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept {
    return Full::bits(m) & ((std::uint64_t{1} << (Full::bits_per_lane * lanes)) - 1);
  }
};

#if defined(__SSE2__)
// SSE2, which every x86-64 processor has: a bit per byte.
template <typename Lane>
struct sse2_ops : extension_ops<Lane, 16> {
  using typename extension_ops<Lane, 16>::mask;
  static constexpr unsigned bits_per_lane = sizeof(Lane);
  using narrower = partial_ops<sse2_ops, 8>;

  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(m)));
  }
};
#endif

#if defined(__AVX2__)
// AVX2: 32-byte vectors, a bit per byte.  Lists shorter than a read take
// SSE2's reads, not AVX2's masked loads: qemu (7.2) reads their masked-out
// lanes too, and faults where those lie past the list.
template <typename Lane>
struct avx2_ops : extension_ops<Lane, 32> {
  using typename extension_ops<Lane, 32>::mask;
  static constexpr unsigned bits_per_lane = sizeof(Lane);
  using narrower = sse2_ops<Lane>;

  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(m)));
  }
};
#endif

#if defined(__AVX512F__) && defined(__AVX512BW__)
// AVX-512 (F and BW): 64-byte vectors; lists shorter than a read are
// read with a masked load.
template <typename Lane>
struct avx512_reads {
  using lane = Lane;
  using vector = vector_of<Lane, 64>;
  static constexpr std::size_t lanes = 64 / sizeof(Lane);
  static constexpr unsigned bits_per_lane = 1;
  static constexpr bool masked_tail = true;

  [[nodiscard, gnu::always_inline]] static vector load(const Lane* at) noexcept {
    return load_bytes<Lane, 64>(at);
  }
  [[nodiscard, gnu::always_inline]] static vector load_first(const Lane* at,
                                                             std::size_t n) noexcept {
    const std::uint64_t first = (std::uint64_t{1} << n) - 1;  // n < lanes
    if constexpr (sizeof(Lane) == 1) {
      return reinterpret_cast<vector>(_mm512_maskz_loadu_epi8(first, at));
    } else if constexpr (sizeof(Lane) == 2) {
      return reinterpret_cast<vector>(_mm512_maskz_loadu_epi16(static_cast<__mmask32>(first), at));
    } else if constexpr (sizeof(Lane) == 4) {
      return reinterpret_cast<vector>(_mm512_maskz_loadu_epi32(static_cast<__mmask16>(first), at));
    } else {
      return reinterpret_cast<vector>(_mm512_maskz_loadu_epi64(static_cast<__mmask8>(first), at));
    }
  }
  [[nodiscard, gnu::always_inline]] static vector splat(Lane value) noexcept {
    return value - vector{};
  }
};

// Integer lanes: a mask is a vector whose lanes are zero exactly where
// they hold, combined by unsigned minimums in vector registers.  Mask
// registers, whose or runs on one port, made the long scans slower.
template <typename Lane>
struct avx512_integer_ops : avx512_reads<Lane> {
  using typename avx512_reads<Lane>::vector;
  using mask = vector;

  [[nodiscard, gnu::always_inline]] static mask equal(vector a, vector b) noexcept { return a ^ b; }
  [[nodiscard, gnu::always_inline]] static mask at_most(vector a, vector b) noexcept {
    return either(a, b) ^ a;
  }
  // With an all-lanes mask: GCC 12's plain minimums warn of an undefined
  // vector.
  [[nodiscard, gnu::always_inline]] static mask either(mask a, mask b) noexcept {
    const auto x = reinterpret_cast<__m512i>(a);
    const auto y = reinterpret_cast<__m512i>(b);
    if constexpr (sizeof(Lane) == 1) {
      return reinterpret_cast<mask>(_mm512_maskz_min_epu8(~__mmask64{0}, x, y));
    } else if constexpr (sizeof(Lane) == 2) {
      return reinterpret_cast<mask>(_mm512_maskz_min_epu16(~__mmask32{0}, x, y));
    } else if constexpr (sizeof(Lane) == 4) {
      return reinterpret_cast<mask>(_mm512_maskz_min_epu32(static_cast<__mmask16>(0xffff), x, y));
    } else {
      return reinterpret_cast<mask>(_mm512_maskz_min_epu64(static_cast<__mmask8>(0xff), x, y));
    }
  }
  [[nodiscard, gnu::always_inline]] static mask both(mask a, mask b) noexcept { return a | b; }
  [[nodiscard, gnu::always_inline]] static mask inverse(mask a) noexcept {
    const mask one = mask{} + 1;
    return either(a, one) ^ one;
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept {
    const auto x = reinterpret_cast<__m512i>(m);
    if constexpr (sizeof(Lane) == 1) {
      return _mm512_testn_epi8_mask(x, x);
    } else if constexpr (sizeof(Lane) == 2) {
      return _mm512_testn_epi16_mask(x, x);
    } else if constexpr (sizeof(Lane) == 4) {
      return _mm512_testn_epi32_mask(x, x);
    } else {
      return _mm512_testn_epi64_mask(x, x);
    }
  }
};

// Floating-point lanes, compared as numbers into mask registers, ordered
// and quiet: NaN holds nothing.  Equality with a value other than zero
// and NaN is the bits', which the library asks of integer lanes instead.
template <typename Lane>
struct avx512_float_ops : avx512_reads<Lane> {
  using typename avx512_reads<Lane>::vector;
  using mask = std::conditional_t<sizeof(Lane) == 4, __mmask16, __mmask8>;
  static constexpr bool equal_by_bits = true;

  [[nodiscard, gnu::always_inline]] static mask equal(vector a, vector b) noexcept {
    return compare<_CMP_EQ_OQ>(a, b);
  }
  [[nodiscard, gnu::always_inline]] static mask at_most(vector a, vector b) noexcept {
    return compare<_CMP_LE_OQ>(a, b);
  }
  [[nodiscard, gnu::always_inline]] static mask either(mask a, mask b) noexcept {
    return static_cast<mask>(a | b);
  }
  [[nodiscard, gnu::always_inline]] static mask both(mask a, mask b) noexcept {
    return static_cast<mask>(a & b);
  }
  [[nodiscard, gnu::always_inline]] static mask inverse(mask a) noexcept {
    return static_cast<mask>(~a);
  }
  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept { return m; }

 private:
  template <int predicate>
  [[nodiscard, gnu::always_inline]] static mask compare(vector a, vector b) noexcept {
    if constexpr (sizeof(Lane) == 4) {
      return _mm512_cmp_ps_mask(reinterpret_cast<__m512>(a), reinterpret_cast<__m512>(b),
                                predicate);
    } else {
      return _mm512_cmp_pd_mask(reinterpret_cast<__m512d>(a), reinterpret_cast<__m512d>(b),
                                predicate);
    }
  }
};

template <typename Lane>
using avx512_ops =
    std::conditional_t<std::floating_point<Lane>, avx512_float_ops<Lane>, avx512_integer_ops<Lane>>;
#endif

#if defined(__aarch64__)
// NEON, which every aarch64 processor has.  It has no mask extraction:
// narrowing each 16-bit half to its middle byte leaves four bits a byte.
template <typename Lane>
struct neon_ops : extension_ops<Lane, 16> {
  using typename extension_ops<Lane, 16>::mask;
  static constexpr unsigned bits_per_lane = 4 * sizeof(Lane);
  using narrower = partial_ops<neon_ops, 8>;

  [[nodiscard, gnu::always_inline]] static std::uint64_t bits(mask m) noexcept {
    const uint16x8_t halves = vreinterpretq_u16_u8(reinterpret_cast<uint8x16_t>(m));
    return vget_lane_u64(vreinterpret_u64_u8(vshrn_n_u16(halves, 4)), 0);
  }
};
#endif

// The inline search's operations: the widest the caller is built for.
#if defined(__AVX512F__) && defined(__AVX512BW__)
template <typename Lane>
using short_list_ops = avx512_ops<Lane>;
#elif defined(__AVX2__)
template <typename Lane>
using short_list_ops = avx2_ops<Lane>;
#elif defined(__SSE2__)
template <typename Lane>
using short_list_ops = sse2_ops<Lane>;
#elif defined(__aarch64__)
template <typename Lane>
using short_list_ops = neon_ops<Lane>;
#else
template <typename Lane>
using short_list_ops = scalar_ops<Lane>;
#endif

}  // namespace seq_search::inline v1::detail::SEQ_SEARCH_TARGET

#endif  // C++20
