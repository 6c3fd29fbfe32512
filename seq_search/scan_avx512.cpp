// SPDX-License-Identifier: MIT
// The scans with AVX-512 (the foundation and its byte and word
// instructions): 64-byte vectors.  Compiled with -mavx512f -mavx512bw and
// called only where the processor has both.  Empty on other processors.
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

// A type of the file's own (scan_blocks.hpp says why).
template <typename Lane>
struct avx512 : vectors::avx512_operations<Lane> {};
template <typename Lane>
struct avx2 : vectors::avx2_operations<Lane> {};

// Its own vectors for find and find_last; AVX2's for the other
// questions.  AVX-512 compares into mask registers, while a question
// asked of the lanes, and the count, work on a comparison's lanes as a
// vector (all ones where a lane answers): each read would pay a move from
// the mask back into a vector.  Measured that way on an AMD processor with
// AVX-512 (family 26), in algorithms_bench, the predicate searches on
// doubles took up to 2.4 times AVX2's time, several values 1.6 times and
// the count 1.2 to 1.4 times.
template <typename Lane>
struct avx512_and_avx2_scans {
  static constexpr find_function<Lane> find = &find_in_list<avx512<Lane>>;
  static constexpr find_if_function<Lane> find_if = &find_if_in_list<avx2<Lane>>;
  static constexpr find_last_function<Lane> find_last = &find_last_in_list<avx512<Lane>>;
  static constexpr count_function<Lane> count = &count_equal<avx2<Lane>>;
};

}  // namespace

extern const scan_table avx512_scans = table_of_scans<avx512_and_avx2_scans>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
