// SPDX-License-Identifier: MIT
// The scans with Advanced SIMD (NEON), which every aarch64 processor has:
// 16-byte vectors.  Empty on other processors.

#if defined(__aarch64__)

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

// The inline search's own operations, for this file is compiled for the
// baseline too; a type of the file's own (scan_blocks.hpp says why).
template <typename Lane>
struct neon : vectors::neon_operations<Lane> {};

}  // namespace

extern const scan_table neon_scans = table_of<neon>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
