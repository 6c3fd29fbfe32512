// SPDX-License-Identifier: MIT
#include "seq_search/scan.hpp"

#include <array>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace seq_search::inline v1::detail::scan {

namespace {

// Ascending width, which sets_that_run_here promises and widest_here depends on. A set left out
// here is neither found by name nor chosen.
constexpr std::array all_sets = {instruction_set::portable, instruction_set::sse2,
                                 instruction_set::neon, instruction_set::avx2,
                                 instruction_set::avx512};

// Only the first `count` entries are meaningful: the others are zero, which reads as portable.
struct sets_here {
  std::array<instruction_set, all_sets.size()> sets{};
  std::size_t count = 0;
};

// Each set's name and the bits of its vectors, in the enumeration's order.
struct set_facts {
  const char* name;
  int vector_bits;
};
constexpr std::array<set_facts, all_sets.size()> facts{
    {{"portable", 0}, {"SSE2", 128}, {"NEON", 128}, {"AVX2", 256}, {"AVX-512", 512}}};

}  // namespace

const char* name(instruction_set set) { return facts[static_cast<std::size_t>(set)].name; }

int vector_bits(instruction_set set) { return facts[static_cast<std::size_t>(set)].vector_bits; }

// The match is exact, case included: "AVX2" is found, "avx2" is not.
std::optional<instruction_set> set_named(std::string_view wanted) {
  for (const instruction_set set : all_sets) {
    if (wanted == name(set)) {
      return set;
    }
  }
  return std::nullopt;
}

const scan_table* scans_for(instruction_set set) {
  switch (set) {
    case instruction_set::portable:
      return &portable_scans;
#if defined(__x86_64__)
    case instruction_set::sse2:
      return &sse2_scans;
    case instruction_set::avx2:
      return &avx2_scans;
    case instruction_set::avx512:
      return &avx512_scans;
#endif
#if defined(__aarch64__)
    case instruction_set::neon:
      return &neon_scans;
#endif
    // Sets of another architecture end here, since their cases are compiled out.
    default:
      return nullptr;
  }
}

processor_features features_of_this_processor() {
#if defined(__x86_64__)
  // The runtime's detection runs in a constructor of its own, which a
  // host's constructor may precede: asking before it would find nothing.
  __builtin_cpu_init();
  // LZCNT is asked of the processor itself: not every compiler's runtime
  // detection names it.
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  const bool lzcnt =
      __get_cpuid(0x80000001U, &eax, &ebx, &ecx, &edx) != 0 && (ecx & bit_LZCNT) != 0;
  // AVX2's scans are built with POPCNT too, which every processor with
  // AVX2 has: asked with it.
  const bool avx2 = __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("popcnt") != 0;
  return {avx2, __builtin_cpu_supports("avx512f") != 0, __builtin_cpu_supports("avx512bw") != 0,
          lzcnt};
#else
  return {false, false, false, false};
#endif
}

bool processor_runs(instruction_set set, [[maybe_unused]] processor_features features) {
  using enum instruction_set;
#if defined(__x86_64__)
  return set == portable || set == sse2 || (set == avx2 && features.avx2) ||
         (set == avx512 && features.avx512f && features.avx512bw && features.avx2 &&
          features.lzcnt);
#elif defined(__aarch64__)
  return set == portable || set == neon;  // NEON: part of every aarch64 processor
#else
  return set == portable;
#endif
}

bool runs_here(instruction_set set) {
  // The table is checked first, so a set without one never leads to asking the processor.
  return scans_for(set) != nullptr && processor_runs(set, features_of_this_processor());
}

std::span<const instruction_set> sets_that_run_here() {
  static const sets_here found = [] {
    sets_here here;
    for (const instruction_set set : all_sets) {
      if (runs_here(set)) {
        here.sets[here.count++] = set;
      }
    }
    return here;
  }();
  return {found.sets.data(), found.count};
}

// The last set that fits wins. Widths are compared, not enumerators: on x86-64 a limit of NEON,
// 128 bits, gives SSE2.
instruction_set widest_here(instruction_set limit) {
  instruction_set widest = instruction_set::portable;
  for (const instruction_set set : sets_that_run_here()) {
    if (vector_bits(set) <= vector_bits(limit)) {
      widest = set;
    }
  }
  return widest;
}

}  // namespace seq_search::inline v1::detail::scan
