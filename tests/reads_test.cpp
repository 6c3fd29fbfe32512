// SPDX-License-Identifier: MIT
// The kernel on the inline search's own operations, in every stage it
// has: lists shorter than a read (through the narrower reads), one to four
// reads' worth, and longer lists in steps of four, at every offset from an
// aligned address, with a lone match at every place, two, and none.  The
// library's scans are the same kernel on wider sets (scan_test).

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "seq_search/kernel.hpp"

namespace {

namespace here = seq_search::detail::SEQ_SEARCH_TARGET;
using here::asking;

template <typename Lane>
class kernel : public testing::Test {};

using lane_types =
    testing::Types<std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, float, double>;
TYPED_TEST_SUITE(kernel, lane_types);

template <typename Ops, typename Lane>
void check_every_place(const Lane* elements, std::size_t count, std::size_t first, std::size_t last,
                       std::size_t how_many, const char* shape) {
  const Lane value = Lane(5);
  ASSERT_EQ((here::scan<asking::first, Ops>(elements, count, value)), first) << shape << count;
  ASSERT_EQ((here::scan<asking::last, Ops>(elements, count, value)), last) << shape << count;
  ASSERT_EQ((here::scan<asking::count, Ops>(elements, count, value)), how_many) << shape << count;
}

TYPED_TEST(kernel, answers_every_question_in_every_stage) {
  using ops = here::short_list_ops<TypeParam>;
  constexpr std::size_t lanes = ops::lanes;
  constexpr std::size_t line = 64 / sizeof(TypeParam);
  std::vector<TypeParam> storage(24 * lanes + 2 * line, TypeParam(1));
  for (std::size_t start = 0; start < line; start += start < 2 ? 1 : line / 4) {
    TypeParam* elements = storage.data() + start;
    for (std::size_t count = 0; count <= 20 * lanes; ++count) {
      check_every_place<ops>(elements, count, count, count, 0, "none of ");
      for (std::size_t match = 0; match < count; ++match) {
        elements[match] = TypeParam(5);
        check_every_place<ops>(elements, count, match, match, 1, "one of ");
        const std::size_t other = count - 1 - match;
        if (other != match) {
          elements[other] = TypeParam(5);
          check_every_place<ops>(elements, count, std::min(match, other), std::max(match, other), 2,
                                 "two of ");
          elements[other] = TypeParam(1);
        }
        elements[match] = TypeParam(1);
      }
    }
  }
}

}  // namespace
