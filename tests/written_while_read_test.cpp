// SPDX-License-Identifier: MIT
// A list that another thread writes while it is searched: every answer
// must come from a read that saw a match.  A stand-in instruction set
// plays the writer deterministically: a vector's matches are seen by the
// first read of its address alone, as if the writer cleared them the
// moment after.  A scan that tests a vector, then reads it again to find
// the match's lane, would find an empty mask (whose lowest lane is
// undefined) and answer a lane that never matched.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

#include "seq_search/kernel.hpp"

namespace {

namespace here = seq_search::detail::SEQ_SEARCH_TARGET;

// The addresses read since the search began.
std::set<const void*>& addresses_read() {
  static std::set<const void*> read;
  return read;
}

// Vectors of `bytes` bytes of Lane, compared one lane at a time into a
// bit a lane; the first read of an address sees its elements, every later
// one a list of ones.
template <typename Lane, std::size_t bytes>
struct first_read_sees {
  using lane = Lane;
  static constexpr std::size_t lanes = bytes / sizeof(Lane);
  using vector = std::array<Lane, lanes>;
  using mask = std::uint64_t;
  static constexpr unsigned bits_per_lane = 1;
  static constexpr bool masked_tail = false;
  using narrower = here::scalar_ops<Lane>;

  static vector load(const Lane* at) {
    vector read;
    read.fill(Lane{1});
    if (addresses_read().insert(at).second) {
      for (std::size_t i = 0; i < lanes; ++i) {
        read[i] = at[i];
      }
    }
    return read;
  }
  static vector splat(Lane value) {
    vector made;
    made.fill(value);
    return made;
  }
  static mask equal(const vector& a, const vector& b) {
    mask found = 0;
    for (std::size_t i = 0; i < lanes; ++i) {
      found |= mask{a[i] == b[i]} << i;
    }
    return found;
  }
  static mask either(mask a, mask b) { return a | b; }
  static std::uint64_t bits(mask m) { return m; }
};

template <typename Operations>
class written_while_read : public testing::Test {};

using operations =
    testing::Types<first_read_sees<std::uint8_t, 16>, first_read_sees<std::uint32_t, 16>,
                   first_read_sees<std::uint8_t, 64>, first_read_sees<std::uint64_t, 64>>;
TYPED_TEST_SUITE(written_while_read, operations);

// Lists of every shape the scan takes (one read, reads from both ends,
// steps of four and what is left after them), a lone match at each place,
// each scan starting with no address read.  Every address's first read
// sees the list as it was, so each answer must be the match.
TYPED_TEST(written_while_read, answers_only_a_match_that_a_read_saw) {
  using lane = typename TypeParam::lane;
  constexpr std::size_t lanes = TypeParam::lanes;
  const lane value = 5;
  for (std::size_t count = lanes; count <= 20 * lanes; ++count) {
    std::vector<lane> elements(count, lane{1});
    for (std::size_t match = 0; match < count; match += count <= 9 * lanes ? 1 : 7) {
      elements[match] = value;
      addresses_read().clear();
      const std::size_t first =
          here::scan<here::asking::first, TypeParam>(elements.data(), count, value);
      addresses_read().clear();
      const std::size_t last =
          here::scan<here::asking::last, TypeParam>(elements.data(), count, value);
      elements[match] = lane{1};
      ASSERT_EQ(first, match) << "find, " << count << " elements, the match at " << match;
      ASSERT_EQ(last, match) << "find_last, " << count << " elements, the match at " << match;
    }
  }
}

}  // namespace
