// SPDX-License-Identifier: MIT
#include "seq_search/scan.hpp"

#include <array>

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// Each defined in a file of its own, compiled for its instruction set;
// the target's predefined macros say which there are.
#if defined(__x86_64__)
std::int32_t scan_sse2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) noexcept;
std::int32_t scan_avx2(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) noexcept;
std::int32_t scan_avx512(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                         std::int32_t value) noexcept;
#endif
#if defined(__aarch64__)
std::int32_t scan_neon(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                       std::int32_t value) noexcept;
#endif

namespace {

constexpr std::int32_t one_by_one_block = 64;

constexpr std::array all_sets = {instruction_set::portable, instruction_set::sse2,
                                 instruction_set::neon, instruction_set::avx2,
                                 instruction_set::avx512};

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

const char* name(instruction_set set) {
  switch (set) {
    case instruction_set::portable:
      return "portable";
    case instruction_set::sse2:
      return "SSE2";
    case instruction_set::neon:
      return "NEON";
    case instruction_set::avx2:
      return "AVX2";
    case instruction_set::avx512:
      return "AVX-512";
  }
  return "unknown";
}

std::optional<instruction_set> set_named(std::string_view wanted) {
  for (const instruction_set set : all_sets) {
    if (wanted == name(set)) {
      return set;
    }
  }
  return std::nullopt;
}

int vector_bits(instruction_set set) {
  switch (set) {
    case instruction_set::portable:
      return 0;
    case instruction_set::sse2:
    case instruction_set::neon:
      return 128;
    case instruction_set::avx2:
      return 256;
    case instruction_set::avx512:
      return 512;
  }
  return 0;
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

instruction_set widest_here(instruction_set limit) {
  instruction_set widest = instruction_set::portable;
  for (const instruction_set set : sets_that_run_here()) {
    if (vector_bits(set) <= vector_bits(limit)) {
      widest = set;
    }
  }
  return widest;
}

std::int32_t scan_one_by_one(const std::int32_t* elements, std::int32_t first, std::int32_t last,
                             std::int32_t value) noexcept {
  // last - block_first never overflows, since first <= block_first <= last.
  for (std::int32_t block_first = first;; block_first += one_by_one_block) {
    const std::int32_t block_last =
        last - block_first < one_by_one_block ? last : block_first + (one_by_one_block - 1);
    const std::int32_t found =
        scan_block_one_by_one(elements, first, last, block_first, block_last, value);
    // Leave at the upper bound rather than step past it: the bound may be
    // the largest 32-bit integer.
    if (found != 0 || block_last == last) {
      return found;
    }
  }
}

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
