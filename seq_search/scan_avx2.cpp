// SPDX-License-Identifier: MIT
// The scans with AVX2: 32-byte vectors.  Compiled with -mavx2 and called
// only where the processor has AVX2.  Empty on other processors.

#if defined(__x86_64__)

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

// A type of the file's own (scan_blocks.hpp says why).
template <typename Lane>
struct avx2 : vectors::avx2_operations<Lane> {};

}  // namespace

extern const scan_table avx2_scans = table_of<avx2>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
