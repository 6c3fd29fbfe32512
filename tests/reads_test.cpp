// SPDX-License-Identifier: MIT
// The reads every search is made of (short_list.hpp) from both ends, in
// each shape the searches use (2 and 4 reads spread, inline; 2, 4, 8 and 16
// end to end, in the scans), over every count it serves, with a lone match
// at every place and with none: the 16-read shape serves only the widest
// scans, and is checked here on any processor with 16-byte vectors.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "seq_search/short_list.hpp"

namespace {

namespace vectors = seq_search::detail::SEQ_SEARCH_TARGET;

template <typename Lane>
class reads : public testing::Test {};

using lane_types =
    testing::Types<std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t, float, double>;
TYPED_TEST_SUITE(reads, lane_types);

// Every count from `smallest` to reads * lanes, each with its one match
// at every place and with none, against unreadable memory on neither side
// (the scan tests place lists against guard pages).
template <typename Operations, std::size_t read_count, vectors::spacing kind>
void check_reads(std::size_t smallest) {
  using Lane = typename Operations::lane;
  constexpr std::size_t lanes = vectors::lanes_per_read<Operations>;
  const Lane value = Lane(5);
  for (std::size_t count = smallest; count <= read_count * lanes; ++count) {
    std::vector<Lane> elements(count, Lane(1));
    for (std::size_t match = 0; match <= count; ++match) {
      if (match < count) {
        elements[match] = value;
      }
      ASSERT_EQ((vectors::find_in_reads<Operations, read_count, kind>(elements.data(), count,
                                                                      Operations::needle(value))),
                match)
          << read_count << " reads of " << count << " elements, the one match at " << match;
      if (match < count) {
        elements[match] = Lane(1);
      }
    }
  }
}

TYPED_TEST(reads, find_the_one_match_in_every_shape) {
  using operations = vectors::short_list_operations<TypeParam>;
  if constexpr (std::is_void_v<operations>) {
    GTEST_SKIP() << "no 16-byte vectors on this processor";
  } else {
    constexpr std::size_t lanes = vectors::lanes_per_read<operations>;
    constexpr auto spread = vectors::spacing::spread;
    constexpr auto end_to_end = vectors::spacing::end_to_end;
    check_reads<operations, 2, spread>(lanes);
    check_reads<operations, 4, spread>(lanes);
    check_reads<operations, 2, end_to_end>(lanes);
    check_reads<operations, 4, end_to_end>(2 * lanes);
    check_reads<operations, 8, end_to_end>(4 * lanes);
    check_reads<operations, 16, end_to_end>(8 * lanes);
  }
}

}  // namespace
