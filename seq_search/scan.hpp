// SPDX-License-Identifier: MIT
#pragma once

// The scans behind the searches, a table of them for each instruction set
// the library is built for, and the choice among the sets.  Internal.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "seq_search/integer_array.hpp"
#include "seq_search/lanes.hpp"
#include "seq_search/questions.hpp"

namespace seq_search::inline v1::detail::scan {

// The scans of the `count` lanes from `elements` (lanes.hpp): each the
// offset of the first lane equal to `value` (or answering a question), of
// the last, or how many are, and `count` for none.  A list's ends are read
// as overlapping vectors, but the nearest match wins, each lane is counted
// once, and nothing outside the list is read.
template <typename Lane>
using find_function = std::size_t (*)(const Lane* elements, std::size_t count, Lane value) noexcept;
template <typename Lane>
using find_if_function = std::size_t (*)(const Lane* elements, std::size_t count,
                                         const lane_question<Lane>& question) noexcept;

// The 32-bit search of a list with 1 <= first <= last: the index of its
// first element equal to `value`, or 0.
using index_search_function = std::int32_t (*)(integer_array list, std::int32_t value) noexcept;

// One instruction set's scans for one lane type.  find_in_bounds (the
// first within [low, high], or, not `inside`, outside) and find_any_of
// (the first equal to any of four values, repeats asking nothing more)
// take their question in registers: in memory, it is written by the
// caller and read back by the scan, whose needles wait for the writes.
template <typename Lane>
struct lane_scans {
  find_function<Lane> find;
  find_if_function<Lane> find_if;
  std::size_t (*find_in_bounds)(const Lane* elements, std::size_t count, Lane low, Lane high,
                                bool inside) noexcept;
  std::size_t (*find_any_of)(const Lane* elements, std::size_t count, Lane first, Lane second,
                             Lane third, Lane fourth) noexcept;
  find_function<Lane> find_last;
  find_function<Lane> count;
};

struct index_scan {
  index_search_function index_search;
};

// One instruction set's scans, for every lane type: a plain aggregate,
// not a tuple, since the files compiled for a wider set read it and must
// emit no inline function that another file also emits (an unoptimised
// build would emit std::get's).
#define SEQ_SEARCH_DETAIL_LANE_SCANS(lane, name) lane_scans<lane>,
struct scan_table : SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_LANE_SCANS) index_scan {};
#undef SEQ_SEARCH_DETAIL_LANE_SCANS

template <typename Lane>
[[nodiscard, gnu::always_inline]] inline const lane_scans<Lane>& scans_for_lane(
    const scan_table& scans) {
  return scans;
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

// What the choice of a set needs to know of an x86-64 processor.
struct processor_features {
  bool avx2;  // AVX2 and POPCNT, which every processor with AVX2 has
  bool avx512f;
  bool avx512bw;
  bool lzcnt;
};

// This processor's, after running the runtime's detection, which a
// host's constructor may precede.
[[nodiscard]] processor_features features_of_this_processor();

// Whether a processor with `features` runs the scans of `set`: AVX-512's
// need F, BW, AVX2 (which the compiler may use with them) and LZCNT (which
// finds last matches).
[[nodiscard]] bool processor_runs(instruction_set set, processor_features features);

// Whether the library has scans for `set` and this processor runs them.
[[nodiscard]] bool runs_here(instruction_set set);

// Every set that runs here, narrowest first (portable).
[[nodiscard]] std::span<const instruction_set> sets_that_run_here();

// The widest set that runs here, and not wider than `limit`.
[[nodiscard]] instruction_set widest_here(instruction_set limit = instruction_set::avx512);

}  // namespace seq_search::inline v1::detail::scan
