// SPDX-License-Identifier: MIT
#pragma once

// The block scans behind sequential_search, one for each instruction set
// the library is built for, and the choice among them.  Internal to the
// library: neither installed nor exported.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// What a scan returns when one of its own index checks fails: it never
// raises, so that it can run anywhere (inside a parallel region too);
// its caller raises the index check's constraint_error.
inline constexpr std::int32_t check_failed = -1;

// The index of the lowest-indexed element of list(first .. last) equal to
// `value`, or 0, or check_failed.  `elements` points at list(first), and
// 1 <= first <= last.  Elements may be compared more than once and not in
// ascending order (a list's ends are read as overlapping vectors), but the
// lowest match wins; every block and vector is index-checked before it is
// read, and nothing outside the list is read.
using scan_function = std::int32_t (*)(const std::int32_t* elements, std::int32_t first,
                                       std::int32_t last, std::int32_t value) noexcept;

// In order of width: a set is wider than those before it, but SSE2 and
// NEON, both of 128-bit vectors, are as wide as each other.
enum class instruction_set { portable, sse2, neon, avx2, avx512 };

// "portable", "SSE2", "NEON", "AVX2" or "AVX-512".
[[nodiscard]] const char* name(instruction_set set);

// The set of that name, if there is one.
[[nodiscard]] std::optional<instruction_set> set_named(std::string_view wanted);

// The bits of its vectors (0 for portable).
[[nodiscard]] int vector_bits(instruction_set set);

// The scan for `set`, or nullptr when the library is not built for it.
[[nodiscard]] scan_function scan_for(instruction_set set);

// Whether the library has a scan for `set` and this processor runs it.
[[nodiscard]] bool runs_here(instruction_set set);

// Every set that runs here, narrowest first (portable).
[[nodiscard]] std::span<const instruction_set> sets_that_run_here();

// The widest set that runs here, and not wider than `limit`.
[[nodiscard]] instruction_set widest_here(instruction_set limit = instruction_set::avx512);

// One element at a time, in index-checked blocks: the scan for processors
// without a vector scan.
std::int32_t scan_one_by_one(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                             std::int32_t value) noexcept;

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
