// SPDX-License-Identifier: MIT
// The scans with AVX2: 32-byte vectors.  Compiled with -mavx2 and called
// only where the processor has AVX2.  Empty on other processors.

#if defined(__x86_64__)

#include "seq_search/scan_blocks.hpp"

namespace seq_search {
inline namespace v1 {
namespace detail {
namespace scan {

namespace {

// A type of the file's own (scan_blocks.hpp says why).
template <typename Lane>
struct avx2 : vectors::avx2_operations<Lane> {};

template <typename Lane>
struct avx2_find {
  static constexpr find_function<Lane> find = &find_in_list<avx2<Lane>>;
};

template <typename Lane>
std::size_t find_if_with_avx2(const Lane* elements, std::size_t count,
                              const lane_question<Lane>& question) noexcept {
  return find_if_in_list<avx2<Lane>>(elements, count, question);
}
template <typename Lane>
std::size_t find_last_with_avx2(const Lane* elements, std::size_t count, Lane value) noexcept {
  return find_last_in_list<avx2<Lane>>(elements, count, value);
}
template <typename Lane>
std::size_t count_with_avx2(const Lane* elements, std::size_t count, Lane value) noexcept {
  return count_equal<avx2<Lane>>(elements, count, value);
}

}  // namespace

#define SEQ_SEARCH_DETAIL_DEFINE_AVX2_QUESTIONS(lane, name)                                  \
  std::size_t avx2_find_if(const lane* elements, std::size_t count,                          \
                           const lane_question<lane>& question) noexcept {                   \
    return find_if_with_avx2(elements, count, question);                                     \
  }                                                                                          \
  std::size_t avx2_find_last(const lane* elements, std::size_t count, lane value) noexcept { \
    return find_last_with_avx2(elements, count, value);                                      \
  }                                                                                          \
  std::size_t avx2_count(const lane* elements, std::size_t count, lane value) noexcept {     \
    return count_with_avx2(elements, count, value);                                          \
  }
SEQ_SEARCH_DETAIL_FOR_EACH_LANE(SEQ_SEARCH_DETAIL_DEFINE_AVX2_QUESTIONS)
#undef SEQ_SEARCH_DETAIL_DEFINE_AVX2_QUESTIONS

extern const scan_table avx2_scans =
    table_of_scans<find_and_avx2_questions<avx2_find>::template scans>();

}  // namespace scan
}  // namespace detail
}  // namespace v1
}  // namespace seq_search

#endif
