// SPDX-License-Identifier: MIT
// A list that another thread writes while it is searched: every answer
// must come from a read that saw a match.  A stand-in instruction set
// plays the writer deterministically: a vector's matches are seen by the
// first read of its address alone, as if the writer cleared them the
// moment after.  A scan that tests a vector, then reads it again to find
// the match's lane, would find an empty mask (whose lowest lane is
// undefined) and answer a lane that never matched.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "seq_search/scan_blocks.hpp"

namespace seq_search::detail::scan {
namespace {

// The addresses read since the search began.
std::set<const void*>& addresses_read() {
  static std::set<const void*> read;
  return read;
}

// Vectors of `bytes` bytes of Lane, compared one lane at a time into a
// bit a lane; the first read of an address sees its matches, every later
// one none.
template <typename Lane, std::size_t bytes>
struct first_read_sees {
  using lane = Lane;
  using needle_type = Lane;
  using summary = std::uint64_t;
  static constexpr std::size_t vector_bytes = bytes;
  static constexpr unsigned bits_per_lane = 1;
  using narrower = void;

  static needle_type needle(Lane value) noexcept { return value; }
  static summary test(const Lane* at, needle_type needle) noexcept {
    const bool first = addresses_read().insert(at).second;
    summary matches = 0;
    for (std::size_t lane = 0; lane < bytes / sizeof(Lane); ++lane) {
      if (first && at[lane] == needle) {
        matches |= summary{1} << lane;
      }
    }
    return matches;
  }
  static summary merge(summary a, summary b) noexcept { return a | b; }
  static std::uint64_t bits(summary lanes) noexcept { return lanes; }
  static bool any(summary lanes) noexcept { return lanes != 0; }
};

template <typename Operations>
class written_while_read : public testing::Test {};

using operations =
    testing::Types<first_read_sees<std::uint8_t, 16>, first_read_sees<std::uint32_t, 16>,
                   first_read_sees<std::uint8_t, 64>, first_read_sees<std::uint64_t, 64>>;
TYPED_TEST_SUITE(written_while_read, operations);

// Lists of every shape the scans take (one vector, reads from both ends,
// blocks and what is left after them), a lone match at each place, each
// scan starting with no address read.  Every address's first read sees
// the list as it was, so each answer must be the match.
TYPED_TEST(written_while_read, answers_only_a_match_that_a_read_saw) {
  using lane = typename TypeParam::lane;
  constexpr std::size_t lanes = TypeParam::vector_bytes / sizeof(lane);
  const lane value = 5;
  for (std::size_t count = lanes; count <= 40 * lanes;
       count += count < 20 * lanes ? 1 : lanes - 1) {
    std::vector<lane> elements(count, lane{1});
    // Past the reads from both ends, a match at every seventh place.
    for (std::size_t match = 0; match < count; match += count <= 9 * lanes ? 1 : 7) {
      elements[match] = value;
      addresses_read().clear();
      const std::size_t first = find_in_list<TypeParam>(elements.data(), count, value);
      addresses_read().clear();
      const std::size_t last = find_last_in_list<TypeParam>(elements.data(), count, value);
      elements[match] = lane{1};
      ASSERT_EQ(first, match) << "find, " << count << " elements, the match at " << match;
      ASSERT_EQ(last, match) << "find_last, " << count << " elements, the match at " << match;
    }
  }
}

}  // namespace
}  // namespace seq_search::detail::scan
