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
struct avx512_find {
  static constexpr find_function<Lane> find = &find_in_list<avx512<Lane>>;
};

}  // namespace

// Its find, and AVX2's other questions (scan.hpp says why).
extern const scan_table avx512_scans =
    table_of_scans<find_and_avx2_questions<avx512_find>::template scans>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
