// SPDX-License-Identifier: MIT
// The library's finds, find_ifs, find_lasts and counts: each a jump to
// the scan of its lane type in the instruction set chosen now.

#include "seq_search/find.hpp"
#include "seq_search/algorithms.hpp"

#include "seq_search/dispatch.hpp"

namespace seq_search::inline v1::detail {

// Forwards each sequential search to the scan table in use. A call loads that table once through
// current_scans(), which chooses the widest set if none is stored yet; scans_for_lane then picks
// the lane's scans from it, and the scan's result is returned unchanged. A limit stored while a
// scan runs therefore affects only later calls. The elements arrive untyped and are cast to the
// lane here, so they must be readable as that lane, and count is in elements, not bytes. The
// functions are noexcept: an exception leaving a scan would end the program.
#define SEQ_SEARCH_DETAIL_DEFINE_SCANS(lane, name)                                                 \
  std::size_t find_in_library(const void* elements, std::size_t count, lane value) noexcept {      \
    return scan::scans_for_lane<lane>(current_scans())                                             \
        .find(static_cast<const lane*>(elements), count, value);                                   \
  }                                                                                                \
  std::size_t find_if_in_library(const void* elements, std::size_t count,                          \
                                 const lane_question<lane>& question) noexcept {                   \
    return scan::scans_for_lane<lane>(current_scans())                                             \
        .find_if(static_cast<const lane*>(elements), count, question);                             \
  }                                                                                                \
  std::size_t find_in_bounds_in_library(const void* elements, std::size_t count, lane low,         \
                                        lane high, bool inside) noexcept {                         \
    return scan::scans_for_lane<lane>(current_scans())                                             \
        .find_in_bounds(static_cast<const lane*>(elements), count, low, high, inside);             \
  }                                                                                                \
  std::size_t find_any_of_in_library(const void* elements, std::size_t count, lane first,          \
                                     lane second, lane third, lane fourth) noexcept {              \
    return scan::scans_for_lane<lane>(current_scans())                                             \
        .find_any_of(static_cast<const lane*>(elements), count, first, second, third, fourth);     \
  }                                                                                                \
  std::size_t find_last_in_library(const void* elements, std::size_t count, lane value) noexcept { \
    return scan::scans_for_lane<lane>(current_scans())                                             \
        .find_last(static_cast<const lane*>(elements), count, value);                              \
  }                                                                                                \
  std::size_t count_in_library(const void* elements, std::size_t count, lane value) noexcept {     \
    return scan::scans_for_lane<lane>(current_scans())                                             \
        .count(static_cast<const lane*>(elements), count, value);                                  \
  }
// Each lane in the list gets its own six functions, as overloads told apart only by the lane type
// of the value, bounds or question, since the elements are const void* in all of them. A caller
// must therefore convert its value to the exact lane type first: another type could make the call
// ambiguous or select a lane of the wrong width.
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DEFINE_SCANS)
#undef SEQ_SEARCH_DETAIL_DEFINE_SCANS

}  // namespace seq_search::inline v1::detail
