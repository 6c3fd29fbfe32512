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
#include "seq_search/lanes.hpp"
#include "seq_search/questions.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

// The offset of the first of the `count` elements from `elements` that
// equals `value`, or `count` when none does, for each lane type
// (lanes.hpp).  Elements may be compared more than once and not in
// ascending order (a list's ends are read as overlapping vectors), but
// the lowest match wins, and nothing outside the list is read.
template <typename Lane>
using find_function = std::size_t (*)(const Lane* elements, std::size_t count, Lane value) noexcept;

// The same for the first element that answers `question`
// (questions.hpp).
template <typename Lane>
using find_if_function = std::size_t (*)(const Lane* elements, std::size_t count,
                                         const lane_question<Lane>& question) noexcept;

// The same for the first element within [low, high] (or, not `inside`,
// outside it), the bounds passed in registers: a question passed in
// memory is written where the search is called and read back by the
// scan, whose needles then wait for the writes.
template <typename Lane>
using find_in_bounds_function = std::size_t (*)(const Lane* elements, std::size_t count, Lane low,
                                                Lane high, bool inside) noexcept;

// The same for the first element equal to any of four values, in
// registers too: find_first_of asks any of two to four this way, the
// values it lacks repeating the first.
template <typename Lane>
using find_any_of_function = std::size_t (*)(const Lane* elements, std::size_t count, Lane first,
                                             Lane second, Lane third, Lane fourth) noexcept;

// The offset of the last element equal to `value`, or `count` when none
// is; and how many are.  Every element is read once or more, but counted
// once.
template <typename Lane>
using find_last_function = find_function<Lane>;
template <typename Lane>
using count_function = find_function<Lane>;

// The 32-bit search of a list with 1 <= first <= last: the index of its
// first element equal to `value`, or 0.  The same scan as
// find_function<std::uint32_t>, answering in indices.
using index_search_function = std::int32_t (*)(integer_array list, std::int32_t value) noexcept;

// One instruction set's scans for one lane type.
template <typename Lane>
struct lane_scans {
  find_function<Lane> find;
  find_if_function<Lane> find_if;
  find_in_bounds_function<Lane> find_in_bounds;
  find_any_of_function<Lane> find_any_of;
  find_last_function<Lane> find_last;
  count_function<Lane> count;
};

// One instruction set's scans, for every lane type.  Plain members and
// always-inlined accessors, not a tuple: the files compiled for a wider
// set read these, and must emit no inline function that another file
// also emits (an unoptimised build would emit std::get's).
struct scan_table {
#define SEQ_SEARCH_DETAIL_LANE_MEMBER(lane, name) lane_scans<lane> name##_scans;
  SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_LANE_MEMBER)
#undef SEQ_SEARCH_DETAIL_LANE_MEMBER
  index_search_function index_search;
};

// A table's scans for a lane type: scans_for_lane<Lane>(scans).
template <typename Lane>
struct lane_tag {};
#define SEQ_SEARCH_DETAIL_LANE_ACCESSOR(lane, name)                                            \
  [[nodiscard, gnu::always_inline]] inline const lane_scans<lane>& scans_for_lane(             \
      const scan_table& scans, lane_tag<lane>) {                                               \
    return scans.name##_scans;                                                                 \
  }                                                                                            \
  [[nodiscard, gnu::always_inline]] inline lane_scans<lane>& scans_for_lane(scan_table& scans, \
                                                                            lane_tag<lane>) {  \
    return scans.name##_scans;                                                                 \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_LANE_ACCESSOR)
#undef SEQ_SEARCH_DETAIL_LANE_ACCESSOR
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline const lane_scans<Lane>& scans_for_lane(
    const scan_table& scans) {
  return scans_for_lane(scans, lane_tag<Lane>{});
}
template <typename Lane>
[[nodiscard, gnu::always_inline]] inline find_function<Lane> find_in(const scan_table& scans) {
  return scans_for_lane<Lane>(scans).find;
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

// What the choice of a set needs to know of the processor (on x86-64).
struct processor_features {
  bool avx2;  // AVX2 and POPCNT, which every processor with AVX2 has
  bool avx512f;
  bool avx512bw;
  bool lzcnt;
};

// This processor's, asked once the C runtime's processor detection has run
// (it runs it first, should the caller be a constructor that runs before
// the runtime's own).
[[nodiscard]] processor_features features_of_this_processor();

// Whether a processor with `features` runs the scans of `set`: AVX2
// needs AVX2 (and POPCNT, which features' avx2 includes); AVX-512 needs
// its foundation and its byte and word instructions, AVX2 (which the
// compiler may use with them) and LZCNT (its last matches are found with
// it).
[[nodiscard]] bool processor_runs(instruction_set set, processor_features features);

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
