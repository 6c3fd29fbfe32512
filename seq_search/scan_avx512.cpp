// SPDX-License-Identifier: MIT
// The scans with AVX-512 (the foundation and its byte and word
// instructions): 64-byte vectors.  Compiled with -mavx512f -mavx512bw
// -mlzcnt and called only where the processor has all three (and AVX2).
// Empty on other processors.
//
// A list shorter than a vector is read with AVX2's vectors and narrower
// ones (vectors.hpp), not with masked loads: a masked load reads a whole
// vector and counts on the processor to suppress the faults of the lanes
// it leaves out, and nothing here may count on that.

#if defined(__x86_64__)

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

// Types of the file's own (scan_blocks.hpp says why).
template <typename Lane>
struct avx512 : vectors::avx512_operations<Lane> {};
template <typename Lane>
struct avx512_bits : vectors::avx512_bitwise_operations<Lane> {};
template <typename Lane>
struct avx2 : vectors::avx2_operations<Lane> {};

// A floating-point scan by the lanes' bits where they give the answer of
// comparing numbers (a value other than zero and NaN), else by comparing
// numbers.  AVX-512 compares numbers into mask registers, which are
// merged on one port: floats with no match at 10,000 elements took 2.2
// times the list's reading alone, and twice the time of 32-bit integers.
template <typename Lane, find_function<Lane> as_numbers, find_function<Lane> as_bits>
std::size_t by_bits_where_exact(const Lane* elements, std::size_t count, Lane value) noexcept {
  if (value != 0 && value == value) {
    return as_bits(elements, count, value);
  }
  return as_numbers(elements, count, value);
}

// Integer lanes: every question with AVX-512's vectors.  Their summaries
// need no mask register: they are distances, zero where a lane answers
// (vectors.hpp's avx512_asking), and the count adds up their misses
// (scan_blocks.hpp).
template <typename Lane>
struct avx512_and_avx2_scans {
  static constexpr find_function<Lane> find = &find_in_list<avx512<Lane>>;
  static constexpr find_if_function<Lane> find_if =
      &find_if_in_list<avx512<Lane>, vectors::avx512_asking>;
  static constexpr find_in_bounds_function<Lane> find_in_bounds =
      &scan::find_in_bounds<avx512<Lane>, vectors::avx512_asking>;
  static constexpr find_any_of_function<Lane> find_any_of =
      &scan::find_any_of<avx512<Lane>, vectors::avx512_asking>;
  static constexpr find_last_function<Lane> find_last = &find_last_in_list<avx512<Lane>>;
  static constexpr count_function<Lane> count = &count_in_list<avx512<Lane>, Lane>;
};

// Floating-point lanes: find, find_last and the count by bits with
// AVX-512's vectors where that is exact; the other questions, and the
// count of zero and NaN, with AVX2's.  A question asked of the lanes works
// on a comparison's lanes as a vector (all ones where a lane answers), and
// AVX-512 compares numbers into mask registers: each read would pay a move
// from the mask back into a vector.  Measured that way on an AMD processor
// with AVX-512 (family 26), in algorithms_bench, the predicate searches on
// doubles took up to 2.4 times AVX2's time.
template <std::floating_point Lane>
struct avx512_and_avx2_scans<Lane> {
  static constexpr find_function<Lane> find =
      &by_bits_where_exact<Lane, &find_in_list<avx512<Lane>>, &find_in_list<avx512_bits<Lane>>>;
  static constexpr find_if_function<Lane> find_if = &find_if_in_list<avx2<Lane>>;
  static constexpr find_in_bounds_function<Lane> find_in_bounds =
      &scan::find_in_bounds<avx2<Lane>, vectors::asking>;
  static constexpr find_any_of_function<Lane> find_any_of =
      &scan::find_any_of<avx2<Lane>, vectors::asking>;
  static constexpr find_last_function<Lane> find_last =
      &by_bits_where_exact<Lane, &find_last_in_list<avx512<Lane>>,
                           &find_last_in_list<avx512_bits<Lane>>>;
  static constexpr count_function<Lane> count =
      &by_bits_where_exact<Lane, &count_equal<avx2<Lane>>, &count_in_list<avx512_bits<Lane>, Lane>>;
};

}  // namespace

extern const scan_table avx512_scans = table_of_scans<avx512_and_avx2_scans>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
