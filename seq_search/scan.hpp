// SPDX-License-Identifier: MIT
#pragma once

// The block scans behind sequential_search, one for each instruction set
// the library is built for, and the choice among them.  Internal to the
// library: neither installed nor exported.

#include <cstdint>
#include <span>
#include <string_view>

namespace seq_search::scan {

// The index of the lowest-indexed element of list(first .. last) equal to
// `value`, or 0.  `elements` points at list(first), and 1 <= first <= last.
// Elements may be compared more than once and not in ascending order (a
// list's ends are read as overlapping vectors), but the lowest match wins;
// every block and vector is index-checked before it is read, and nothing
// outside the list is read.
using scan_function = std::int32_t (*)(const std::int32_t* elements, std::int32_t first,
                                       std::int32_t last, std::int32_t value);

enum class instruction_set { portable, sse2, avx2, avx512, neon };

[[nodiscard]] std::string_view name(instruction_set set);

// The scan for `set`, or nullptr when the library is not built for it.
[[nodiscard]] scan_function scan_for(instruction_set set);

// Whether the library has a scan for `set` and this processor runs it.
[[nodiscard]] bool runs_here(instruction_set set);

// Every set that runs here, portable first.
[[nodiscard]] std::span<const instruction_set> sets_that_run_here();

// The widest set that runs here: chosen once, on first use.
[[nodiscard]] instruction_set selected();

// One element at a time, in index-checked blocks: the scan for processors
// without a vector scan.
std::int32_t scan_one_by_one(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                             std::int32_t value);

}  // namespace seq_search::scan
