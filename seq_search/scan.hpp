// SPDX-License-Identifier: MIT
#pragma once

// The scans behind the searches, one table of them for each instruction
// set the library is built for, and the choice among the sets.  Internal
// to the library: neither installed nor exported.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "seq_search/integer_array.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// The types a scan compares, its lanes.  Integer elements are compared by
// their bits, so the unsigned type of each width stands for every integer
// type of that width; floating-point elements are compared as numbers
// (-0.0 equals 0.0, NaN equals nothing).
//
// The offset of the first of the `count` elements from `elements` that
// equals `value`, or `count` when none does.  Elements may be compared
// more than once and not in ascending order (a list's ends are read as
// overlapping vectors), but the lowest match wins, and nothing outside the
// list is read.
template <typename Lane>
using find_function = std::size_t (*)(const Lane* elements, std::size_t count, Lane value) noexcept;

// The 32-bit search of a list with 1 <= first <= last: the index of its
// first element equal to `value`, or 0.  The same scan as
// find_function<std::uint32_t>, answering in indices.
using index_search_function = std::int32_t (*)(integer_array list, std::int32_t value) noexcept;

// One instruction set's scans, a find for every lane type.  Plain members
// and an always-inlined accessor, not a tuple: the files compiled for a
// wider set read these, and must emit no inline function that another
// file also emits (an unoptimised build would emit std::get's).
struct scan_table {
  find_function<std::uint8_t> find_u8;
  find_function<std::uint16_t> find_u16;
  find_function<std::uint32_t> find_u32;
  find_function<std::uint64_t> find_u64;
  find_function<float> find_float;
  find_function<double> find_double;
  index_search_function index_search;
};

template <typename Lane>
[[nodiscard, gnu::always_inline]] inline find_function<Lane> find_in(const scan_table& scans) {
  if constexpr (std::is_same_v<Lane, std::uint8_t>) {
    return scans.find_u8;
  } else if constexpr (std::is_same_v<Lane, std::uint16_t>) {
    return scans.find_u16;
  } else if constexpr (std::is_same_v<Lane, std::uint32_t>) {
    return scans.find_u32;
  } else if constexpr (std::is_same_v<Lane, std::uint64_t>) {
    return scans.find_u64;
  } else if constexpr (std::is_same_v<Lane, float>) {
    return scans.find_float;
  } else {
    static_assert(std::is_same_v<Lane, double>, "no scan for this lane type");
    return scans.find_double;
  }
}

// The tables, each defined in the file compiled for its set; the target's
// predefined macros say which there are.
extern const scan_table portable_scans;
#if defined(__x86_64__)
extern const scan_table sse2_scans;
extern const scan_table avx2_scans;
extern const scan_table avx512_scans;
#endif
#if defined(__aarch64__)
extern const scan_table neon_scans;
#endif

// In order of width: a set is wider than those before it, but SSE2 and
// NEON, both of 128-bit vectors, are as wide as each other.
enum class instruction_set { portable, sse2, neon, avx2, avx512 };

// "portable", "SSE2", "NEON", "AVX2" or "AVX-512".
[[nodiscard]] const char* name(instruction_set set);

// The set of that name, if there is one.
[[nodiscard]] std::optional<instruction_set> set_named(std::string_view wanted);

// The bits of its vectors (0 for portable).
[[nodiscard]] int vector_bits(instruction_set set);

// The scans for `set`, or nullptr when the library is not built for it.
[[nodiscard]] const scan_table* scans_for(instruction_set set);

// Whether the library has scans for `set` and this processor runs them.
[[nodiscard]] bool runs_here(instruction_set set);

// Every set that runs here, narrowest first (portable).
[[nodiscard]] std::span<const instruction_set> sets_that_run_here();

// The widest set that runs here, and not wider than `limit`.
[[nodiscard]] instruction_set widest_here(instruction_set limit = instruction_set::avx512);

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search
