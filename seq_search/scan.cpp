// SPDX-License-Identifier: MIT
#include "seq_search/scan.hpp"

#include <array>

namespace seq_search::scan {

// Each defined in a file of its own, compiled for its instruction set;
// the target's predefined macros say which there are.
#if defined(__x86_64__)
std::int32_t scan_sse2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value);
std::int32_t scan_avx2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value);
std::int32_t scan_avx512(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value);
#endif
#if defined(__aarch64__)
std::int32_t scan_neon(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value);
#endif

namespace {

constexpr std::array all_sets = {instruction_set::portable, instruction_set::sse2,
                                 instruction_set::avx2, instruction_set::avx512,
                                 instruction_set::neon};

bool processor_has(instruction_set set) {
  switch (set) {
#if defined(__x86_64__)
    case instruction_set::sse2:  // part of x86-64 itself
#endif
#if defined(__aarch64__)
    case instruction_set::neon:  // part of every aarch64 processor
#endif
    case instruction_set::portable:
      return true;
#if defined(__x86_64__)
    case instruction_set::avx2:
      return __builtin_cpu_supports("avx2") != 0;
    case instruction_set::avx512:
      return __builtin_cpu_supports("avx512f") != 0;
#endif
    default:
      return false;
  }
}

struct sets_here {
  std::array<instruction_set, all_sets.size()> sets{};
  std::size_t count = 0;
};

sets_here find_sets_that_run_here() {
  sets_here found;
  for (const instruction_set set : all_sets) {
    if (runs_here(set)) {
      found.sets[found.count++] = set;
    }
  }
  return found;
}

}  // namespace

std::string_view name(instruction_set set) {
  switch (set) {
    case instruction_set::portable:
      return "portable";
    case instruction_set::sse2:
      return "SSE2";
    case instruction_set::avx2:
      return "AVX2";
    case instruction_set::avx512:
      return "AVX-512";
    case instruction_set::neon:
      return "NEON";
  }
  return "unknown";
}

scan_function scan_for(instruction_set set) {
  switch (set) {
    case instruction_set::portable:
      return scan_one_by_one;
#if defined(__x86_64__)
    case instruction_set::sse2:
      return scan_sse2;
    case instruction_set::avx2:
      return scan_avx2;
    case instruction_set::avx512:
      return scan_avx512;
#endif
#if defined(__aarch64__)
    case instruction_set::neon:
      return scan_neon;
#endif
    default:
      return nullptr;
  }
}

bool runs_here(instruction_set set) { return scan_for(set) != nullptr && processor_has(set); }

std::span<const instruction_set> sets_that_run_here() {
  static const sets_here found = find_sets_that_run_here();
  return {found.sets.data(), found.count};
}

instruction_set selected() { return sets_that_run_here().back(); }

}  // namespace seq_search::scan
